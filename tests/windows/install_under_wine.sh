#!/usr/bin/env bash
# The installer and the installed uninstallers under Wine: Boomvale-Setup.exe /S copies the game
# folder to the user's Programs folder, makes the five shortcuts and the Apps & features entry; the
# installed BoomvaleUninst.exe, started in that folder as its shortcut starts it, deletes the listed
# files and every shortcut and says "Finished". What stays is only what its list does not name, and
# the entry's quiet uninstall command removes that too, without any dialog, and ends with 0 once
# done. Setup and uninstall over a running game stop and ask for it to be closed; the quiet command
# then ends with code 2 having removed nothing, as it does when BoomvaleUninst.exe removed nothing.
# A setup into a folder holding a file the uninstallers would delete refuses it. A reinstall keeps
# the player's scores.dat and the folder chosen the first time; the uninstall command leaves a file
# of the player's, and its folder.
# Usage: install_under_wine.sh <the Windows game folder> <Boomvale-Setup.exe>
set -euo pipefail
source "$(dirname "$0")/wine_desktop.sh"
source "$(dirname "$0")/wine_game.sh"
game_src="$1" setup="$2"
build="$(cd "$(dirname "$game_src")" && pwd)"
remover="Uninstall Boomvale.exe"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Boomvale'
version="$(sed -n 's/^project(Boomvale VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")"
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
# The build's list of what it ships: what BoomvaleUninst.exe deletes (and the player's scores.dat),
# and what it leaves to the uninstall command.
listed=() unlisted=("$remover")
while read -r kind name; do
  case "$kind" in
    program | library | icon | asset) listed+=("$name") ;;
    *) unlisted+=("$name") ;;
  esac
done <"$build/game-files.txt"
listed+=(scores.dat)
# The game folder holds what the list names, and the setup's lists (boomvale.nsh) name the same:
# the uninstallers delete no name the game does not ship, and miss none.
check diff <(cd "$game_src" && ls -A | grep -v '^scores\.dat' | sort) \
  <(printf '%s\n' "${listed[@]}" "${unlisted[@]}" | grep -vx "scores.dat\|$remover" | sort) ||
  fail "the game folder is not what game-files.txt lists"
check diff <(sed -n 's/^ *!insertmacro ${MACRO} "\(.*\)"$/\1/p' "$build/boomvale.nsh" | sort) \
  <(printf '%s\n' "${listed[@]}" "${unlisted[@]}" scores.dat.new | grep -vx "$remover" | sort) ||
  fail "the setup's lists of the files the uninstallers delete are not the game's"
start_desktop

# Reads the Apps & features entry into $entry: its "name    REG_TYPE    value" lines, nothing when
# there is none. Any other failure of the query fails the test: it must not pass for an entry that
# is gone.
read_entry() {
  local code=0
  entry="$(timeout 60 wine reg query "$key" 2>&1)" || code=$?
  entry="$(tr -d '\r' <<<"$entry")"
  if [ "$code" != 0 ]; then
    [ "$code" = 1 ] && grep -qi 'unable to find the specified registry key' <<<"$entry" ||
      fail "reg query $key ended with $code: $entry"
    entry=""
  fi
}
# A query that cannot be made at all (here in a prefix that is a plain file) is no "no entry".
touch "$scratch/no-prefix"
code=0
(WINEPREFIX="$scratch/no-prefix" read_entry) 2>/dev/null || code=$?
check [ "$code" != 0 ] || fail "a reg query that failed was read as no entry"
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }

install_silently() {
  start_program "$scratch" setup.exe /S "$@"
  local code; code="$(wait_exit "$scratch" 120)"
  check [ "$code" = 0 ] || fail "setup /S $* ended with $code: $(cat "$scratch/wine.log")"
  timeout 60 wineserver -w || true
}

