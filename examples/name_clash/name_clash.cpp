// SPDX-License-Identifier: MIT
// A program with global names of its own that the library also uses: they
// must neither clash at compile time nor replace the library's at link time.
#include <cpuid_library/processor_id.h>
#include <cpuid_library/text_util.h>

#include <cstdio>
#include <cstring>

class Processor {
 public:
  const char* Name() const { return "the program's own Processor"; }
};

int32_t CopyString(const char*, char* destination) {
  std::strcpy(destination, "the program's own CopyString");
  return 0;
}

char* CollapseWhitespace(char* text) { return text; }

namespace {

// A processor whose highest basic leaf is 1 and which has no extended
// leaves: the brand routine copies a fallback name with CopyString.
class EarlyPentium final : public cpuidlib::Processor {
 public:
  uint32_t ReadFlags() override { return flags_; }
  void WriteFlags(uint32_t flags) override { flags_ = flags; }
  cpuidlib::CpuidRegisters Cpuid(uint32_t leaf) override {
    if (leaf == 0) return {1, 0x756e6547, 0x6c65746e, 0x49656e69};
    return {0, 0, 0, 0};
  }

 private:
  uint32_t flags_ = 0;
};

}  // namespace

int main() {
  EarlyPentium processor;
  char text[128];
  cpuidlib::GetProcessorBrand(processor, text);
  std::printf("%s\n", text);
  char spaced[] = "  two  words ";
  std::printf("[%s]\n", cpuidlib::CollapseWhitespace(spaced));
  std::printf("%s\n", Processor().Name());
  return 0;
}
