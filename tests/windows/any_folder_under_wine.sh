#!/usr/bin/env bash
# The game in a folder, and for a user, whose names are outside the ANSI code page, on a display
# set to 150 %: Boomvale-Setup.exe /S installs into "C:\Spiele\Bomben Ωmega ボム" for the user
# "Spieler Ωmega ボム"; the game starts there, reads its music (only the missing MIDI device is
# reported), covers the screen with its title, draws its texts in the font beside it, ends with exit
# code 0 on Escape and writes scores.dat there; BoomvaleUninst.exe started there removes the listed
# files and the shortcuts in the user's folders, and its dialog is drawn half as large again.
# Usage: any_folder_under_wine.sh <the Windows game folder> <Boomvale-Setup.exe>
set -euo pipefail
source "$(dirname "$0")/wine_desktop.sh"
source "$(dirname "$0")/wine_game.sh"
setup="$2"
# Wine names the user's profile after $USER, and takes Unix file names as UTF-8 in a UTF-8 locale.
export LC_ALL=C.UTF-8 USER="Spieler Ωmega ボム"
start_desktop

users="$WINEPREFIX/drive_c/users/$USER"
check [ -d "$users" ] || fail "no profile folder for $USER: $(ls "$WINEPREFIX/drive_c/users")"
dest="$WINEPREFIX/drive_c/Spiele/Bomben Ωmega ボム"
cp "$setup" "$scratch/setup.exe"
# The setup takes the rest of its command line after /D= as the folder, unquoted; Wine would quote
# one argument with spaces in it, so the folder's words go as arguments of their own.
start_program "$scratch" setup.exe /S '/D=C:\Spiele\Bomben' Ωmega ボム
code="$(wait_exit "$scratch" 120)"
check [ "$code" = 0 ] || fail "setup /S ended with $code: $(cat "$scratch/wine.log")"
timeout 60 wineserver -w || true
check [ -f "$dest/Boomvale.exe" ] ||
  fail "nothing installed in $dest: $(find "$WINEPREFIX/drive_c" -maxdepth 2)"
shortcuts=("$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Boomvale/Boomvale.lnk"
           "$users/Desktop/Boomvale.lnk")
for s in "${shortcuts[@]}"; do check [ -f "$s" ] || fail "no shortcut $s"; done

# 144 dots per inch: 150 %.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
  >>"$scratch/wine.log" 2>&1 || fail "cannot set the display to 150 %"
timeout 60 wineserver -w || true

main="$(start_game "$dest")"
# One box only: the missing MIDI device. A music file that could not be read would add its own.
check [ "$(wc -l <"$scratch/boxes")" = 1 ] ||
  fail "$(wc -l <"$scratch/boxes") message boxes at the start"
# The head-up texts, in the font beside the game (the prefix has no Arial).
play_game "$main"
quit_game "$main" "$dest"
check [ -f "$dest/scores.dat" ] || fail "no scores.dat in $dest"

start_program "$dest" BoomvaleUninst.exe
finished="$(check wait_windows Finished 60)" ||
  fail "no Finished dialog: $(cat "$scratch/wine.log")"
for f in Boomvale.exe tunedeck.dll scores.dat SONAT_A1.MID First.jpg; do
  check [ ! -e "$dest/$f" ] || fail "$f was not deleted"
done
for s in "${shortcuts[@]}"; do check [ ! -e "$s" ] || fail "shortcut $s was not deleted"; done
# 243 dialog units are 425 pixels at 100 %, 638 at 150 %.
width="$(window_width "$finished")"
check [ "$width" -ge 630 ] || fail "the Finished dialog is $width pixels wide at 150 %"
press "$finished" Return
code="$(wait_exit "$dest" 30)"
check [ "$code" = 0 ] || fail "the uninstaller ended with $code"
echo "game under Wine in a folder and for a user outside the ANSI code page: installed, played," \
  "scores saved and uninstalled"
report_checks
