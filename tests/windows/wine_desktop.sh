# Sourced by the Windows tests: a private Xvfb (with GLX, for the game's OpenGL) and a scratch Wine
# prefix, both gone when the test ends, and the desktop actions the tests perform.
# Every wait is bounded: a test that hangs fails.
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

scratch="$(mktemp -d)"
: >"$scratch/checks"
xvfb_pid=""
stop_desktop() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap stop_desktop EXIT

# On failure the screenshots and logs are kept in $BOOMVALE_WINE_KEEP, when it names a folder.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${BOOMVALE_WINE_KEEP:-}" ]; then
    mkdir -p "$BOOMVALE_WINE_KEEP"
    cp "$scratch"/*.png "$scratch"/*.log "$BOOMVALE_WINE_KEEP"/ 2>/dev/null || true
  fi
  exit 1
}

# Each check a test makes is counted as it is made (one inside $(...) too): the condition runs
# behind `check`, and its message behind fail, read only when it failed:
#   check [ -f "$game/scores.dat" ] || fail "no scores.dat"
# A step of the test's own that did not work (no Xvfb, no prefix, a tool that failed) is no check:
# it calls fail alone.
check() {
  echo >>"$scratch/checks"
  "$@"
}

# The count scripts/test-windows.sh reads, as the test's last line: "windows checks: NAME N".
report_checks() { echo "windows checks: $(basename "$0" .sh) $(wc -l <"$scratch/checks")"; }

# Starts Xvfb on the first free display and a fresh Wine prefix for it.
start_desktop() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local i
    for i in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      break
    fi
    xvfb_pid=""
  done
  [ -n "$xvfb_pid" ] || fail "no Xvfb"
  export HOME="$scratch/home" WINEPREFIX="$scratch/prefix"
  make_wine_prefix "$WINEPREFIX" "$HOME" "$scratch/wineboot.log" ||
    fail "no Wine prefix: $(tail -5 "$scratch/wineboot.log")"
  return 0
}

# Ids of the visible windows named exactly `name`, now.
visible_windows() { timeout 10 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# Ids of the visible windows named exactly `name`, waiting up to `seconds` for one.
wait_windows() {
  local name="$1" seconds="$2" i ids
  for i in $(seq $((seconds * 5))); do
    ids="$(visible_windows "$name")"
    [ -n "$ids" ] && { echo "$ids"; return 0; }
    sleep 0.2
  done
  return 1
}

# The width of a window in pixels.
window_width() { timeout 10 xwininfo -id "$1" | sed -n 's/^ *Width: //p'; }

# Focus to the window, then the key through the X server's input, as a player types it.
press() {
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || timeout 10 xdotool windowfocus "$1"
  sleep 0.2
  timeout 10 xdotool key "$2"
}

# The whole screen as a PNG file.
shoot() { timeout 30 import -window root "$1"; }

# "r,g,b" of one pixel of a PNG.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# True when the rectangle x,y,w,h of a PNG holds a pixel of exactly the colour "#RRGGBB".
has_colour() {
  local histogram
  histogram="$(convert "$1" -crop "$4x$5+$2+$3" +repage -format %c histogram:info:-)"
  grep -qi "$6" <<<"$histogram"
}

# Runs a Windows program in the background from folder `dir`; its exit code lands in `dir`/.exit.
# It holds none of the caller's output open, so a caller inside $(...) returns while it runs.
start_program() {
  local dir="$1"; shift
  rm -f "$dir/.exit"
  (cd "$dir" && { rc=0; wine "$@" >>"$scratch/wine.log" 2>&1 || rc=$?; echo "$rc" >"$dir/.exit.part"; }
   mv "$dir/.exit.part" "$dir/.exit") </dev/null >/dev/null 2>&1 &
}

# Waits up to `seconds` for the program started in `dir` to end; prints its exit code, or "running".
wait_exit() {
  local dir="$1" seconds="$2" i
  for i in $(seq $((seconds * 10))); do
    [ -e "$dir/.exit" ] && { cat "$dir/.exit"; rm -f "$dir/.exit"; return; }
    sleep 0.1
  done
  echo running
}
