#!/usr/bin/env bash
# The Debian package as a player's machine gets it. Runs as root on a throwaway machine, as CI
# does: builds the package with scripts/build-deb.sh, checks it with lintian and the desktop-entry
# and AppStream validators, reads its file list; installs it with apt-get, plays it under Xvfb as
# two users made for the test (title, Space, Escape: each keeps a score table of their own), tries
# the launcher's rules on a scratch home, removes the package (the scores stay) and purges it. The
# machine is left as it was found: the users it made, their homes and the packages its install
# brought go, and nothing else.
# It changes the machine, so it runs only on CI (CI=true) or when asked to
# (BOOMVALE_PACKAGE_TEST=1); otherwise it says so and counts its tests as skipped.
# Prints one line per test and closes with the count scripts/test.sh reads.
# Usage: tests/package/package_test.sh
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo="$PWD"
planned=12
if [ "${CI:-}" != true ] && [ "${BOOMVALE_PACKAGE_TEST:-0}" != 1 ]; then
  echo "package tests: not run: they install and purge a package and make users on this machine;" \
    "run them with BOOMVALE_PACKAGE_TEST=1"
  echo "package tests: $planned skipped"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "package tests: they install a package and make users, so they need root" >&2
  exec sudo -n -- bash "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
source "$repo/tests/package/desktop.sh"
source "$repo/tests/package/installed.sh"

scratch="$(mktemp -d /tmp/boomvale-package.XXXXXX)"
chmod 755 "$scratch"
users=(boomvale-test-ann boomvale-test-bob)
packages_before="$scratch/packages-before"
installed_packages >"$packages_before"
brought="$scratch/brought"  # the packages the install brought, boomvale among them
installed_by_us="" made_users=()
cleanup() {
  stop_display
  [ -n "$installed_by_us" ] && purge_listed "$brought" >/dev/null 2>&1
  local u
  for u in "${made_users[@]}"; do userdel --remove "$u" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

total=0 failed=0
# check NAME COMMAND...: one test; its output is shown only when it fails.
check() {
  local name="$1"
  shift
  total=$((total + 1))
  if "$@" >"$scratch/check.log" 2>&1; then
    echo "package: $name: passed"
  else
    failed=$((failed + 1))
    echo "package: $name: FAILED"
    sed 's/^/    /' "$scratch/check.log"
  fi
}

deb=""
build_package() {
  if dpkg-query -W -f='${Status}' boomvale 2>/dev/null | grep -q installed; then
    echo "boomvale is installed on this machine already: the test would remove it"
    return 1
  fi
  bash scripts/build-deb.sh || return 1
  local debs=(build-deb/boomvale_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "not exactly one package: ${debs[*]}"; return 1; }
  deb="$repo/${debs[0]}"
  local version
  version="$(grep -o 'project(Boomvale VERSION [0-9.]*' CMakeLists.txt | grep -o '[0-9.]*$')"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "not version $version"; return 1; }
  dpkg-deb -f "$deb" Depends | tee "$scratch/depends"
  du -h "$deb"
}

lintian_passes() { lintian --fail-on error,warning "$deb"; }

# Every file the package must hold, and nothing of the per-user install's uninstaller.
holds_its_files() {
  local id expected=() name size
  id="$(app_id)"
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' | sort >"$scratch/contents"
  expected=(/usr/games/boomvale /usr/lib/games/boomvale/Boomvale /usr/lib/games/boomvale/libtunedeck.so
            "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
            "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/man/man6/boomvale.6.gz
            /usr/share/doc/boomvale/copyright /usr/share/doc/boomvale/changelog.gz)
  for size in 16 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
  while read -r kind name; do
    [ "$kind" = asset ] && expected+=("/usr/share/games/boomvale/$name")
  done <build-deb/game-files.txt
  for name in "${expected[@]}"; do
    grep -qx "$name" "$scratch/contents" || { echo "missing: $name"; return 1; }
  done
  ! grep -i 'uninst' "$scratch/contents" || { echo "the package holds an uninstaller"; return 1; }
}

