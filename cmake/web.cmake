# The browser build's libraries, under the names the rest of the build uses. SDL2, SDL2_mixer,
# FreeType and libjpeg are our own static builds for Emscripten (scripts/build-web.sh), never
# Emscripten's ports; OpenGL is WebGL under Emscripten's fixed-function emulation, with what it
# lacks supplied by platform/web/gl.
set(BOOMVALE_DEPS_PREFIX "" CACHE PATH "Where scripts/build-web.sh installed the libraries")
list(APPEND CMAKE_FIND_ROOT_PATH ${BOOMVALE_DEPS_PREFIX})
find_package(Freetype REQUIRED)
foreach(name SDL2 SDL2_MIXER FREETYPE)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
endforeach()
# Both by their paths: SDL2's own CMake target asks emcc for its SDL2 port (-sUSE_SDL=2), and
# "-lSDL2_mixer" would make emcc fetch its port of that.
target_link_libraries(PkgConfig::SDL2 INTERFACE ${BOOMVALE_DEPS_PREFIX}/lib/libSDL2.a)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${BOOMVALE_DEPS_PREFIX}/lib/libSDL2_mixer.a)
foreach(name SDL2 SDL2_MIXER)
  target_include_directories(PkgConfig::${name} INTERFACE ${BOOMVALE_DEPS_PREFIX}/include/SDL2)
endforeach()
target_link_libraries(PkgConfig::FREETYPE INTERFACE Freetype::Freetype)
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(OpenGL::GLU INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION=1 -sMIN_WEBGL_VERSION=1
                    -sMAX_WEBGL_VERSION=1)

# The generators run on the build machine: the assets, and the meshes compiled into the game, come
# from the Linux build given here.
set(BOOMVALE_NATIVE_BUILD "" CACHE PATH "A Linux build of this source, for its generated assets")
if(NOT EXISTS ${BOOMVALE_NATIVE_BUILD}/generated/world/mesh_data.cpp)
  message(FATAL_ERROR "BOOMVALE_NATIVE_BUILD must name a built Linux build folder")
endif()