# Starts the entry's quiet uninstall command as a package manager starts it: the quoted program,
# then its arguments (no blanks in this prefix's paths).
start_quiet_uninstall() {
  read_entry
  local command program
  command="$(entry_value QuietUninstallString)"
  [ -n "$command" ] || fail "no QuietUninstallString: $entry"
  program="${command#\"}"
  program="${program%%\"*}"
  # shellcheck disable=SC2086 # the arguments as Windows splits them
  start_program "$scratch" "$program" ${command#\"$program\"}
}

# Runs the entry's quiet uninstall command, as Apps & features or a package manager runs it
# unattended: it ends with 0 once the work is done, it and the BoomvaleUninst.exe it starts end on
# their own, and no Finished dialog waits for a click.
uninstall_silently() {
  local code
  start_quiet_uninstall
  code="$(wait_exit "$scratch" 120)"
  check [ "$code" = 0 ] || fail "the silent uninstall command ended with $code"
  # What it cannot delete while it runs, its own file, a copy of it deletes after it has ended.
  check timeout 120 wineserver -w ||
    fail "the silent uninstall did not end: $(visible_windows Finished | wc -l) Finished dialogs"
}

users="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}"
cp "$setup" "$scratch/setup.exe"
find "$users" | sort >"$scratch/before.txt"
install_silently

dest="$users/AppData/Local/Programs/Boomvale"
programs="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
desktop="$users/Desktop"
check [ -d "$dest" ] ||
  fail "nothing installed in the per-user Programs folder: $(find "$users" -maxdepth 4)"
# The game folder's files and the entry's uninstall command; never a score file.
check diff <({ cd "$game_src" && find . -type f ! -name 'scores.dat*'; echo "./$remover"; } |
              sort) <(cd "$dest" && find . -type f | sort) ||
  fail "the installed folder differs from the game folder"
shortcuts=("$programs/Boomvale/Boomvale.lnk" "$programs/Boomvale/BoomvaleUninst.lnk"
           "$programs/Boomvale/Quillfen.url" "$desktop/Boomvale.lnk" "$desktop/Quillfen.url")
for s in "${shortcuts[@]}"; do check [ -f "$s" ] || fail "no shortcut $s"; done
# Nothing else appeared in the user's folders (a new Programs folder holds the game folder).
made="$(find "$users" | sort | comm -13 "$scratch/before.txt" - | grep -v "^$dest" || true)"
expected="$(printf '%s\n' "$programs/Boomvale" "${shortcuts[@]}" | sort)"
grep -qx "$(dirname "$dest")" "$scratch/before.txt" ||
  expected="$(printf '%s\n' "$(dirname "$dest")" "$expected" | sort)"
check [ "$made" = "$expected" ] ||
  fail "the installer made more than the game folder and the shortcuts: $made"
# The programs start in the game folder (the uninstaller deletes from its working folder); the
# link's working folder is one of its UTF-16 strings.
for s in "${shortcuts[@]}"; do
  case "$s" in *.lnk)
    texts="$(strings -el "$s")"
    check grep -q 'AppData\\Local\\Programs\\Boomvale$' <<<"$texts" ||
      fail "$s does not start in the game folder: $texts" ;;
  esac
done
check grep -q '^URL=file:///.*\\Programs\\Boomvale\\' "$desktop/Quillfen.url" ||
  fail "Quillfen.url is no link to the game folder"

# The Apps & features entry.
read_entry
windest="$(timeout 60 winepath -w "$dest")"
size_kb=$(( $(du -sk --apparent-size "$dest" | cut -f1) ))
for expected in "DisplayName=Boomvale" "DisplayIcon=$windest\Boomvale.exe,0" \
    "DisplayVersion=$version" \
    "Publisher=Boomvale" "InstallLocation=$windest" "UninstallString=\"$windest\\$remover\"" \
    "QuietUninstallString=\"$windest\\$remover\" /S _?=$windest" "NoModify=0x1" "NoRepair=0x1"; do
  check [ "$(entry_value "${expected%%=*}")" = "${expected#*=}" ] ||
    fail "${expected%%=*} is \"$(entry_value "${expected%%=*}")\", not \"${expected#*=}\": $entry"
done
estimated=$(( $(entry_value EstimatedSize) ))
check [ $((estimated >= size_kb * 9 / 10 && estimated <= size_kb * 11 / 10 + 4)) = 1 ] ||
  fail "EstimatedSize $estimated KB for a folder of $size_kb KB"

# A running game holds Boomvale.exe: a second setup asks the player to close it, and when silent it
# ends there (code 2) instead of failing on a file in use.
main="$(start_game "$dest")"
start_program "$scratch" setup.exe /S
code="$(wait_exit "$scratch" 120)"
check [ "$code" = 2 ] || fail "setup /S over a running game ended with $code"
# The quiet uninstall command, as a package manager runs it, in a case `why` in which it must
# remove nothing: it ends with code 2, which reaches its caller, and the game folder, the entry and
# the shortcuts are as they were.
quiet_uninstall_removes_nothing() {
  local why="$1" code s before
  before="$(cd "$dest" && ls -A | sort)"
  start_quiet_uninstall
  code="$(wait_exit "$scratch" 120)"
  check [ "$code" = 2 ] || fail "the quiet uninstall command $why ended with $code"
  check [ "$(cd "$dest" && ls -A | sort)" = "$before" ] ||
    fail "the quiet uninstall $why removed files"
  read_entry
  check [ -n "$entry" ] || fail "the quiet uninstall $why removed the entry"
  for s in "${shortcuts[@]}"; do
    check [ -e "$s" ] || fail "the quiet uninstall $why removed $s"
  done
}
# The uninstall over a running game asks for it to be closed too; silent, it ends there.
quiet_uninstall_removes_nothing "over a running game"
quit_game "$main" "$dest"
# BoomvaleUninst.exe that removes nothing (here: told to start on a video driver there is not)
# ends with 0 all the same; the uninstall sees the game's program left and ends there too.
SDL_VIDEODRIVER=none quiet_uninstall_removes_nothing "whose BoomvaleUninst.exe could not start"

