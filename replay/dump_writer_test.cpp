// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_writer.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <cpuid_library/dump_reader.h>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

RecordedMachine ReadBack(const std::string& text) {
  RecordedMachine machine;
  MachineDumpReader reader(&machine);
  reader.Feed(text.data(), text.size());
  reader.Finish();
  return machine;
}

// cpuid -r's lines, an empty section for a processor not read, and XCR0's
// upper half (LWP's bit 62) kept: the readers read the same machine back.
TEST(WriteDump, WritesCpuidToolLinesThatReadBackAsTheSameMachine) {
  RecordedMachine machine;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(machine.AddProcessor());
  machine.Processor(0).Record(0, 0, {0xD, 0x756E6547, 0x6C65746E, 0x49656E69});
  machine.Processor(0).Record(4, 1, {0x1C004122, 0x01C0003F, 0x3F, 0});
  machine.Processor(0).Record(0x80000000, 0, {0x80000008, 0, 0, 0});
  machine.Processor(2).Record(0, 0, {0xD, 0x756E6547, 0x6C65746E, 0x49656E69});
  for (int i = 0; i < 3; ++i) machine.Processor(i).RecordXcr0(0x40000000000002E7);
  std::ostringstream out;
  WriteDump(machine, out);
  EXPECT_EQ(out.str(),
            "CPU 0:\n"
            "   0x00000000 0x00: eax=0x0000000d ebx=0x756e6547 ecx=0x6c65746e edx=0x49656e69\n"
            "   0x00000004 0x01: eax=0x1c004122 ebx=0x01c0003f ecx=0x0000003f edx=0x00000000\n"
            "   0x80000000 0x00: eax=0x80000008 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            "CPU 1:\n"
            "CPU 2:\n"
            "   0x00000000 0x00: eax=0x0000000d ebx=0x756e6547 ecx=0x6c65746e edx=0x49656e69\n"
            "   0x58435230 0x00: eax=0x000002e7 ebx=0x00000000 ecx=0x00000000 edx=0x40000000\n");
  EXPECT_TRUE(ReadBack(out.str()) == machine);
}

TEST(WriteDump, OneProcessorIsTheSectionOfItsNumber) {
  RecordedProcessor processor;
  processor.Record(1, 0, {1, 2, 3, 4});
  processor.RecordXcr0(7);
  std::ostringstream out;
  WriteDump(processor, 5, out);
  EXPECT_EQ(out.str(),
            "CPU 5:\n"
            "   0x00000001 0x00: eax=0x00000001 ebx=0x00000002 ecx=0x00000003 edx=0x00000004\n"
            "   0x58435230 0x00: eax=0x00000007 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n");
}

TEST(WriteDump, WithoutXcr0ThereIsNoXcr0Line) {
  RecordedMachine machine;
  ASSERT_TRUE(machine.AddProcessor());
  machine.Processor(0).Record(1, 0, {1, 2, 3, 4});
  std::ostringstream out;
  WriteDump(machine, out);
  EXPECT_EQ(out.str(),
            "CPU 0:\n"
            "   0x00000001 0x00: eax=0x00000001 ebx=0x00000002 ecx=0x00000003 edx=0x00000004\n");
  uint64_t xcr0 = 0;
  EXPECT_FALSE(ReadBack(out.str()).Processor(0).RecordedXcr0(&xcr0));
}

// The string form adds to what the string holds: the program gathers a
// recording so before writing it out.
TEST(WriteDump, ToAStringAppendsTheSameLines) {
  RecordedMachine machine;
  ASSERT_TRUE(machine.AddProcessor());
  ASSERT_TRUE(machine.AddProcessor());
  machine.Processor(1).Record(0x80000000, 0, {0x80000008, 0, 0, 0});
  machine.Processor(1).RecordXcr0(3);
  std::string text = "kept\n";
  WriteDump(machine, &text);
  WriteDump(machine.Processor(1), 12, &text);
  EXPECT_EQ(text,
            "kept\n"
            "CPU 0:\n"
            "CPU 1:\n"
            "   0x80000000 0x00: eax=0x80000008 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            "   0x58435230 0x00: eax=0x00000003 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            "CPU 12:\n"
            "   0x80000000 0x00: eax=0x80000008 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n"
            "   0x58435230 0x00: eax=0x00000003 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n");
}

// Every leaf the walk asks, with its answer, and XCR0 where the processor
// reads it.
TEST(RecordProcessor, KeepsWhatTheWalkAsksAndXcr0) {
  FakeProcessor fake;
  fake.leaves[0] = {1, Word("Genu"), Word("ntel"), Word("ineI")};
  fake.leaves[1] = {0x906A4, 0x800, 0x1C000000, 0x178BFBFF};
  fake.leaves[0x80000000] = {0x80000001, 0, 0, 0};
  fake.xcr0 = 0xE7;
  fake.xcr0Known = true;
  RecordedProcessor recorded;
  ASSERT_TRUE(RecordProcessor(fake, &recorded));
  EXPECT_EQ(recorded.LeafCount(), 4u);
  EXPECT_EQ(recorded.Cpuid(1, 0).eax, 0x906A4u);
  EXPECT_TRUE(recorded.Recorded(0x80000001, 0));
  uint64_t xcr0 = 0;
  ASSERT_TRUE(recorded.RecordedXcr0(&xcr0));
  EXPECT_EQ(xcr0, 0xE7u);
}

}  // namespace
}  // namespace cpuidlib
