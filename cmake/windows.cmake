# The Windows build: the game cross-compiled by mingw-w64 (cmake/mingw-w64.cmake) against the
# libraries that scripts/build-deps built into TARVOLIN_WINDOWS_PREFIX, as one program that needs
# no DLL beside it, with its icon, version and manifest built in. scripts/build-windows configures
# it and packs the zip and the installer (cmake/windows_package.cmake).
set(TARVOLIN_WINDOWS_PREFIX "" CACHE PATH "Where scripts/build-deps installed the Windows libraries")

# pkg-config reads only the prefix's descriptions, with their private link flags: a static
# library names there the Windows DLLs it imports from.
set(ENV{PKG_CONFIG_LIBDIR} "${TARVOLIN_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)
# The C and C++ runtimes and winpthread are linked in as well, so the program runs by itself.
add_link_options(-static)

# A Windows program is unpacked or installed anywhere, so there is no fixed data folder: its
# pictures are found beside it (the second place the game looks), and the last place is the
# working folder again. No folder of the build machine goes into the program.
set(TARVOLIN_PROJECT_DIR ".")
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

include(cmake/tl_expected.cmake)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Makes the game's executable a Windows program: no console window (standard error still reaches
# whoever redirects it), and in its resources the game's icon, which Explorer, the Start menu and
# the taskbar show, its version and its manifest.
function(tarvolin_windows_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Tarvolin)
    set(icons "${CMAKE_SOURCE_DIR}/data/icons/hicolor")
    set(sizes 16 24 32 48 64 128 256)
    set(pngs)
    foreach(size ${sizes})
        list(APPEND pngs "${icons}/${size}x${size}/apps/tarvolin.png")
    endforeach()
    set(ico "${CMAKE_BINARY_DIR}/windows/tarvolin.ico")
    add_custom_command(
        OUTPUT "${ico}"
        COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/src/host/windows/make_icon.py"
                "${ico}" ${pngs}
        DEPENDS ${pngs} "${CMAKE_SOURCE_DIR}/src/host/windows/make_icon.py"
        VERBATIM)
    set(TARVOLIN_ICON_FILE "${ico}")
    set(TARVOLIN_MANIFEST_FILE "${CMAKE_SOURCE_DIR}/src/host/windows/tarvolin.manifest")
    configure_file("${CMAKE_SOURCE_DIR}/src/host/windows/tarvolin.rc.in"
                   "${CMAKE_BINARY_DIR}/windows/tarvolin.rc" @ONLY)
    target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/windows/tarvolin.rc")
    set_source_files_properties("${CMAKE_BINARY_DIR}/windows/tarvolin.rc" PROPERTIES
                                OBJECT_DEPENDS "${ico};${TARVOLIN_MANIFEST_FILE}")
endfunction()
