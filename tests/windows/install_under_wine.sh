#!/usr/bin/env bash
# The installer and the installed uninstaller under Wine: Boomvale-Setup.exe /S copies the game
# folder to the user's Programs folder and makes the five shortcuts; the installed BoomvaleUninst.exe,
# started in that folder as its shortcut starts it, deletes the listed files and every shortcut and
# says "Finished". What stays is only what its list does not name.
# Usage: install_under_wine.sh <the Windows game folder> <Boomvale-Setup.exe>
set -euo pipefail
source "$(dirname "$0")/wine_desktop.sh"
game_src="$1" setup="$2"
start_desktop

cp "$setup" "$scratch/setup.exe"
start_program "$scratch" setup.exe /S
code="$(wait_exit "$scratch" 120)"
[ "$code" = 0 ] || fail "setup /S ended with $code: $(cat "$scratch/wine.log")"
timeout 60 wineserver -w || true

users="$WINEPREFIX/drive_c/users/$(id -un)"
dest="$users/AppData/Local/Programs/Boomvale"
programs="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
desktop="$users/Desktop"
[ -d "$dest" ] || fail "nothing installed in the per-user Programs folder: $(find "$users" -maxdepth 4)"
diff <(cd "$game_src" && find . -type f | sort) <(cd "$dest" && find . -type f | sort) ||
  fail "the installed folder differs from the game folder"
shortcuts=("$programs/Boomvale/Boomvale.lnk" "$programs/Boomvale/BoomvaleUninst.lnk"
           "$programs/Boomvale/Quillfen.url" "$desktop/Boomvale.lnk" "$desktop/Quillfen.url")
for s in "${shortcuts[@]}"; do [ -f "$s" ] || fail "no shortcut $s"; done
[ "$(ls -A "$programs/Boomvale" | wc -l)" = 3 ] || fail "more than the three entries in the menu folder"
grep -q '^URL=file:///' "$desktop/Quillfen.url" || fail "Quillfen.url is no link to the game folder"

# The game has been played: its score file is one of the names the uninstaller deletes.
printf 'x\r\n' >"$dest/scores.dat"
start_program "$dest" BoomvaleUninst.exe
finished="$(wait_windows Finished 60)" || fail "no Finished dialog: $(cat "$scratch/wine.log")"
listed=(board.bmp death.wav Enemy1.bmp First.jpg Hero.bmp LandScape.bmp tunedeck.dll SONAT_A1.MID
        top.bmp wood.bmp Boomvale.exe scores.dat over.wav Shadow.bmp bomb.wav bomb.bmp)
for f in "${listed[@]}"; do [ ! -e "$dest/$f" ] || fail "$f was not deleted"; done
for s in "${shortcuts[@]}"; do [ ! -e "$s" ] || fail "shortcut $s was not deleted"; done
[ ! -e "$programs/Boomvale" ] || fail "the Boomvale menu folder stayed"
left="$(cd "$dest" && ls -A | sort | tr '\n' ' ')"
[ "$left" = "BoomvaleUninst.exe LiberationSans-Bold.ttf LiberationSans-Regular.ttf " ] ||
  fail "left in the game folder: $left"

press "$finished" Return
code="$(wait_exit "$dest" 30)"
[ "$code" != running ] || fail "the uninstaller did not end after Close"
echo "installer and uninstaller under Wine: installed, shortcuts made, all listed removed"
