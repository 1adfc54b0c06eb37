# Writes OUTPUT, a C source holding the bytes of INPUT as SYMBOL_data and their count as
# SYMBOL_size. Run by tarvolin_embed_file at build time: cmake -DINPUT= -DOUTPUT= -DSYMBOL= -P.
foreach(required INPUT OUTPUT SYMBOL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "embed_file_generate.cmake needs -D${required}=")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# Sixteen bytes a line keeps the generated file readable in a diff or an editor.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# (CMake's regular expressions know no {16}, hence the repeat.)
string(REPEAT "0x..," 16 line_of_bytes)
string(REGEX REPLACE "(${line_of_bytes})" "\\1\n" bytes "${bytes}")

# An empty file still needs one element: C has no zero-length arrays.
if(byte_count EQUAL 0)
    set(bytes "0")
endif()

file(WRITE "${OUTPUT}.tmp"
    "/* Generated from ${INPUT} by embed_file_generate.cmake; do not edit. */\n"
    "const unsigned char ${SYMBOL}_data[] = {\n${bytes}\n};\n"
    "const unsigned long ${SYMBOL}_size = ${byte_count}UL;\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
