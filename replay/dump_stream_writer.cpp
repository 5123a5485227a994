// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_writer.h>

namespace cpuidlib {

void WriteDump(const RecordedMachine& machine, std::ostream& out) {
  std::string text;
  WriteDump(machine, &text);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteDump(const RecordedProcessor& processor, size_t cpu, std::ostream& out) {
  std::string text;
  WriteDump(processor, cpu, &text);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace cpuidlib
