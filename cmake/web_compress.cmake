# Writes FILE.gz and, where brotli is installed, FILE.br beside each of the page's files (cmake -P):
# what a web server sends instead of the file to a browser that accepts either encoding, so it
# need not compress the page on every request or do it less thoroughly on the fly.
#   -DPAGE_DIR=folder of the page  -DPAGE_FILES=file|file|...
string(REPLACE "|" ";" PAGE_FILES "${PAGE_FILES}")
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
foreach(file IN LISTS PAGE_FILES)
    set(path "${PAGE_DIR}/${file}")
    if(NOT EXISTS "${path}")
        continue()
    endif()
    # -n leaves out the file's name and time, so the same build makes the same bytes.
    execute_process(COMMAND "${GZIP}" -9 -n -c "${path}" OUTPUT_FILE "${path}.gz"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip failed on ${path}")
    endif()
    if(BROTLI)
        execute_process(COMMAND "${BROTLI}" -q 11 -f -o "${path}.br" "${path}"
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "brotli failed on ${path}")
        endif()
    else()
        file(REMOVE "${path}.br")
    endif()
endforeach()
