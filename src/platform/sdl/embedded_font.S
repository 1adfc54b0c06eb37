/* The built-in font's bytes, copied into the binary when it is built. */
    .section .rodata
    .global tarvolin_font_data
    .global tarvolin_font_size
    .balign 16
tarvolin_font_data:
    .incbin TARVOLIN_FONT_FILE
tarvolin_font_end:
    .balign 8
tarvolin_font_size:
    .quad tarvolin_font_end - tarvolin_font_data
    .section .note.GNU-stack,"",@progbits
