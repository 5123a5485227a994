// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "window_backend.h"

namespace win32_layer {

// Loads the window module at path and makes its backend, which lives until
// the process ends; nullptr, with the reason, when it cannot. A file that is
// not a module of this program's architecture, or one cut short, is refused
// before it is loaded. Where there is no module at all, the reason ends with
// missing: what brings it.
WindowBackend* LoadWindowModule(const std::string& path, const std::string& missing,
                                std::string* why);

}  // namespace win32_layer
