// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "window_backend.h"

namespace win32_layer {

// Loads the window module at path and makes its backend, which lives until
// the process ends; nullptr, with the reason, when it cannot.
WindowBackend* LoadWindowModule(const std::string& path, std::string* why);

}  // namespace win32_layer
