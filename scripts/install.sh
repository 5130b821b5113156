#!/usr/bin/env bash
# Installs Boomvale for the current user: copies the built game folder, adds a "Boomvale" menu
# folder (the game and its uninstaller) and desktop shortcuts. BoomvaleUninst, started from the
# installed folder, removes all of it again.
# Usage: scripts/install.sh [--from GAME_FOLDER] [INSTALL_FOLDER]
#   GAME_FOLDER defaults to build/game, INSTALL_FOLDER to ~/.local/share/Boomvale. The game's files
#   are those the build listed in game-files.txt beside GAME_FOLDER.
set -euo pipefail
unset CDPATH  # an exported one would send `cd` elsewhere and make it print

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

# The build's list of the game's files: "KIND NAME" lines.
list="$(dirname -- "$source_dir")/game-files.txt"
[ -f "$list" ] && [ -x "$source_dir/Boomvale" ] && [ -x "$source_dir/BoomvaleUninst" ] ||
  fail "no built game in $source_dir (run scripts/build.sh first)"
game_files=() programs_of_game=()
while read -r kind name; do
  [ -e "$source_dir/$name" ] || fail "no $name in $source_dir (run scripts/build.sh first)"
  game_files+=("$name")
  case "$kind" in program | uninstaller) programs_of_game+=("$name") ;; esac
done <"$list"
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
# The uninstaller measures paths in bytes, whatever the locale.
bytes() { local LC_ALL=C; printf '%s' "${#1}"; }
# The uninstaller does not look for shortcuts under a location of 128 bytes or more.
[ "$(bytes "$programs")" -lt 128 ] && [ "$(bytes "$desktop")" -lt 128 ] ||
  fail "the menu or desktop folder's path is too long for the uninstaller"

# Checked on the folder as it will be, links resolved, before anything is made.
dest="$(realpath -m -- "$dest")"
[ "$dest" != "$(realpath -m -- "$source_dir")" ] || fail "that is the game folder itself"
# The uninstaller skips any path longer than 259 bytes; the longest is ".../libtunedeck.so".
[ "$(bytes "$dest")" -le 244 ] || fail "the install folder's path is too long for the uninstaller"
# Menus read a % in an entry as the start of a field code and refuse entries naming such a path.
case "$dest" in *%*) fail "the install folder's path holds a %, which menu entries cannot name" ;; esac
# Menu entries are UTF-8 text: a path in another encoding cannot be written into one.
printf '%s' "$dest" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
  fail "the install folder's path is not valid UTF-8, which menu entries cannot name"
# The uninstaller deletes every file of the game's names from its folder: a folder where another
# file has one of those names is no place for the game, unless the game is already there (one of
# its programs: an earlier install, or the uninstaller an uninstall left behind).
installed=""
for name in "${programs_of_game[@]}"; do
  if [ -f "$dest/$name" ]; then installed=1; fi
done
if [ -z "$installed" ]; then
  for name in "${game_files[@]}"; do
    if [ -e "$dest/$name" ] || [ -L "$dest/$name" ]; then
      fail "$dest/$name is in the way: the uninstaller would delete it with the game; choose another folder"
    fi
  done
fi
# The menu folder is the game's own: a link in its place is not written through.
[ ! -L "$programs/Boomvale" ] || fail "$programs/Boomvale is a symbolic link; remove it first"

# The game's files only: a score file in the build folder never replaces the player's. An
# existing file is replaced, never written through (it may be a link).
mkdir -p -- "$dest"
for name in "${game_files[@]}"; do
  cp --remove-destination -- "$source_dir/$name" "$dest/$name"
done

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

launcher() {  # file name comment program categories
  local entry="$1"
  rm -f -- "$entry"  # a link in its place goes, its target stays
  # SDL names the window's class after the program file: docks group the window with its entry.
  printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=$2" "Comment=$3" \
    "Exec=$(exec_value "$dest/$4")" "TryExec=$(string_value "$dest/$4")" \
    "Path=$(string_value "$dest")" "Icon=$(string_value "$dest/Boomvale.png")" "Terminal=false" \
    "Categories=$5" "StartupWMClass=$4" > "$entry"
  chmod 755 -- "$entry"
}
# The game in the menu's Games section; its uninstaller where menus put the removing of
# software: Settings, as a package manager.
game_categories="Game;ArcadeGame;"
uninstaller_categories="Settings;PackageManager;"
web_link() {  # file
  rm -f -- "$1"
  printf '%s\n' "[Desktop Entry]" "Type=Link" "Name=Quillfen" "Comment=Where Boomvale lives" \
    "URL=$(string_value "$(file_url "$dest")")" "Icon=$(string_value "$dest/Boomvale.png")" > "$1"
}

mkdir -p -- "$programs/Boomvale"
launcher "$programs/Boomvale/Boomvale.desktop" "Boomvale" "Bomb your way through the maze" \
  Boomvale "$game_categories"
launcher "$programs/Boomvale/BoomvaleUninst.desktop" "Uninstall Boomvale" \
  "Remove Boomvale and its shortcuts" BoomvaleUninst "$uninstaller_categories"
web_link "$programs/Boomvale/Quillfen.desktop"
# The desktop folder is the player's: one that does not exist is not made (the uninstaller could
# not tell it was ours and would leave it behind empty), and the shortcuts are left out.
if [ -d "$desktop" ]; then
  launcher "$desktop/Boomvale.desktop" "Boomvale" "Bomb your way through the maze" Boomvale \
    "$game_categories"
  web_link "$desktop/Quillfen.desktop"
else
  echo "No desktop folder at $desktop: no desktop shortcuts."
fi

folder="$(printf '%q' "$dest")"
cat <<EOF
Boomvale is installed in $dest
Start it from the menu or the desktop, or: cd $folder && ./Boomvale
Remove it with "Uninstall Boomvale" in the menu, or: cd $folder && ./BoomvaleUninst
EOF
