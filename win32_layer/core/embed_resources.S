/* SPDX-License-Identifier: MIT */
/* The compiled resource file, linked in whole for the Win32 layer to read. */
        .section .rodata
        .balign 16
        .globl win32_module_resources
        .globl win32_module_resources_end
win32_module_resources:
        .incbin RESOURCE_FILE
win32_module_resources_end:
        .section .note.GNU-stack,"",@progbits
