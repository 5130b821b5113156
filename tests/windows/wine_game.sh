# Sourced by the Windows tests after wine_desktop.sh: starting the game in a folder until its title
# picture covers the screen, playing, and ending it with Escape. Every wait is bounded.

# The whole screen has left the desktop's black: no corner of it is black.
covered() {
  local corner
  shoot "$1"
  for corner in "2 2" "1021 2" "2 765" "1021 765"; do
    [ "$(pixel "$1" $corner)" != "0,0,0" ] || return 1
  done
}

# Starts the game in `folder` and waits, 90 seconds at most, for its title picture; prints the game
# window's id. Without a MIDI device the music says "Error opening Mapper" in a small box of the
# same caption while the game starts: the expected answer here, closed as a player closes it; the
# ids of the boxes closed are kept in $scratch/boxes. The game's own window is the one as wide as
# the screen; the title picture follows once the box is gone. A game that ends before that fails
# at once.
start_game() {
  local folder="$1" main boxes id title="" deadline=$((SECONDS + 90))
  : >"$scratch/boxes"
  start_program "$folder" Boomvale.exe
  while [ ! -e "$folder/.exit" ] && [ "$SECONDS" -lt "$deadline" ]; do
    main="" boxes=0
    for id in $(visible_windows Boomvale); do
      if [ "$(window_width "$id")" -ge 1024 ]; then
        main="$id"
      else
        boxes=$((boxes + 1))
        grep -qx "$id" "$scratch/boxes" || echo "$id" >>"$scratch/boxes"
        press "$id" Return
      fi
    done
    [ -n "$main" ] && [ "$boxes" = 0 ] && covered "$scratch/title.png" && { title="$main"; break; }
    sleep 1
  done
  check [ ! -e "$folder/.exit" ] ||
    fail "the game ended with $(cat "$folder/.exit") at its start: $(cat "$scratch/wine.log")"
  check [ -n "$title" ] ||
    fail "no title picture over the whole screen within 90 s: $(cat "$scratch/wine.log")"
  echo "$title"
}

# Space starts play: the four head-up texts in their colours.
play_game() {
  press "$1" space
  sleep 2
  shoot "$scratch/play.png"
  check has_colour "$scratch/play.png" 874 74 150 30 "#00FF00" || fail "no green Enemies text"
  check has_colour "$scratch/play.png" 874 124 150 30 "#00FFFF" || fail "no cyan Level text"
  check has_colour "$scratch/play.png" 874 174 150 30 "#FF0000" || fail "no red Lifes text"
  check has_colour "$scratch/play.png" 874 224 150 30 "#FF00FF" || fail "no magenta Scores text"
}

# Escape on the game window `id` of the game in `folder`: it ends with exit code 0.
quit_game() {
  press "$1" Escape
  local code
  code="$(wait_exit "$2" 30)"
  check [ "$code" = 0 ] || fail "exit code $code after Escape: $(cat "$scratch/wine.log")"
}
