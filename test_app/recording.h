// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Writes the recording to path ("-" for standard output) as a shell
// redirect would write it, but the safe way where the path is a file: a new
// file in the same folder, renamed over path once whole, so that an error
// or SIGINT, SIGTERM or SIGHUP leaves no partial file. A file there that
// the user may not write is refused; a file replaced keeps its mode (and
// its owner and group where the process may set them). A link at path to a
// regular file, or to nothing, is replaced, not followed; a device, a pipe
// or a terminal at path or behind its link (/dev/stdout, /proc/self/fd/1)
// is written as it is. False, with the system's reason, when it cannot.
bool WriteRecording(const std::string& path, const std::string& text, std::string* why);
