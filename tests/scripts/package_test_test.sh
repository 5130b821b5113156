# The package test is safe on a developer's machine: without CI=true or BOOMVALE_PACKAGE_TEST=1 it
# changes nothing, and when it runs it removes only the packages its own install brought. Stand-ins
# for the package tools and for the build record every call; nothing real is installed.
# Usage: package_test_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"

# Every tool that would change the machine (and the package build) only records its call.
bin="$scratch/bin"
mkdir -p "$bin"
for tool in sudo apt-get dpkg dpkg-deb useradd userdel runuser lintian Xvfb; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$scratch" >"$bin/$tool"
done
# The machine's package list, "name:arch" a line, in a file.
state="$scratch/installed"
cat >"$bin/dpkg-query" <<EOS
#!/bin/sh
sed 's/\$/ install ok installed/' "$state"
EOS
chmod +x "$bin"/*

# 1. Not asked to run: nothing is called, and its tests count as skipped.
repo="$scratch/repo"
mkdir -p "$repo/tests" "$repo/scripts"
cp -r "$source_dir/tests/package" "$repo/tests/"
cp "$bin/dpkg" "$repo/scripts/build-deb.sh"
printf 'libc6:amd64\n' >"$state"
code=0
out="$(env -u CI -u BOOMVALE_PACKAGE_TEST PATH="$bin:$PATH" \
  bash "$repo/tests/package/package_test.sh" 2>&1)" || code=$?
[ "$code" -eq 0 ] || fail "without being asked it ended with $code: $out"
[ ! -e "$scratch/calls" ] || fail "without being asked it called: $(cat "$scratch/calls")"
grep -qx 'package tests: 12 skipped' <<<"$out" || fail "no count of skipped tests: $out"
rm -f "$scratch/calls"

# 2. Asked to run: the install's packages are listed by what the install itself unpacked, and
# only they are purged. Before it: libc6 and libold; the install brings boomvale and libdep and
# upgrades libold; a neighbour's package appears during the install and another one later.
source "$source_dir/tests/package/installed.sh"
cat >"$bin/dpkg" <<EOS
#!/bin/sh
echo "dpkg \$*" >>"$scratch/calls"
[ "\$1" = --purge ] || exit 1
shift
for p in "\$@"; do grep -vx "\$p" "$state" >"$state.new"; mv "$state.new" "$state"; done
EOS
printf 'libc6:amd64\nlibold:amd64\n' >"$state"
before="$scratch/before"
PATH="$bin:$PATH" installed_packages >"$before"
fake_install() {
  printf 'boomvale:amd64\nlibdep:amd64\nneighbour-a:amd64\n' >>"$state"
  sort -o "$state" "$state"
  printf '%s\n' "Unpacking boomvale (1.0.0.1) ..." "Unpacking libdep:amd64 (2.0-1) ..." \
    "Preparing to unpack .../libold_3.0-1_amd64.deb ..." \
    "Unpacking libold:amd64 (3.0-1) over (2.0-1) ..."
}
list="$scratch/brought"
PATH="$bin:$PATH" install_listing "$list" fake_install >/dev/null
[ "$(cat "$list")" = $'boomvale:amd64\nlibdep:amd64' ] || fail "listed as brought: $(cat "$list")"
echo 'neighbour-b:amd64' >>"$state"
sort -o "$state" "$state"
PATH="$bin:$PATH" purge_listed "$list"
[ "$(cat "$scratch/calls")" = "dpkg --purge boomvale:amd64 libdep:amd64" ] ||
  fail "purged: $(cat "$scratch/calls")"
[ "$(cat "$state")" = $'libc6:amd64\nlibold:amd64\nneighbour-a:amd64\nneighbour-b:amd64' ] ||
  fail "left installed: $(cat "$state")"
PATH="$bin:$PATH" left_as_found "$before" "$list" ||
  fail "the machine was left as found, yet not seen so"
# And what it sees when a package of the install stayed, or one from before went.
printf 'libdep:amd64\nneighbour-b:amd64\n' >"$state"
out="$(PATH="$bin:$PATH" left_as_found "$before" "$list")" &&
  fail "a changed machine passed as found"
grep -q 'removed, though installed before the test: libc6:amd64' <<<"$out" || fail "not named: $out"
grep -q 'still installed, though the test.s install brought them: libdep:amd64' <<<"$out" ||
  fail "not named: $out"

finish "package test: runs only when asked, removes only its own install"