# The game has been played: its score file is one of the names the uninstaller deletes.
printf 'x\r\n' >"$dest/scores.dat"
start_program "$dest" BoomvaleUninst.exe
finished="$(check wait_windows Finished 60)" ||
  fail "no Finished dialog: $(cat "$scratch/wine.log")"
for f in "${listed[@]}"; do check [ ! -e "$dest/$f" ] || fail "$f was not deleted"; done
for s in "${shortcuts[@]}"; do check [ ! -e "$s" ] || fail "shortcut $s was not deleted"; done
check [ ! -e "$programs/Boomvale" ] || fail "the Boomvale menu folder stayed"
left="$(cd "$dest" && ls -A | sort)"
check [ "$left" = "$(printf '%s\n' "${unlisted[@]}" | sort)" ] ||
  fail "left in the game folder: $left"

press "$finished" Return
code="$(wait_exit "$dest" 30)"
check [ "$code" != running ] || fail "the uninstaller did not end after Close"

# The entry's uninstall command, silently: it runs BoomvaleUninst.exe once more, which says
# "Finished" again, and removes the rest, the entry and the folder.
uninstall_silently
check [ ! -e "$dest" ] || fail "the game folder stayed: $(ls -A "$dest")"
read_entry
check [ -z "$entry" ] || fail "the Apps & features entry stayed"

# A folder holding a file of a name the uninstallers delete, with no game in it (the player's
# picture, another program's score table, a file of a name only the uninstall command deletes): the
# setup refuses it, silently with a code that is not 0, and leaves it as it was.
for planted in board.bmp scores.dat Licences.txt; do
  mystuff="$users/MyStuff"
  mkdir -p "$mystuff"
  printf 'mine\r\n' >"$mystuff/$planted"
  start_program "$scratch" setup.exe /S /D="$(timeout 60 winepath -w "$mystuff")"
  code="$(wait_exit "$scratch" 120)"
  check [ "$code" != 0 ] || fail "setup /S into a folder holding $planted ended with 0"
  check [ "$code" != running ] || fail "setup /S into a folder holding $planted did not end"
  check [ "$(ls -A "$mystuff")" = "$planted" ] ||
    fail "setup /S into a folder holding $planted added to it: $(ls -A "$mystuff")"
  check [ "$(cat "$mystuff/$planted")" = $'mine\r' ] ||
    fail "setup /S into a folder holding $planted changed it"
  read_entry
  check [ -z "$entry" ] || fail "setup /S into a folder holding $planted made the entry"
  for s in "${shortcuts[@]}"; do
    check [ ! -e "$s" ] || fail "setup /S into a folder in use made $s"
  done
  rm -r "$mystuff"
done

# Installed into a folder of the player's choice, then again without naming one: the same folder,
# and the player's score table as it was, even from a setup made of a build folder in which the
# game was played. The uninstall command then leaves the player's own file, and so the folder.
cp -r "$game_src" "$scratch/played"
printf 'built\r\n' >"$scratch/played/scores.dat"
printf 'cut off' >"$scratch/played/scores.dat.new"
timeout 300 makensis -V2 -DGAME_DIR="$scratch/played" -DBUILD_NSH="$build/boomvale.nsh" \
  -DOUT_FILE="$scratch/played-setup.exe" \
  -DICON_FILE=/usr/share/nsis/Contrib/Graphics/Icons/modern-install.ico \
  "$(dirname "$0")/../../installer/Boomvale.nsi" || fail "makensis failed"
mv "$scratch/played-setup.exe" "$scratch/setup.exe"
chosen="$WINEPREFIX/drive_c/Games/Boomvale"
install_silently /D="$(timeout 60 winepath -w "$chosen")"
printf 'mine\r\n' >"$chosen/scores.dat"
install_silently
check [ ! -e "$dest" ] || fail "the reinstall went to $dest, not to the folder chosen first"
check [ "$(cat "$chosen/scores.dat")" = $'mine\r' ] || fail "the reinstall changed scores.dat"
check [ ! -e "$chosen/scores.dat.new" ] || fail "the setup shipped scores.dat.new"
echo "my notes" >"$chosen/notes.txt"
uninstall_silently
left="$(cd "$chosen" && ls -A | tr '\n' ' ')"
check [ "$left" = "notes.txt " ] || fail "after the uninstall command the folder holds: $left"
for s in "${shortcuts[@]}"; do check [ ! -e "$s" ] || fail "shortcut $s stayed"; done
read_entry
check [ -z "$entry" ] || fail "the Apps & features entry stayed"
echo "installer and uninstallers under Wine: installed and listed, all listed removed by" \
  "BoomvaleUninst, the rest by the uninstall command, silently with no dialog; nothing removed" \
  "while the game runs; a folder in use refused; a reinstall keeps the folder and scores.dat"
report_checks
