#!/usr/bin/env bash
# The Windows game under Wine on a bare Xvfb: the title picture over the whole screen, Space starts
# play with the head-up texts, Escape ends the game with exit code 0 and a CR LF score file. Then
# once more with Arial Bold in the Windows font folder and no fallback font beside the game: the
# head-up texts come from the font folder.
# Usage: game_under_wine.sh <the Windows game folder>
set -euo pipefail
source "$(dirname "$0")/wine_desktop.sh"
source "$(dirname "$0")/wine_game.sh"
start_desktop

game="$scratch/game"
cp -r "$1" "$game"
rm -f "$game/scores.dat"

main="$(start_game "$game")"
play_game "$main"
quit_game "$main" "$game"

# Five lines, each ended by CR LF, and nothing after the last.
check [ -f "$game/scores.dat" ] || fail "no scores.dat"
lines="$(grep -c $'\r$' "$game/scores.dat" || true)"
total="$(wc -l <"$game/scores.dat")"
end="$(tail -c 2 "$game/scores.dat" | od -An -c | tr -d ' ')"
check [ "$lines $total $end" = '5 5 \r\n' ] ||
  fail "scores.dat is not five CR LF lines: $(od -c "$game/scores.dat" | head)"

# Wine's font folder has no Arial of its own: a metric twin under Arial Bold's file name stands in.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
check [ ! -e "$fonts/arialbd.ttf" ] || fail "the prefix already has Arial Bold"
mv "$game/LiberationSans-Bold.ttf" "$fonts/arialbd.ttf"
mv "$game/LiberationSans-Regular.ttf" "$fonts/arial.ttf"
main="$(start_game "$game")"
play_game "$main"
quit_game "$main" "$game"
echo "game under Wine: title, play, exit 0, the score file, and Arial from the font folder"
report_checks
