# Builds a file's bytes into a target as a generated C array, so the program needs no such file at
# run time. Plain C compiles with every toolchain we use, where an assembler's .incbin does not.
#
#   tarvolin_embed_file(TARGET FILE SYMBOL)
#
# adds to TARGET a source that defines, with C linkage,
#   const unsigned char SYMBOL_data[];   the file's bytes
#   const unsigned long SYMBOL_size;     how many there are
# The source is written again whenever FILE changes. Declare the two names in a header of your own.

set(TARVOLIN_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_file_generate.cmake")

function(tarvolin_embed_file target file symbol)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.c")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${file}" "-DOUTPUT=${output}" "-DSYMBOL=${symbol}"
                -P "${TARVOLIN_EMBED_SCRIPT}"
        DEPENDS "${file}" "${TARVOLIN_EMBED_SCRIPT}"
        COMMENT "Embedding ${file} as ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