unpacked="$scratch/unpacked"
# desktop-file-validate and appstreamcli print nothing but their verdict on a valid file.
entry_and_metainfo_valid() {
  local id out
  id="$(app_id)"
  dpkg-deb -x "$deb" "$unpacked"
  out="$(desktop-file-validate "$unpacked/usr/share/applications/$id.desktop" 2>&1)" || { echo "$out"; return 1; }
  [ -z "$out" ] || { echo "$out"; return 1; }
  out="$(appstreamcli validate --no-net --no-color "$unpacked/usr/share/metainfo/$id.metainfo.xml" 2>&1)" ||
    { echo "$out"; return 1; }
  [ "$(printf '%s' "$out" | grep -v '^$')" = "✔ Validation was successful." ] || { echo "$out"; return 1; }
}

# Each themed icon is a picture of the size its folder names, and the scalable one is the same
# drawing: rendered at a size, it looks like the picture of that size.
icons_are_one_drawing() {
  local id size theme="$unpacked/usr/share/icons/hicolor" error
  id="$(app_id)"
  for size in 16 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "$theme/${size}x${size}/apps/$id.png")" = "${size}x${size}" ] ||
      { echo "the ${size} px icon is not ${size} px"; return 1; }
    rsvg-convert -w "$size" -h "$size" "$theme/scalable/apps/$id.svg" -o "$scratch/svg.png" || return 1
    error="$(compare -metric RMSE "$scratch/svg.png" "$theme/${size}x${size}/apps/$id.png" null: 2>&1 |
      sed 's/.*(\(.*\))/\1/')"
    echo "$size px: the scalable icon differs by $error"
    awk -v e="$error" 'BEGIN { exit !(e < 0.1) }' || return 1
  done
}

install_package() {
  local u
  for u in "${users[@]}"; do
    ! id "$u" >/dev/null 2>&1 ||
      { echo "a user $u exists already: the test would remove it"; return 1; }
  done
  install_listing "$brought" apt-get install -y -q "$deb"
  local code=$?
  [ -s "$brought" ] && installed_by_us=1
  [ "$code" -eq 0 ] && [ -x /usr/games/boomvale ] || return 1
  for u in "${users[@]}"; do
    useradd --create-home --home-dir "$scratch/home-$u" --shell /bin/sh --user-group "$u" ||
      return 1
    made_users+=("$u")
  done
}

folder_of() { printf '%s/home-%s/.local/share/boomvale' "$scratch" "$1"; }

# The title picture, Space to the play screen, Escape: exit 0 and the player's own score table.
plays() {
  local u="$1"
  start_display && play_as "$u" "$scratch/home-$u" "$scratch/$u" || return 1
  local scores
  scores="$(folder_of "$u")/scores.dat"
  [ -f "$scores" ] && [ ! -L "$scores" ] && [ "$(stat -c %U "$scores")" = "$u" ] ||
    { echo "no scores.dat of $u's own in $(folder_of "$u")"; ls -la "$(folder_of "$u")"; return 1; }
  [ "$(wc -l <"$scores")" -eq 5 ] || { echo "the score table is not five lines"; cat "$scores"; return 1; }
}

# A second player keeps a table of their own: the first player's entries are not in it.
second_player_keeps_own_table() {
  local ann
  ann="$(folder_of "${users[0]}")/scores.dat"
  printf 'Ann\t990\r\nAnn\t980\r\nAnn\t970\r\nAnn\t960\r\nAnn\t950\r\n' >"$ann"
  cp "$ann" "$scratch/ann-scores"
  plays "${users[1]}" || return 1
  ! grep -q Ann "$(folder_of "${users[1]}")/scores.dat" || { echo "Bob's table holds Ann's scores"; return 1; }
  cmp "$ann" "$scratch/ann-scores"
}

# As a player without a display: the launcher lays out the folder, then the game ends at once.
launch_in() {  # user HOME XDG_DATA_HOME
  runuser -u "$1" -- env -i PATH=/usr/bin:/bin:/usr/games HOME="$2" XDG_DATA_HOME="$3" \
    SDL_VIDEODRIVER=x11 boomvale
}

