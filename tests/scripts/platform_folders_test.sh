# platform/CMakeLists.txt builds each system from the folders it names for it and from no other; a
# file name in two folders of one system stops the configure, naming the file, as does a folder
# named that is not there. Run on a stand-in platform/ of empty files, one named after each
# folder, with the table copied from the real one.
# Usage: platform_folders_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"
tree="$scratch/tree"
mkdir -p "$tree/platform"
cp "$source_dir/platform/CMakeLists.txt" "$tree/platform/"
folders=(. desktop posix synth linux win32 web web/gl)
for folder in "${folders[@]}"; do
  mkdir -p "$tree/platform/$folder"
  touch "$tree/platform/$folder/in_$(basename "$(realpath -m "$tree/platform/$folder")").cpp"
done
# The sources a system's platform takes are written down instead of compiled.
cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(folders NONE)
function(target_sources target scope)
  list(TRANSFORM ARGN REPLACE "^.*/platform/" "")
  list(SORT ARGN)
  file(WRITE ${CMAKE_BINARY_DIR}/sources.txt "${ARGN}")
endfunction()
function(target_link_libraries)
endfunction()
add_subdirectory(platform)
EOF
# What `system` takes; "failed" and cmake's output when the configure stops.
configure() {
  local flags=()
  case "$1" in
    windows) flags=(-DWIN32=1) ;;
    web) flags=(-DEMSCRIPTEN=1) ;;
  esac
  rm -rf "$scratch/build"
  if cmake -S "$tree" -B "$scratch/build" "${flags[@]}" >"$scratch/log" 2>&1; then
    cat "$scratch/build/sources.txt"
  else
    echo "failed"; cat "$scratch/log"
  fi
}

linux="desktop/in_desktop.cpp;in_platform.cpp;linux/in_linux.cpp;posix/in_posix.cpp;synth/in_synth.cpp"
windows="desktop/in_desktop.cpp;in_platform.cpp;win32/in_win32.cpp"
web="in_platform.cpp;posix/in_posix.cpp;synth/in_synth.cpp;web/gl/in_gl.cpp;web/in_web.cpp"
for system in linux windows web; do
  [ "$(configure $system)" = "${!system}" ] ||
    fail "$system takes other folders: $(configure $system)"
done

# A shared file given a system's own twin stops that system's configure, and only that one's.
touch "$tree/platform/web/in_posix.cpp"
out="$(configure web)"
[[ "$out" == failed*"in_posix.cpp is in two of the folders the web build takes"* ]] ||
  fail "a web file named like a posix one did not stop the configure: $out"
[ "$(configure linux)" = "$linux" ] || fail "the web's twin changed Linux: $(configure linux)"
rm "$tree/platform/web/in_posix.cpp"
# Headers count too: one in a system's folder named like a shared one.
touch "$tree/platform/shared.h" "$tree/platform/win32/shared.h"
out="$(configure windows)"
[[ "$out" == failed*"shared.h is in two of the folders the windows build takes"* ]] ||
  fail "a win32 header named like a shared one did not stop the configure: $out"
rm "$tree/platform/win32/shared.h"
# A folder named that is not there.
rm -r "$tree/platform/synth"
out="$(configure linux)"
[[ "$out" == failed*"names synth/, which does not exist"* ]] ||
  fail "a missing folder did not stop the configure: $out"

finish "platform/CMakeLists.txt: each system takes its folders alone, and no file twice"
