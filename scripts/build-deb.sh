#!/usr/bin/env bash
# Builds the Debian package build-deb/boomvale_<version>_<arch>.deb with Debian's own tools: a
# Release build of its own in build-deb/ (kept, so a rebuild is quick) with Debian's hardening
# flags, installed by CMake into a staging tree, its library dependencies found by dpkg-shlibdeps,
# its control file written by dpkg-gencontrol (version and all from the build) and the package
# made by dpkg-deb.
# Usage: scripts/build-deb.sh
set -euo pipefail
umask 022
cd "$(dirname "$0")/.."
bash scripts/deps.sh dpkg-dev
out="$PWD/build-deb"
stage="$out/stage"

flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBOOMVALE_TESTS=OFF -DBOOMVALE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$out" -j "$(nproc)"

rm -rf "$stage" "$out"/*.deb
DESTDIR="$stage" cmake --install "$out"
gzip -9n "$stage/usr/share/man/man6/boomvale.6" "$stage/usr/share/doc/boomvale/changelog"
# Debian ships its programs without their symbols, as dh_strip does.
strip --remove-section=.comment --remove-section=.note "$stage/usr/lib/games/boomvale/Boomvale"
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
  "$stage/usr/lib/games/boomvale/libtunedeck.so"

# dpkg-shlibdeps and dpkg-gencontrol read debian/control and debian/changelog, which the build
# configured in build-deb/packaging/.
mkdir -p "$stage/DEBIAN"
(
  cd "$out/packaging"
  rm -f debian/substvars debian/files
  dpkg-shlibdeps -Tdebian/substvars -l"$stage/usr/lib/games/boomvale" \
    "$stage"/usr/lib/games/boomvale/*
  dpkg-gencontrol -pboomvale -P"$stage" -Tdebian/substvars -fdebian/files
)
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out"
