# The Windows build's compilers: Debian's mingw-w64 for 64-bit Windows, posix thread model (its
# C++ library has every thread and lock type with GCC 12 as with 14; its one extra library,
# winpthread, is linked into the program like the others). Used by scripts/build-deps for the
# libraries and by scripts/build-windows for the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVOLIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVOLIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVOLIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVOLIN_MINGW}-windres)
set(CMAKE_AR ${TARVOLIN_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARVOLIN_MINGW}-ranlib CACHE FILEPATH "")

# Headers and libraries come from the cross compiler's own folder and the prefix the libraries
# were built into, never from the build machine's /usr; its programs run on the build machine.
# TARVOLIN_WINDOWS_PREFIX is where scripts/build-deps installs the libraries.
set(CMAKE_FIND_ROOT_PATH ${TARVOLIN_WINDOWS_PREFIX} /usr/${TARVOLIN_MINGW})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVOLIN_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
