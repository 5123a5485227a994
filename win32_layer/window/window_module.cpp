// SPDX-License-Identifier: MIT
#include <win32_layer/window_module.h>

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace win32_layer {

namespace {

#if defined(__x86_64__)
constexpr unsigned char kOwnClass = ELFCLASS64;
constexpr uint16_t kOwnMachine = EM_X86_64;
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
#elif defined(__i386__)
constexpr unsigned char kOwnClass = ELFCLASS32;
constexpr uint16_t kOwnMachine = EM_386;
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
#elif defined(__LP64__)
constexpr unsigned char kOwnClass = ELFCLASS64;
constexpr uint16_t kOwnMachine = EM_NONE;
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
#else
constexpr unsigned char kOwnClass = ELFCLASS32;
constexpr uint16_t kOwnMachine = EM_NONE;
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
#endif

// What can be told of a file before the dynamic loader maps it: a module
// cut short maps pages past its end, and touching them kills the process
// with SIGBUS. Empty when it can be loaded, else why not.
std::string WhyNotLoadable(const std::string& path) {
  // Only a regular file is read: a folder cannot be, a pipe would never end.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return path + " is not a shared object";
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return path + ": " + std::strerror(errno);
  std::vector<char> bytes(static_cast<size_t>(status.st_size));
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  if (read != bytes.size()) return path + ": cannot be read whole";
  Header header;
  if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
    return path + " is not a shared object";
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.e_ident[EI_CLASS] != kOwnClass ||
      (kOwnMachine != EM_NONE && header.e_machine != kOwnMachine)) {
    return path + " is built for another architecture";
  }
  if (header.e_type != ET_DYN) return path + " is not a shared object";
  const uint64_t size = bytes.size();
  const uint64_t headersEnd =
      uint64_t{header.e_phoff} + uint64_t{header.e_phnum} * sizeof(ProgramHeader);
  if (header.e_phentsize != sizeof(ProgramHeader) || headersEnd > size) {
    return path + " is cut short";
  }
  for (uint16_t i = 0; i < header.e_phnum; ++i) {
    ProgramHeader segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD && uint64_t{segment.p_offset} + segment.p_filesz > size) {
      return path + " is cut short";
    }
  }
  if (uint64_t{header.e_shoff} + uint64_t{header.e_shnum} * header.e_shentsize > size) {
    return path + " is cut short";
  }
  return "";
}

}  // namespace

Backend* LoadWindowModule(const std::string& path, const std::string& missing, std::string* why) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
    *why = "the desktop window is not installed (" + path + " is missing): " + missing;
    return nullptr;
  }
  const std::string unloadable = WhyNotLoadable(path);
  if (!unloadable.empty()) {
    *why = "cannot load the window module: " + unloadable;
    return nullptr;
  }
  // A toolkit cannot be unloaded: the handle is kept until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    *why = std::string("cannot load the window module: ") + dlerror();
    return nullptr;
  }
  const auto entry = reinterpret_cast<WindowBackendEntry>(dlsym(module, kWindowBackendEntry));
  if (entry == nullptr) {
    *why = "cannot load the window module: " + path + " has no " + kWindowBackendEntry;
    return nullptr;
  }
  Backend* backend = entry();
  if (backend == nullptr) {
    *why = "cannot load the window module: " + path + " made no window";
  }
  return backend;
}

bool ModuleBackend::Open(std::string* why) {
  if (found_ == nullptr) found_ = find_(why);
  return found_ != nullptr && found_->Open(why);
}

void ModuleBackend::Close() {
  if (found_ != nullptr) found_->Close();
}

}  // namespace win32_layer
