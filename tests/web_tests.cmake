# In the browser a test program is a page of its own in test-site/ beside the site, which the
# browser stage opens (tests/web/*_test.mjs): only the tests meant for the browser are built, and
# ctest runs none of them. A program finds the game folder at /game in its file system, filled
# from the site as the page fills the game's own; what the platform fetches by itself (the music's
# synthesizer and SoundFont, the dialogs' fonts) are links in test-site/ to the site's files.
set(BOOMVALE_TEST_SITE ${CMAKE_BINARY_DIR}/test-site)
file(MAKE_DIRECTORY ${BOOMVALE_TEST_SITE})
foreach(file libfluidsynth.js js-synthesizer.js TimGM6mb.sf2 ${BOOMVALE_FONT_FILES})
  file(CREATE_LINK ${GAME_DIR}/${file} ${BOOMVALE_TEST_SITE}/${file} SYMBOLIC)
endforeach()

function(boomvale_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE boomvale_test_support GTest::gtest boomvale_web_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BOOMVALE_TEST_SITE})
  foreach(file ${BOOMVALE_ASSETS} ${BOOMVALE_FONT_FILES})
    target_link_options(${name} PRIVATE "SHELL:--preload-file ${GAME_DIR}/${file}@/game/${file}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${GAME_DIR}/${file})
  endforeach()
  add_dependencies(${name} boomvale_assets boomvale_fonts Boomvale_music)
  boomvale_web_saved_files(${name})
  set(BOOMVALE_TEST ${name})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/support/web_test_page.html
                 ${BOOMVALE_TEST_SITE}/${name}.html @ONLY)
endfunction()

add_subdirectory(support)
add_subdirectory(actors)
add_subdirectory(world)
