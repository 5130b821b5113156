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

users="$WINEPREFIX/drive_c/users/$(id -un)"
cp "$setup" "$scratch/setup.exe"
find "$users" | sort >"$scratch/before.txt"
start_program "$scratch" setup.exe /S
code="$(wait_exit "$scratch" 120)"
[ "$code" = 0 ] || fail "setup /S ended with $code: $(cat "$scratch/wine.log")"
timeout 60 wineserver -w || true

dest="$users/AppData/Local/Programs/Boomvale"
programs="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
desktop="$users/Desktop"
[ -d "$dest" ] || fail "nothing installed in the per-user Programs folder: $(find "$users" -maxdepth 4)"
diff <(cd "$game_src" && find . -type f | sort) <(cd "$dest" && find . -type f | sort) ||
  fail "the installed folder differs from the game folder"
shortcuts=("$programs/Boomvale/Boomvale.lnk" "$programs/Boomvale/BoomvaleUninst.lnk"
           "$programs/Boomvale/Quillfen.url" "$desktop/Boomvale.lnk" "$desktop/Quillfen.url")
for s in "${shortcuts[@]}"; do [ -f "$s" ] || fail "no shortcut $s"; done
# Nothing else appeared in the user's folders (a new Programs folder holds the game folder).
made="$(find "$users" | sort | comm -13 "$scratch/before.txt" - | grep -v "^$dest" || true)"
expected="$(printf '%s\n' "$programs/Boomvale" "${shortcuts[@]}" | sort)"
grep -qx "$(dirname "$dest")" "$scratch/before.txt" ||
  expected="$(printf '%s\n' "$(dirname "$dest")" "$expected" | sort)"
[ "$made" = "$expected" ] || fail "the installer made more than the game folder and the shortcuts: $made"
# The programs start in the game folder (the uninstaller deletes from its working folder); the
# link's working folder is one of its UTF-16 strings.
for s in "${shortcuts[@]}"; do
  case "$s" in *.lnk)
    texts="$(strings -el "$s")"
    grep -q 'AppData\\Local\\Programs\\Boomvale$' <<<"$texts" ||
      fail "$s does not start in the game folder: $texts" ;;
  esac
done
grep -q '^URL=file:///.*\\Programs\\Boomvale\\' "$desktop/Quillfen.url" ||
  fail "Quillfen.url is no link to the game folder"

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
