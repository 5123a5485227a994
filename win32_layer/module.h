#pragma once

#include <memory>
#include <vector>

#include "resource_file.h"
#include "win32_layer.h"

// The executable: its compiled resources, linked in by the program as the
// bytes from win32_module_resources to win32_module_resources_end, and the
// icons loaded from them, which live until the process ends.
struct Win32Module {
  win32_layer::ResourceBytes resources;
  std::vector<std::unique_ptr<Win32Icon>> icons;
};
