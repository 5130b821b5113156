# Sourced by the Windows tests: making a Wine prefix. Booting one takes long, so
# scripts/test-windows.sh boots one and each test copies it ($BOOMVALE_WINE_PREFIX); a test run
# alone, or as a user the booted prefix has no profile for, boots its own. Every wait is bounded.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes the prefix `dir`, with a home of its own in `home` (Wine links its Desktop to the home's
# and would add menu entries there; its menu builder stays off). Nothing on the display: none is
# needed. The boot's log goes to `log`; false when it failed.
boot_wine_prefix() {
  local dir="$1" home="$2" log="$3" link
  mkdir -p "$home"
  HOME="$home" WINEPREFIX="$dir" timeout 300 env -u DISPLAY wineboot -i >"$log" 2>&1 || return 1
  HOME="$home" WINEPREFIX="$dir" timeout 120 wineserver -w || true
  # Wine links the user's Desktop, Music and such to the Unix home; folders of their own, as on
  # Windows, keep what programs put there inside the prefix.
  for link in "$dir/drive_c/users/${USER:-$(id -un)}"/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link" || return 1; fi
  done
}

# Makes the prefix `dir`: a copy of $BOOMVALE_WINE_PREFIX when that names one booted for this
# user (Wine names the profile folder after $USER as it boots), else booted.
make_wine_prefix() {
  local dir="$1" home="$2" log="$3"
  if [ -n "${BOOMVALE_WINE_PREFIX:-}" ] &&
     [ -d "$BOOMVALE_WINE_PREFIX/drive_c/users/${USER:-$(id -un)}" ]; then
    mkdir -p "$home" && cp -a "$BOOMVALE_WINE_PREFIX" "$dir" >"$log" 2>&1
  else
    boot_wine_prefix "$dir" "$home" "$log"
  fi
}
