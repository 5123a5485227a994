// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_writer.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include <cpuid_library/leaf_walk.h>

namespace cpuidlib {

namespace {

void WriteLeaf(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& r, void* context) {
  char line[96];
  const int size = std::snprintf(line, sizeof line,
                                 "   0x%08" PRIx32 " 0x%02" PRIx32 ": eax=0x%08" PRIx32
                                 " ebx=0x%08" PRIx32 " ecx=0x%08" PRIx32 " edx=0x%08" PRIx32 "\n",
                                 leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  static_cast<std::string*>(context)->append(line, static_cast<size_t>(size));
}

void WriteSection(const RecordedProcessor& processor, size_t cpu, std::string* out) {
  *out += "CPU " + std::to_string(cpu) + ":\n";
  processor.VisitLeaves(WriteLeaf, out);
}

// Whether the processor records XCR0, which is then written.
bool WriteXcr0(const RecordedProcessor& processor, std::string* out) {
  uint64_t xcr0 = 0;
  if (!processor.RecordedXcr0(&xcr0)) return false;
  const CpuidRegisters halves{static_cast<uint32_t>(xcr0), 0, 0, static_cast<uint32_t>(xcr0 >> 32)};
  WriteLeaf(kXcr0DumpLeaf, 0, halves, out);
  return true;
}

struct Recording {
  RecordedProcessor* recorded;
  bool kept;
  uint32_t leaf1Ecx;
};

void RecordLeaf(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& r, void* context) {
  Recording& recording = *static_cast<Recording*>(context);
  if (leaf == 1 && subleaf == 0) recording.leaf1Ecx = r.ecx;
  if (!recording.recorded->Record(leaf, subleaf, r)) recording.kept = false;
}

}  // namespace

bool RecordProcessor(Processor& processor, RecordedProcessor* recorded) {
  Recording recording{recorded, true, 0};
  WalkLeaves(processor, RecordLeaf, &recording);
  // Leaf 1 as the walk found it is XGETBV's guard.
  uint64_t xcr0 = 0;
  if (processor.ReadXcr0After(recording.leaf1Ecx, &xcr0)) recorded->RecordXcr0(xcr0);
  return recording.kept;
}

MachineResult RecordThisMachine(RecordedMachine* machine) {
  *machine = RecordedMachine();
  struct Context {
    RecordedMachine* machine;
    bool full;
  } context{machine, false};
  size_t count = 0;
  const MachineResult result = OnEachProcessor(
      [](size_t, uint32_t, bool readable, void* data) {
        Context& c = *static_cast<Context*>(data);
        if (c.full || !c.machine->AddProcessor()) {
          c.full = true;
          return;
        }
        if (readable) {
          RecordProcessor(HardwareProcessor(),
                          &c.machine->Processor(c.machine->ProcessorCount() - 1));
        }
      },
      &context, &count);
  return context.full ? MachineResult::kFailed : result;
}

void WriteDump(const RecordedMachine& machine, std::string* out) {
  for (size_t i = 0; i < machine.ProcessorCount(); ++i) WriteSection(machine.Processor(i), i, out);
  for (size_t i = 0; i < machine.ProcessorCount(); ++i) {
    if (WriteXcr0(machine.Processor(i), out)) return;
  }
}

void WriteDump(const RecordedProcessor& processor, size_t cpu, std::string* out) {
  WriteSection(processor, cpu, out);
  WriteXcr0(processor, out);
}

}  // namespace cpuidlib
