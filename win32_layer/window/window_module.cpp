// SPDX-License-Identifier: MIT
#include "window_module.h"

#include <dlfcn.h>

namespace win32_layer {

WindowBackend* LoadWindowModule(const std::string& path, std::string* why) {
  // A toolkit cannot be unloaded: the handle is kept until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    *why = std::string("cannot load the window module: ") + dlerror();
    return nullptr;
  }
  const auto entry =
      reinterpret_cast<WindowBackendEntry>(dlsym(module, kWindowBackendEntry));
  if (entry == nullptr) {
    *why = "cannot load the window module: " + path + " has no " + kWindowBackendEntry;
    return nullptr;
  }
  return entry();
}

}  // namespace win32_layer
