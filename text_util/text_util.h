#pragma once

#include <cstdint>

// Copies source, terminator included, into destination front to back and
// returns the length of the text. The destination is not bounds-checked.
int32_t CopyString(const char* source, char* destination);

// Rewrites text in place: leading and trailing blanks and tabs removed, every
// inner run of them reduced to one blank. Bytes behind the new terminator keep
// their values. Returns text.
char* CollapseWhitespace(char* text);