# Emscripten's own SDL 1.2 stays out, headers and library: the game builds on our SDL2. Every
# program runs as the page's own: the nested modal loops and the waits between ticks hand the page
# back to the browser through Asyncify. The game folder lives in the page's memory, filled from
# the site before the program starts (platform/web/page/index.html); the program's end is the
# page's to show. SDL's audio needs two functions of Emscripten's library it does not ask for
# itself; they are named in a file, as the shell would take their "$" names for its own.
add_compile_options(-sUSE_SDL=0)
# Asyncify keeps the whole call stack of a wait aside, modal loops inside a frame included: far
# more than its default of 4 KiB, which it overruns unchecked.
add_link_options(-sUSE_SDL=0 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH=1
                 -sFORCE_FILESYSTEM=1
                 -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
                 -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
                 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web_library_funcs.json")

# The site around `program`: the page, naming every file of the game folder it copies into the
# program's file system, and Liberation Sans standing in for Arial, in the site folder beside the
# program and the assets; the music's synthesizer and SoundFont (scripts/web-music.sh). The
# player's saved files are the browser's (platform/web/saved_files.js), which also takes the
# site's scores.dat, when it has one, as the table to start with.
function(boomvale_web_site program)
  set(files ${BOOMVALE_ASSETS} ${BOOMVALE_FONT_FILES})
  list(TRANSFORM files PREPEND "'")
  list(TRANSFORM files APPEND "'")
  list(JOIN files ", " BOOMVALE_SITE_FILES)
  set(BOOMVALE_PROGRAM ${program}.js)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/index.html ${GAME_DIR}/index.html @ONLY)
  # The page's own scripts: the keyboard it shares with the browser, what it says while loading,
  # and the graphics lost under the game.
  set(scripts keys.js loading.js graphics_loss.js)
  foreach(script ${scripts})
    configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/${script} ${GAME_DIR}/${script} COPYONLY)
  endforeach()
  add_dependencies(${program} boomvale_fonts)
  set(music ${GAME_DIR}/libfluidsynth.js ${GAME_DIR}/js-synthesizer.js ${GAME_DIR}/TimGM6mb.sf2)
  add_custom_command(
    OUTPUT ${music}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-music.sh ${CMAKE_BINARY_DIR} ${GAME_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-music.sh
            ${CMAKE_SOURCE_DIR}/platform/web/package-lock.json)
  add_custom_target(${program}_music DEPENDS ${music})
  add_dependencies(${program} ${program}_music)
  boomvale_web_saved_files(${program})
  boomvale_web_app(${program} "${BOOMVALE_ASSETS};${BOOMVALE_FONT_FILES};${scripts};${music}")
endfunction()

# The site as an app for phones and tablets: the touch controls and the page's full screen
# (touch.js, touch.css), the manifest that makes it installable with the icon generator's app
# icons, and the service worker (offline.js registers it) that keeps the whole build for playing
# offline. The worker names every file of the build with its SHA-256, and the build's version is
# made of those: a new build is a new worker, which takes the new files only if they are the ones
# it names, and replaces the old files whole.
function(boomvale_web_app program files)
  set(page ${CMAKE_SOURCE_DIR}/platform/web/page)
  set(copied touch.js touch.css offline.js manifest.webmanifest)
  foreach(file ${copied})
    configure_file(${page}/${file} ${GAME_DIR}/${file} COPYONLY)
  endforeach()
  set(icons icon-192.png icon-512.png icon-maskable-512.png)
  set(icon_copies)
  foreach(icon ${icons})
    add_custom_command(
      OUTPUT ${GAME_DIR}/${icon}
      COMMAND ${CMAKE_COMMAND} -E copy ${BOOMVALE_NATIVE_BUILD}/generated/web-icons/${icon}
              ${GAME_DIR}/
      DEPENDS ${BOOMVALE_NATIVE_BUILD}/generated/web-icons/${icon})
    list(APPEND icon_copies ${GAME_DIR}/${icon})
  endforeach()
  # The files the build makes by rule, and those that come along with the program and the music.
  set(ruled index.html ${copied} ${icons})
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    list(APPEND ruled ${name})
  endforeach()
  list(TRANSFORM ruled PREPEND ${GAME_DIR}/ OUTPUT_VARIABLE paths)
  set(licences js-synthesizer.txt fluidsynth.txt TimGM6mb.txt)
  list(TRANSFORM licences PREPEND licences/)
  set(names ${ruled} ${program}.js ${program}.wasm ${licences})
  list(JOIN names "," names)
  add_custom_command(
    OUTPUT ${GAME_DIR}/service_worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${GAME_DIR} -DNAMES=${names}
            -DTEMPLATE=${page}/service_worker.js -DOUTPUT=${GAME_DIR}/service_worker.js
            -P ${CMAKE_SOURCE_DIR}/cmake/web_offline.cmake
    DEPENDS ${program} ${paths} ${page}/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/web_offline.cmake
    COMMENT "Listing the site's build for its service worker"
    VERBATIM)
  add_custom_target(${program}_offline ALL DEPENDS ${GAME_DIR}/service_worker.js ${icon_copies})
endfunction()

# The player's saved files in the browser's storage, which every program of the game's saves to.
function(boomvale_web_saved_files program)
  set(saved ${CMAKE_BINARY_DIR}/generated/file_names.js
            ${CMAKE_SOURCE_DIR}/platform/web/saved_files.js)
  # (SHELL: keeps the second --pre-js, which CMake would drop as a repeated option.)
  list(TRANSFORM saved PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE pre_js)
  # The page's saves are called from saved_files.js alone: named here, or the linker leaves them
  # out.
  target_link_options(${program} PRIVATE ${pre_js}
                      "-sEXPORTED_FUNCTIONS=['_main','_boomvale_save_for_page','_boomvale_compose_saved_file']")
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${saved})
endfunction()
