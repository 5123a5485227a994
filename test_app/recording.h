// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Writes the text to path ("-" for standard output, whose failure is told
// when it is closed) the safe way: a new
// file in the same folder, renamed over path once whole, so that a link at
// path is replaced, not followed, and an error leaves no partial file; a
// device or pipe already at path is written as it is. False, with the
// reason, when it cannot.
bool WriteRecording(const std::string& path, const std::string& text, std::string* why);
