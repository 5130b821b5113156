# Sourced by the cross-builds (build-windows.sh, build-web.sh): SDL2, SDL2_mixer, FreeType and
# libjpeg-turbo from Debian's own source packages, at the versions the Linux build uses, fetched
# without root through a private apt configuration and built once into a prefix.
# The caller sets out (its build folder), deps, prefix, jobs, and the array dep_cmake: the command
# and arguments that configure a dependency for its target; build_dep adds the rest.

# Source packages come from the archives the machine already installs from: its deb entries,
# repeated as deb-src in a private apt configuration under $out/apt, with its own lists and cache.
# Fetching needs no root and leaves the machine's own apt configuration as it is.
aptdir="$out/apt"
apt_private() {
  apt-get -q -o Dir::Etc::sourcelist=/dev/null \
    -o Dir::Etc::sourceparts="$aptdir/sources.list.d" -o Dir::State::Lists="$aptdir/lists" \
    -o Dir::Cache="$aptdir/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}
private_sources() {
  local list parts f
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  rm -rf "$aptdir"
  mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  touch "$aptdir/updated-$$"
  # One-line entries ("deb [options] uri suite components") from sources.list and *.list; deb822
  # stanzas from *.sources, those that list "deb" among their Types, as deb-src only.
  for f in "$list" "${parts%/}"/*.list "${parts%/}"/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources) awk 'BEGIN { RS = ""; ORS = "\n\n" }
                      /(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)/ {
                        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" ;;
      *) sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" ;;
    esac >"$aptdir/sources.list.d/$(basename "$f")"
  done
  apt_private update
}

# "name=version" of the source package that built an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
# The same for the package that installed a file: libjpeg-dev itself is an empty package built
# from another source on some systems (Ubuntu's libjpeg8-empty), its header is not.
source_of_file() { source_of "$(dpkg-query -S "$1" | head -n 1 | cut -d: -f1)"; }

# Unpacks a source package into $deps/src once; prints its folder.
fetch() {
  local pinned="$1" name="${1%%=*}" version="${1#*=}"
  local upstream="${version#*:}"; upstream="${upstream%-*}"
  local dir="$deps/src/$name-$upstream"
  if [ ! -d "$dir" ]; then
    mkdir -p "$deps/src"
    # Once per run, so that a version the archives served yesterday is still found.
    [ -e "$aptdir/updated-$$" ] || private_sources >&2
    if ! (cd "$deps/src" && apt_private source "$pinned" >&2); then
      echo "$(basename "$0"): cannot fetch the source package $name at version $version, the one" \
        "the installed Linux package was built from: the machine's archives no longer serve it." \
        "Upgrade the Linux packages (apt-get update && apt-get upgrade) and build again." >&2
      exit 1
    fi
  fi
  echo "$dir"
}

# Configures, builds and installs the CMake project in the folder `src` into the prefix, once per
# `stamp` (its name and version).
build_tree() {
  local name="$1" stamp="$prefix/.built-${2//[:=]/_}" src="$3"; shift 3
  [ -e "$stamp" ] && return
  local dir="$deps/build/$name"
  rm -rf "$dir"
  "${dep_cmake[@]}" -S "$src" -B "$dir" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER_LAUNCHER= "$@"
  cmake --build "$dir" -j "$jobs"
  cmake --install "$dir"
  touch "$stamp"
}

# The same for a source package, fetched only when that version is not built yet.
build_dep() {
  local pinned="$1"; shift
  [ -e "$prefix/.built-${pinned//[:=]/_}" ] && return
  local src; src="$(fetch "$pinned")"
  build_tree "${pinned%%=*}" "$pinned" "$src" "$@"
}

# The four libraries, static, with only what the game uses: SDL2_mixer plays waves alone.
sdl="$(source_of libsdl2-dev)"
mixer="$(source_of libsdl2-mixer-dev)"
freetype="$(source_of libfreetype-dev)"
jpeg="$(source_of_file /usr/include/jpeglib.h)"
build_deps() {
  build_dep "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_dep "$mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  build_dep "$freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_dep "$jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}
