# shellcheck shell=bash disable=SC2154
# The package test's desktop: a private Xvfb of 1024 x 768 and the installed game played on it as
# a player. Sourced by package_test.sh, which sets $scratch and $repo.

display="" xvfb_pid=""

app_id() { grep -o 'set(BOOMVALE_APP_ID [^)]*' "$repo/CMakeLists.txt" | cut -d' ' -f2; }

start_display() {
  [ -n "$display" ] && return 0
  rm -f "$scratch/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/displayfd" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$scratch/displayfd" ]; then
      display=":$(tr -dc 0-9 <"$scratch/displayfd")"
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  return 1
}

stop_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  display="" xvfb_pid=""
}

shot() { DISPLAY="$display" import -window root -depth 8 "$scratch/shot.ppm"; }
# The play screen's green head-up text, top right.
# (grep -c reads to the end: under pipefail, grep -q would fail the pipe by ending it early.)
play_screen() {
  shot && [ "$(convert "$scratch/shot.ppm" -crop 150x30+874+74 +repage txt:- | grep -c '#00FF00')" -gt 0 ]
}
# The title picture fills the screen with many colours.
title_picture() { shot && [ "$(convert "$scratch/shot.ppm" -format %k info:)" -gt 100 ]; }

# until SECONDS COMMAND...: true as soon as the command is, false when the time is up.
until_seen() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# play_as USER HOME LOG: the installed game from the menu's command, as USER: the title picture,
# Space to play, Escape to leave, which must end it with 0.
play_as() {
  local u="$1" home="$2" log="$3" pid window code
  runuser -u "$u" -- env -i PATH=/usr/bin:/bin:/usr/games HOME="$home" DISPLAY="$display" \
    SDL_AUDIODRIVER=dummy boomvale >"$log" 2>&1 &
  pid=$!
  window_of() { window="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Boomvale$' | head -n 1)"; [ -n "$window" ]; }
  if ! until_seen 60 window_of || ! until_seen 60 title_picture; then
    echo "no title picture: $(cat "$log")"
    end_game "$pid"
    return 1
  fi
  # A key pressed while the game is still starting can go unseen: Space again until the play
  # screen shows (on it, Space does nothing).
  space_to_play() { DISPLAY="$display" xdotool windowfocus --sync "$window" key space && until_seen 5 play_screen; }
  if ! until_seen 60 space_to_play; then
    echo "Space did not start the game: $(cat "$log")"
    end_game "$pid"
    return 1
  fi
  DISPLAY="$display" xdotool key Escape
  code=""
  game_ended() { ! kill -0 "$pid" 2>/dev/null; }
  if ! until_seen 60 game_ended; then
    echo "Escape did not end the game"
    end_game "$pid"
    return 1
  fi
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || { echo "the game ended with $code: $(cat "$log")"; return 1; }
}

# The game, started under runuser, and runuser itself.
end_game() {
  local child
  for child in $(pgrep -P "$1"); do kill -KILL "$child" 2>/dev/null; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
