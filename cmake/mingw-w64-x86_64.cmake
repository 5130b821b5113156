# Cross-building for 64-bit Windows with Debian's mingw-w64. The POSIX thread model of the compiler
# gives the C++ library its std::thread and std::mutex; the Windows libraries we build ourselves
# live under BOOMVALE_DEPS_PREFIX and are found there, never on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BOOMVALE_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${BOOMVALE_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(BOOMVALE_DEPS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${BOOMVALE_DEPS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
