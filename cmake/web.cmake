# The browser build: the game compiled by emcc into a page (index.html, .js, .wasm) with its
# pictures packed into the page's file system (.data). scripts/build-web configures it, with the
# libraries that scripts/build-deps built into TARVOLIN_WEB_PREFIX.
set(TARVOLIN_WEB_PREFIX "" CACHE PATH "Where scripts/build-deps installed the browser's libraries")
set(TARVOLIN_WEB_ASSETS "" CACHE PATH "The pictures folder packed into the page as 'assets'")
set(TARVOLIN_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page and its files go")

# The libraries live outside emcc's own system folder, which its toolchain file confines every
# search to; pkg-config reads only their descriptions.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "${TARVOLIN_WEB_PREFIX}/lib/pkgconfig")
list(PREPEND CMAKE_PREFIX_PATH "${TARVOLIN_WEB_PREFIX}")
# The page's own file system has only /assets; no folder of the build machine goes into the page.
set(TARVOLIN_PROJECT_DIR "/")
set(ENV{PKG_CONFIG_PATH} "")

include(cmake/tl_expected.cmake)

# The built-in font cut to the characters the game draws (glyph_atlas.h's printable ASCII), made
# when the build is configured; tools/web/subset_font.py fails the configure if the cut font
# would draw any of them differently. Sets VARIABLE to the cut font.
function(tarvolin_web_font variable)
    set(full "${${variable}}")
    set(script "${CMAKE_SOURCE_DIR}/tools/web/subset_font.py")
    set(cut "${CMAKE_BINARY_DIR}/page-font/${TARVOLIN_WEB_FONT_NAME}")
    execute_process(COMMAND /usr/bin/python3 "${script}" "${full}" "${cut}" 32 126
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Cannot cut the page's font from ${full}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${full}" "${script}")
    set(${variable} "${cut}" PARENT_SCOPE)
endfunction()
set(TARVOLIN_WEB_FONT_NAME "tarvolin-page-text.ttf")

# Makes the game's executable target the page's script and module, with the page beside them.
function(tarvolin_web_page target)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME index
        SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${TARVOLIN_WEB_OUTPUT_DIR}")
    tarvolin_web_module_options(${target})
    # The game's stack reaches about 66 KB deep on the title and in flight (the deepest a build
    # with a large stack wrote into it), more than the 64 KB that emcc gives by default since
    # 3.1.27 (it gave 5 MB before): 256 KB leaves room for what no test reaches. TOTAL_STACK is
    # the name every emcc understands; newer ones read it as STACK_SIZE.
    target_link_options(${target} PRIVATE -sTOTAL_STACK=262144)
    # What SDL's audio for the browser needs from emscripten's JavaScript (autoResumeAudioContext
    # starts the sound at the first click); a library file, since the names begin with a dollar
    # sign that a link option does not carry through CMake intact.
    set(audio_library "${CMAKE_SOURCE_DIR}/src/host/web/sdl_audio_library.js")
    target_link_options(${target} PRIVATE "--js-library=${audio_library}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${audio_library}")
    # The page is ours as it stands; emcc's own page writer trips over its HTML minifier.
    configure_file("${CMAKE_SOURCE_DIR}/src/host/web/index.html"
                   "${TARVOLIN_WEB_OUTPUT_DIR}/index.html" COPYONLY)
    # The page carries the game's font, whose licence goes wherever the font does.
    configure_file("${CMAKE_SOURCE_DIR}/FONT-LICENSE" "${TARVOLIN_WEB_OUTPUT_DIR}/FONT-LICENSE.txt"
                   COPYONLY)
    if(TARVOLIN_WEB_ASSETS)
        # At /assets, which is the current folder's "assets": the first place the game looks.
        target_link_options(${target} PRIVATE "--preload-file=${TARVOLIN_WEB_ASSETS}@/assets")
        file(GLOB pictures CONFIGURE_DEPENDS "${TARVOLIN_WEB_ASSETS}/*")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${pictures}")
    endif()
    tarvolin_web_app_files(${target})
    tarvolin_web_compressed_copies(${target} "${TARVOLIN_WEB_OUTPUT_DIR}" index.html index.js
                                   index.wasm index.data service-worker.js manifest.webmanifest)
endfunction()

# How every page of the build is linked: the game's and the minimal page it is measured against.
function(tarvolin_web_module_options target)
    target_link_options(${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
    # index.js.symbols names each function of the module, which the module itself does not carry:
    # what tools/web/wasm_makeup.py reads to say what the page is made of.
    target_link_options(${target} PRIVATE --emit-symbol-map)
endfunction()

# Beside each of the page's FILES in FOLDER, after every link, the copies a web server sends to
# browsers that accept them: gzip's (.gz) and, where Debian's brotli is installed, Brotli's
# (.br), both at their smallest.
function(tarvolin_web_compressed_copies target folder)
    string(REPLACE ";" "|" files "${ARGN}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${folder}" "-DPAGE_FILES=${files}"
                -P "${CMAKE_SOURCE_DIR}/cmake/web_compress.cmake"
        VERBATIM)
endfunction()

# The least pages built the same way, each in PAGE_DIR/FOLDER from bench/web/SOURCES: SDL's window
# cleared to a colour (minimal_page), which bench/web/first_frame.py loads beside the game's, and
# a square drawn at the pointer (square_page), which bench/web/hand_to_screen.py follows the hand
# in beside the game's. Built only when asked for.
function(tarvolin_web_reference_page target folder)
    set(sources "${CMAKE_SOURCE_DIR}/bench/web/${target}")
    set(folder "${TARVOLIN_WEB_OUTPUT_DIR}/${folder}")
    add_executable(${target} EXCLUDE_FROM_ALL "${sources}/${target}.cpp")
    target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                          RUNTIME_OUTPUT_DIRECTORY "${folder}")
    tarvolin_web_module_options(${target})
    configure_file("${sources}/index.html" "${folder}/index.html" COPYONLY)
    tarvolin_web_compressed_copies(${target} "${folder}" index.html index.js index.wasm)
endfunction()

function(tarvolin_web_reference_pages)
    tarvolin_web_reference_page(minimal_page minimal-page)
    tarvolin_web_reference_page(square_page square-page)
endfunction()

# What lets a phone keep the page on its home screen and play it offline: the manifest, the
# game's own icons and a service worker that keeps every file of the page.
function(tarvolin_web_app_files target)
    set(page_sources "${CMAKE_SOURCE_DIR}/src/host/web")
    configure_file("${page_sources}/manifest.webmanifest"
                   "${TARVOLIN_WEB_OUTPUT_DIR}/manifest.webmanifest" COPYONLY)
    # "./" is the page as its address without "index.html" opens it.
    set(kept ./ index.html index.js index.wasm manifest.webmanifest)
    foreach(size 64 128 256)
        configure_file("${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/tarvolin.png"
                       "${TARVOLIN_WEB_OUTPUT_DIR}/icons/tarvolin-${size}.png" COPYONLY)
        list(APPEND kept "icons/tarvolin-${size}.png")
    endforeach()
    if(TARVOLIN_WEB_ASSETS)
        list(APPEND kept index.data)
    endif()
    # Written after every link, with a digest of what it keeps: a changed page is a new worker,
    # which is what makes the players' browsers fetch the new build. A change of the page's own
    # files relinks for that reason.
    set(template "${page_sources}/service-worker.js.in")
    string(REPLACE ";" "|" kept "${kept}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${TARVOLIN_WEB_OUTPUT_DIR}" "-DPAGE_FILES=${kept}"
                "-DTEMPLATE=${template}" -P "${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake"
        VERBATIM)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${template}"
                 "${page_sources}/index.html" "${page_sources}/manifest.webmanifest")
endfunction()
