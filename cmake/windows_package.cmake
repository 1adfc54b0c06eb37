# What the Windows zip and installer hold, as `cmake --install` lays it out in one folder: the
# program, its pictures, a read-me for players and the licences of the game and of everything
# linked into the program. scripts/build-windows zips that folder and hands it to NSIS
# (src/host/windows/installer.nsi).
install(TARGETS tarvolin RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION assets FILES_MATCHING PATTERN "*.png")

configure_file(${CMAKE_SOURCE_DIR}/src/host/windows/README.txt.in
               ${CMAKE_BINARY_DIR}/windows/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/windows/README.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/FONT-LICENSE DESTINATION licences RENAME PT-Sans-Narrow.txt)

# The libraries' own licence files, from the Debian sources scripts/build-deps built them from,
# and the copyright files of the compiler's runtime that is linked in (libstdc++, libgcc,
# winpthread and the MinGW start-up code).
set(sources "${TARVOLIN_WINDOWS_PREFIX}/../sources")
foreach(licence "zlib/LICENSE:zlib" "libspng/LICENSE:libspng" "pixman/COPYING:pixman"
                "freetype/docs/FTL.TXT:FreeType" "libsdl2/LICENSE.txt:SDL2"
                "libsdl2-ttf/LICENSE.txt:SDL2_ttf"
                "/usr/share/doc/mingw-w64-common/copyright:mingw-w64"
                "/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright:gcc-runtime")
    string(REPLACE ":" ";" parts "${licence}")
    list(GET parts 0 file)
    list(GET parts 1 name)
    if(NOT IS_ABSOLUTE "${file}")
        set(file "${sources}/${file}")
    endif()
    install(FILES "${file}" DESTINATION licences RENAME "${name}.txt")
endforeach()
