# Where the compiler's C++ library has no std::expected (emcc's libc++, mingw-w64's GCC 12),
# common/expected.h takes Debian's header-only tl::expected. It cannot be included from
# /usr/include, which would bring the build machine's C headers along, so it is copied out.
find_file(TARVOLIN_TL_EXPECTED tl/expected.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file("${TARVOLIN_TL_EXPECTED}" "${CMAKE_BINARY_DIR}/tl-include/tl/expected.hpp" COPYONLY)
include_directories(SYSTEM "${CMAKE_BINARY_DIR}/tl-include")
