#!/usr/bin/env bash
# The Windows game under Wine on a bare Xvfb: the title picture over the whole screen, Space starts
# play with the head-up texts, Escape ends the game with exit code 0 and a CR LF score file. Then
# once more with Arial Bold in the Windows font folder and no fallback font beside the game: the
# head-up texts come from the font folder.
# Usage: game_under_wine.sh <the Windows game folder>
set -euo pipefail
source "$(dirname "$0")/wine_desktop.sh"
start_desktop

game="$scratch/game"
cp -r "$1" "$game"
rm -f "$game/scores.dat"

# The whole screen has left the desktop's black: no corner of it is black.
covered() {
  local corner
  shoot "$1"
  for corner in "2 2" "1021 2" "2 765" "1021 765"; do
    [ "$(pixel "$1" $corner)" != "0,0,0" ] || return 1
  done
}

# Starts the game and waits for its title picture; prints the game window's id. Without a MIDI
# device the music says "Error opening Mapper" in a small box of the same caption while the game
# starts: the expected answer here, closed as a player closes it. The game's own window is the one
# as wide as the screen; the title picture follows once the box is gone.
start_game() {
  start_program "$game" Boomvale.exe
  local main="" boxes id i
  for i in $(seq 60); do
    boxes=0
    for id in $(wait_windows Boomvale 60 || fail "no Boomvale window: $(cat "$scratch/wine.log")"); do
      if [ "$(window_width "$id")" -ge 1024 ]; then
        main="$id"
      else
        boxes=$((boxes + 1))
        press "$id" Return
      fi
    done
    [ -n "$main" ] && [ "$boxes" = 0 ] && covered "$scratch/title.png" && break
    sleep 1
  done
  [ -n "$main" ] || fail "the game's window never covered the screen"
  covered "$scratch/title.png" || fail "no title picture over the whole screen"
  echo "$main"
}

# Space starts play: the four head-up texts in their colours.
play() {
  press "$1" space
  sleep 2
  shoot "$scratch/play.png"
  has_colour "$scratch/play.png" 874 74 150 30 "#00FF00" || fail "no green Enemies text"
  has_colour "$scratch/play.png" 874 124 150 30 "#00FFFF" || fail "no cyan Level text"
  has_colour "$scratch/play.png" 874 174 150 30 "#FF0000" || fail "no red Lifes text"
  has_colour "$scratch/play.png" 874 224 150 30 "#FF00FF" || fail "no magenta Scores text"
}

quit() {
  press "$1" Escape
  local code
  code="$(wait_exit "$game" 30)"
  [ "$code" = 0 ] || fail "exit code $code after Escape: $(cat "$scratch/wine.log")"
}

main="$(start_game)"
play "$main"
quit "$main"

# Five lines, each ended by CR LF, and nothing after the last.
[ -f "$game/scores.dat" ] || fail "no scores.dat"
lines="$(grep -c $'\r$' "$game/scores.dat" || true)"
total="$(wc -l <"$game/scores.dat")"
[ "$lines" = 5 ] && [ "$total" = 5 ] && [ "$(tail -c 2 "$game/scores.dat" | od -An -c | tr -d ' ')" = '\r\n' ] ||
  fail "scores.dat is not five CR LF lines: $(od -c "$game/scores.dat" | head)"

# Wine's font folder has no Arial of its own: a metric twin under Arial Bold's file name stands in.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
[ ! -e "$fonts/arialbd.ttf" ] || fail "the prefix already has Arial Bold"
mv "$game/LiberationSans-Bold.ttf" "$fonts/arialbd.ttf"
mv "$game/LiberationSans-Regular.ttf" "$fonts/arial.ttf"
main="$(start_game)"
play "$main"
quit "$main"
echo "game under Wine: title, play, exit 0, the score file, and Arial from the font folder"
