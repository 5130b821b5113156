#!/usr/bin/env bash
# Installs Boomvale for the current user: copies the built game folder, adds a "Boomvale" menu
# folder (the game and its uninstaller) and desktop shortcuts. BoomvaleUninst, started from the
# installed folder, removes all of it again.
# Usage: scripts/install.sh [--from GAME_FOLDER] [INSTALL_FOLDER]
#   GAME_FOLDER defaults to build/game, INSTALL_FOLDER to ~/.local/share/Boomvale.
set -euo pipefail

fail() { printf 'install.sh: %s\n' "$1" >&2; exit 1; }

repo="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="$repo/build/game"
if [ "${1:-}" = "--from" ]; then
  [ $# -ge 2 ] || fail "--from needs a folder"
  source_dir="$2"
  shift 2
fi
[ $# -le 1 ] || fail "usage: scripts/install.sh [--from GAME_FOLDER] [INSTALL_FOLDER]"
[[ "${HOME:-}" == /* ]] || fail "HOME is not set"
dest="${1:-$HOME/.local/share/Boomvale}"

[ -x "$source_dir/Boomvale" ] && [ -x "$source_dir/BoomvaleUninst" ] ||
  fail "no built game in $source_dir (run scripts/build.sh first)"
case "$dest" in *[[:cntrl:]]*) fail "the install folder's name holds a control character" ;; esac

# The same locations BoomvaleUninst removes the shortcuts from.
absolute_or() { if [[ "$1" == /* ]]; then printf '%s' "$1"; else printf '%s' "$2"; fi; }
programs="$(absolute_or "${XDG_DATA_HOME:-}" "$HOME/.local/share")/applications"
desktop="$HOME/Desktop"
user_dirs="$(absolute_or "${XDG_CONFIG_HOME:-}" "$HOME/.config")/user-dirs.dirs"
desktop_line='^[[:space:]]*XDG_DESKTOP_DIR[[:space:]]*=[[:space:]]*"(([^"\\]|\\.)*)"'
if [ -f "$user_dirs" ]; then
  while IFS= read -r line; do
    [[ "$line" =~ $desktop_line ]] || continue
    value="$(printf '%s' "${BASH_REMATCH[1]}" | sed 's/\\\(.\)/\1/g')"
    case "$value" in
      '$HOME' | '$HOME/'*) desktop="$HOME${value#'$HOME'}" ;;
      /*) desktop="$value" ;;
      *) desktop="" ;;
    esac
  done < "$user_dirs"
fi
[ -n "$desktop" ] || fail "the desktop folder in $user_dirs is not usable"
# The uninstaller does not look for shortcuts under a location of 128 characters or more.
[ ${#programs} -lt 128 ] && [ ${#desktop} -lt 128 ] ||
  fail "the menu or desktop folder's path is too long for the uninstaller"

mkdir -p -- "$dest"
dest="$(cd -- "$dest" && pwd -P)"
[ "$dest" != "$(cd -- "$source_dir" && pwd -P)" ] || fail "that is the game folder itself"
# The uninstaller skips any path longer than 259 characters; the longest is ".../libtunedeck.so".
[ ${#dest} -le 244 ] || fail "the install folder's path is too long for the uninstaller"

cp -R -- "$source_dir/." "$dest/"

# Desktop entry values: a string escapes its backslashes; an Exec argument is quoted as well.
string_value() { local s="${1//\\/\\\\}"; printf '%s' "$s"; }
exec_value() {
  local s="$1"
  s="${s//\\/\\\\}"; s="${s//\"/\\\"}"; s="${s//\`/\\\`}"; s="${s//\$/\\\$}"; s="${s//%/%%}"
  printf '"%s"' "$(string_value "$s")"
}
file_url() {
  local LC_ALL=C s="$1" out="" c i
  for ((i = 0; i < ${#s}; i++)); do
    c="${s:i:1}"
    case "$c" in [A-Za-z0-9/._~-]) out+="$c" ;; *) out+="$(printf '%%%02X' "'$c")" ;; esac
  done
  printf 'file://%s/' "$out"
}

launcher() {  # file name comment program
  local entry="$1"
  printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=$2" "Comment=$3" \
    "Exec=$(exec_value "$dest/$4")" "Path=$(string_value "$dest")" \
    "Icon=$(string_value "$dest/Boomvale.png")" "Terminal=false" "Categories=Game;ArcadeGame;" \
    > "$entry"
  chmod 755 -- "$entry"
}
web_link() {  # file
  printf '%s\n' "[Desktop Entry]" "Type=Link" "Name=Quillfen" "Comment=Where Boomvale lives" \
    "URL=$(string_value "$(file_url "$dest")")" "Icon=$(string_value "$dest/Boomvale.png")" > "$1"
}

mkdir -p -- "$programs/Boomvale" "$desktop"
launcher "$programs/Boomvale/Boomvale.desktop" "Boomvale" "Bomb your way through the maze" Boomvale
launcher "$programs/Boomvale/BoomvaleUninst.desktop" "Uninstall Boomvale" \
  "Remove Boomvale and its shortcuts" BoomvaleUninst
web_link "$programs/Boomvale/Quillfen.desktop"
launcher "$desktop/Boomvale.desktop" "Boomvale" "Bomb your way through the maze" Boomvale
web_link "$desktop/Quillfen.desktop"

folder="$(printf '%q' "$dest")"
cat <<EOF
Boomvale is installed in $dest
Start it from the menu or the desktop, or: cd $folder && ./Boomvale
Remove it with "Uninstall Boomvale" in the menu, or: cd $folder && ./BoomvaleUninst
EOF
