# The Windows build's libraries, under the names the rest of the build uses. SDL2, SDL2_mixer,
# FreeType and libjpeg are our own static builds (scripts/build-windows.sh); SDL's main wrapper stays
# out, since the programs keep their own main. Windows itself provides OpenGL, the MIDI mapper and the shell folders.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenGL REQUIRED)
foreach(name SDL2 SDL2_MIXER FREETYPE)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
endforeach()
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
target_link_libraries(PkgConfig::FREETYPE INTERFACE Freetype::Freetype)
set(BOOMVALE_SYSTEM_LIBS winmm shell32)
# The C library keeps M_PI and the like behind strict ISO C++ here. GL/gl.h brings in all of
# windows.h unless these are set (GLU wants CALLBACK too), and with it macros that clash with the
# game's own names (VK_ codes, MessageBox); only the Windows back ends include windows.h, and they
# unset them.
add_compile_definitions(_USE_MATH_DEFINES APIENTRY=__stdcall CALLBACK=__stdcall
                        WINGDIAPI=__attribute__\(\(dllimport\)\))
set(BOOMVALE_WINDOWS_H_OPTIONS -UAPIENTRY -UCALLBACK -UWINGDIAPI)

# One set of C and C++ runtimes inside each program and DLL, none to ship beside them.
add_link_options(-static-libgcc -static-libstdc++ -static)

# The generators run on the build machine: the assets, and the meshes compiled into the game, come
# from the Linux build given here.
set(BOOMVALE_NATIVE_BUILD "" CACHE PATH "A Linux build of this source, for its generated assets")
if(NOT EXISTS ${BOOMVALE_NATIVE_BUILD}/generated/world/mesh_data.cpp)
  message(FATAL_ERROR "BOOMVALE_NATIVE_BUILD must name a built Linux build folder")
endif()

# The programs' icons as real resources, from the icon file the Linux build drew, with their version
# record (its numbers the project's version) and manifest from res/.
enable_language(RC)
set(version_numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND version_numbers 0)
  else()
    list(APPEND version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
string(JOIN ", " version_commas ${version_numbers})
string(JOIN "." BOOMVALE_VERSION_DOTTED ${version_numbers})
set(version_header ${CMAKE_BINARY_DIR}/generated/version/boomvale_version.h)
file(CONFIGURE OUTPUT ${version_header} CONTENT
"// Made by the build from the project's version.
#define BOOMVALE_VERSION ${version_commas}
#define BOOMVALE_VERSION_TEXT \"${PROJECT_VERSION}\"
")
include_directories($<$<COMPILE_LANGUAGE:RC>:${BOOMVALE_NATIVE_BUILD}/generated>
                    $<$<COMPILE_LANGUAGE:RC>:${CMAKE_BINARY_DIR}/generated/version>
                    $<$<COMPILE_LANGUAGE:RC>:${CMAKE_SOURCE_DIR}/res>)
# Gives a program its resource file res/<name>.rc, rebuilt whenever a file it names changes.
function(boomvale_windows_resources target name)
  set(rc ${CMAKE_SOURCE_DIR}/res/${name}.rc)
  set(named ${BOOMVALE_NATIVE_BUILD}/generated/boomvale.ico ${CMAKE_SOURCE_DIR}/res/version_info.rc
            ${version_header} ${CMAKE_SOURCE_DIR}/res/boomvale.manifest)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${named}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