launcher_keeps_its_rules() {
  local u="${users[0]}" home="$scratch/home-${users[0]}" data folder
  data="$home/scratch-data"
  folder="$data/boomvale"
  launch_in "$u" "$home" "$data"
  [ -L "$folder/wood.bmp" ] || { echo "no links made in $folder"; return 1; }
  # A deleted asset comes back; the player's own file in an asset's place and their other files stay.
  rm "$folder/wood.bmp"
  rm "$folder/top.bmp"
  printf 'mine' >"$folder/top.bmp"
  printf 'notes' >"$folder/notes.txt"
  # A link in an asset's place that names a folder is replaced, never followed into the folder.
  mkdir -m 777 "$home/elsewhere"
  rm "$folder/bomb.bmp"
  ln -s "$home/elsewhere" "$folder/bomb.bmp"
  launch_in "$u" "$home" "$data"
  [ "$(readlink "$folder/bomb.bmp")" = /usr/share/games/boomvale/bomb.bmp ] ||
    { echo "the link to a folder in bomb.bmp's place was not replaced"; return 1; }
  [ -z "$(ls -A "$home/elsewhere")" ] || { echo "a link was made inside the linked folder"; return 1; }
  [ "$(readlink "$folder/wood.bmp")" = /usr/share/games/boomvale/wood.bmp ] ||
    { echo "wood.bmp was not linked again"; return 1; }
  [ ! -L "$folder/top.bmp" ] && [ "$(cat "$folder/top.bmp")" = mine ] ||
    { echo "the player's own top.bmp was replaced"; return 1; }
  [ "$(cat "$folder/notes.txt")" = notes ] || { echo "the player's notes changed"; return 1; }
}

unwritable_home_is_refused() {
  local u="${users[0]}" home="$scratch/locked-home" code=0
  mkdir -m 755 "$home"
  launch_in "$u" "$home" "" 2>"$scratch/launcher.err" || code=$?
  cat "$scratch/launcher.err"
  [ "$code" -ne 0 ] || { echo "the launcher ended with 0"; return 1; }
  grep -q "^boomvale: cannot make the game's folder $home/.local/share/boomvale" "$scratch/launcher.err" ||
    { echo "no clear message"; return 1; }
  [ -z "$(ls -A "$home")" ] || { echo "left behind in the home: $(ls -A "$home")"; return 1; }
}

removal_keeps_scores() {
  apt-get remove -y -q boomvale || return 1
  [ ! -e /usr/games/boomvale ] || { echo "the launcher stayed"; return 1; }
  local u
  for u in "${users[@]}"; do
    [ -s "$(folder_of "$u")/scores.dat" ] || { echo "$u's scores went with the package"; return 1; }
  done
  cmp "$(folder_of "${users[0]}")/scores.dat" "$scratch/ann-scores"
}

# Purged, and every package the install brought in goes too, and no other: the packages there
# before stay, one a neighbour installs meanwhile too.
purge_leaves_machine_as_found() {
  cat "$brought"
  # dpkg, since apt-get knows no package that left nothing behind to purge.
  purge_listed "$brought" || return 1
  installed_by_us=""
  left_as_found "$packages_before" "$brought" && [ ! -e /usr/share/games/boomvale ] &&
    [ ! -e /usr/lib/games/boomvale ]
}

check "the package builds" build_package
if [ -n "$deb" ]; then
  check "lintian passes with no error and no warning" lintian_passes
  check "the package holds every file of a Debian game" holds_its_files
  check "desktop entry and metainfo are valid" entry_and_metainfo_valid
  check "the themed icons are one drawing at every size" icons_are_one_drawing
  check "apt-get installs it" install_package
  if [ -n "$installed_by_us" ]; then
    check "a player plays it and keeps their scores" plays "${users[0]}"
    check "a second player keeps a table of their own" second_player_keeps_own_table
    check "the launcher re-makes links and keeps the player's files" launcher_keeps_its_rules
    check "an unwritable home is refused with nothing made" unwritable_home_is_refused
    check "removing the package keeps the players' scores" removal_keeps_scores
    check "purging it leaves the machine as found" purge_leaves_machine_as_found
  fi
fi
# A test that could not run for want of an earlier one counts as failed, never as passed.
[ "$total" -eq "$planned" ] || failed=$((failed + planned - total))
echo "package tests: $failed tests failed out of $planned"
[ "$failed" -eq 0 ]
