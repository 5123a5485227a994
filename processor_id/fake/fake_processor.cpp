// SPDX-License-Identifier: MIT
#include "fake_processor.h"

namespace cpuidlib {

uint32_t Word(const char* text) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(text[i]);
  return value;
}

void SetBrand(FakeProcessor* processor, std::string brand) {
  brand.resize(48, '\0');
  for (uint32_t i = 0; i < 3; ++i) {
    const char* part = brand.data() + 16 * i;
    processor->leaves[0x80000002 + i] = {Word(part), Word(part + 4), Word(part + 8),
                                         Word(part + 12)};
  }
}

std::vector<LogicalProcessor> MachineOf(std::vector<FakeProcessor>& fakes) {
  std::vector<Processor*> processors;
  for (FakeProcessor& fake : fakes) processors.push_back(&fake);
  std::vector<LogicalProcessor> machine(fakes.size());
  FillMachine(processors.data(), processors.size(), machine.data());
  return machine;
}

}  // namespace cpuidlib
