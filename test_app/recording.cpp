// SPDX-License-Identifier: MIT
#include "recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <cpuid_library/leaf_walk.h>

namespace {

struct Recording {
  std::string text;
  uint32_t leaf1Ecx = 0;  // of the last processor walked
};

void AppendLeaf(uint32_t leaf, uint32_t subleaf, const cpuidlib::CpuidRegisters& r, void* context) {
  Recording& recording = *static_cast<Recording*>(context);
  if (leaf == 1) recording.leaf1Ecx = r.ecx;
  char line[96];
  std::snprintf(line, sizeof line,
                "   0x%08" PRIx32 " 0x%02" PRIx32 ": eax=0x%08" PRIx32 " ebx=0x%08" PRIx32
                " ecx=0x%08" PRIx32 " edx=0x%08" PRIx32 "\n",
                leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  recording.text += line;
}

// A processor that could not be read (nullptr) keeps its place, empty.
void AppendSection(Recording* recording, size_t cpu, cpuidlib::Processor* processor) {
  recording->text += "CPU " + std::to_string(cpu) + ":\n";
  if (processor != nullptr) cpuidlib::WalkLeaves(*processor, AppendLeaf, recording);
}

void AppendXcr0(Recording* recording, bool known, uint64_t xcr0) {
  if (!known) return;
  char line[32];
  std::snprintf(line, sizeof line, "xcr0=0x%016" PRIx64 "\n", xcr0);
  recording->text += line;
}

// 0, or why not.
int WriteAll(int fd, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n > 0) written += static_cast<size_t>(n);
    if (n == 0) return EIO;
    if (n < 0 && errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

std::string RecordMachine(cpuidlib::RecordedMachine* recorded) {
  Recording recording;
  uint64_t xcr0 = 0;
  if (recorded != nullptr) {
    for (size_t i = 0; i < recorded->ProcessorCount(); ++i) {
      cpuidlib::RecordedProcessor& processor = recorded->Processor(i);
      AppendSection(&recording, i, processor.LeafCount() != 0 ? &processor : nullptr);
    }
    if (recorded->ProcessorCount() > 0) {
      const bool known = recorded->Processor(0).ReadXcr0(&xcr0);
      AppendXcr0(&recording, known, xcr0);
    }
    return recording.text;
  }
  size_t count = 0;
  cpuidlib::OnEachProcessor(
      [](size_t, uint32_t cpu, bool readable, void* context) {
        AppendSection(static_cast<Recording*>(context), cpu,
                      readable ? &cpuidlib::HardwareProcessor() : nullptr);
      },
      &recording, &count);
  // Leaf 1 as the walk found it is XGETBV's guard: no processor lets one
  // program use XSAVE and another not.
  const bool known = cpuidlib::HardwareProcessor().ReadXcr0After(recording.leaf1Ecx, &xcr0);
  AppendXcr0(&recording, known, xcr0);
  return recording.text;
}

std::string RecordProcessor(size_t cpu, cpuidlib::Processor& processor) {
  Recording recording;
  AppendSection(&recording, cpu, &processor);
  uint64_t xcr0 = 0;
  const bool known = processor.ReadXcr0(&xcr0);
  AppendXcr0(&recording, known, xcr0);
  return recording.text;
}

bool WriteRecording(const std::string& path, const std::string& text, std::string* why) {
  // Standard output is told of once, when it is closed at the end.
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  // A device or a pipe (/dev/stdout, a FIFO) is written as it is, never
  // replaced; a link is replaced, not followed.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      *why = std::strerror(EISDIR);
      return false;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    int error = fd < 0 ? errno : WriteAll(fd, text);
    if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
    if (error != 0) *why = std::strerror(error);
    return error == 0;
  }
  const size_t slash = path.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".test_cpuid-record-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *why = std::string("cannot create a file in its folder: ") + std::strerror(errno);
    return false;
  }
  // As a file created with the default permissions would be.
  const mode_t mask = umask(0);
  umask(mask);
  int error = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (error == 0) error = WriteAll(fd, text);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    *why = std::strerror(error);
    unlink(temporary.c_str());
  }
  return error == 0;
}
