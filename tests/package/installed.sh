# shellcheck shell=bash
# What the package test's install brought onto the machine, so that the test removes that and
# nothing else: not the build's own packages, nor one a neighbour installs meanwhile. Sourced by
# package_test.sh.

# The installed packages, "name:arch" a line, sorted.
installed_packages() {
  dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' | grep ' installed$' | cut -d' ' -f1 |
    sort
}

# install_listing LIST COMMAND...: runs the install COMMAND, showing its output; LIST gets the
# packages it brought: those new since just before it that it unpacked itself.
install_listing() {
  local list="$1" before out code=0
  shift
  before="$(installed_packages)"
  out="$("$@" 2>&1)" || code=$?
  printf '%s\n' "$out"
  # dpkg's "Unpacking NAME[:ARCH] (VERSION) ..." names each package this install put in place.
  printf '%s\n' "$out" | sed -n 's/^Unpacking \([^ :]*\).*/\1/p' | sort -u >"$list.unpacked"
  comm -13 <(printf '%s\n' "$before") <(installed_packages) |
    while read -r p; do
      if grep -qxF "${p%%:*}" "$list.unpacked"; then echo "$p"; fi
    done >"$list"
  rm -f "$list.unpacked"
  return "$code"
}

# purge_listed LIST: purges the packages of LIST, and no other: dpkg, unlike apt-get, takes no
# package along that still needs one of them (it refuses instead).
purge_listed() {
  [ -s "$1" ] || return 0
  # shellcheck disable=SC2046
  dpkg --purge $(cat "$1")
}

# left_as_found BEFORE LIST: every package of the listing BEFORE is still installed and none of
# LIST is.
left_as_found() {
  local now gone stayed
  now="$(installed_packages)"
  gone="$(comm -23 "$1" <(printf '%s\n' "$now"))"
  stayed="$(comm -12 <(sort "$2") <(printf '%s\n' "$now"))"
  [ -z "$gone" ] || echo "removed, though installed before the test: $gone"
  [ -z "$stayed" ] || echo "still installed, though the test's install brought them: $stayed"
  [ -z "$gone$stayed" ]
}
