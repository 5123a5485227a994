// SPDX-License-Identifier: MIT
// Runs the routines, the CPUID test and the snapshot included, from several
// threads at once, on the hardware and on one recorded processor that all
// threads share, and checks that every thread got the answers of a run
// alone. Built under ThreadSanitizer, which also
// reports any data race between them.
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/dump_reader.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>
#include <cpuid_library/text_util.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 200;

struct Answers {
  char vendor[16];
  char name[128];
  cpuidlib::ProcessorFeatures features;

  bool operator==(const Answers& other) const {
    return std::memcmp(vendor, other.vendor, sizeof vendor) == 0 &&
           std::strcmp(name, other.name) == 0 &&
           std::memcmp(&features, &other.features, sizeof features) == 0;
  }
};

bool SameSnapshot(const cpuidlib::Snapshot& a, const cpuidlib::Snapshot& b) {
  return std::memcmp(a.has, b.has, sizeof a.has) == 0 &&
         std::memcmp(a.usable, b.usable, sizeof a.usable) == 0 &&
         cpuidlib::X86_64Level(a) == cpuidlib::X86_64Level(b) &&
         std::memcmp(a.hypervisor_signature, b.hypervisor_signature, 16) == 0;
}

Answers Ask(cpuidlib::Processor& processor) {
  Answers answers;
  char text[128];
  std::memcpy(answers.vendor, cpuidlib::GetProcessorVendor(processor, text), 16);
  cpuidlib::GetProcessorBrand(processor, text);
  std::strcpy(answers.name, cpuidlib::CollapseWhitespace(text));
  cpuidlib::GetProcessorFeatures(processor, &answers.features);
  return answers;
}

// Every thread asks kRounds times and counts the answers that differ from
// the expected ones.
int Disagreements(const std::function<bool()>& round) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        if (!round()) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: threads DUMP\n");
    return 2;
  }
  cpuidlib::Processor& hardware = cpuidlib::HardwareProcessor();
  if (cpuidlib::IsCpuidSupported() != 1) {
    std::fprintf(stderr, "threads: this processor has no CPUID\n");
    return 1;
  }
  const Answers fromHardware = Ask(hardware);
  cpuidlib::Snapshot hardwareSnapshot;
  cpuidlib::FillSnapshot(&hardwareSnapshot);
  const int hardwareWrong = Disagreements([&] {
    char text[128];
    cpuidlib_processor_features features;
    cpuidlib::Snapshot snapshot;
    cpuidlib::FillSnapshot(&snapshot);
    return SameSnapshot(snapshot, hardwareSnapshot) && cpuidlib::IsCpuidSupported() == 1 &&
           cpuidlib_is_cpuid_supported() == 1 && Ask(hardware) == fromHardware &&
           std::memcmp(cpuidlib_get_processor_vendor(text), fromHardware.vendor, 16) == 0 &&
           (cpuidlib_get_processor_features(&features),
            features.sse2 == fromHardware.features.sse2);
  });

  cpuidlib::RecordedProcessor recorded;
  std::string reason;
  if (!cpuidlib::LoadDump(argv[1], &recorded, &reason)) {
    std::fprintf(stderr, "threads: %s: %s\n", argv[1], reason.c_str());
    return 2;
  }
  const Answers fromRecorded = Ask(recorded);
  cpuidlib::Snapshot recordedSnapshot;
  cpuidlib::FillSnapshot(recorded, &recordedSnapshot);
  const int recordedWrong = Disagreements([&] {
    cpuidlib::Snapshot snapshot;
    cpuidlib::FillSnapshot(recorded, &snapshot);
    return cpuidlib::IsCpuidSupported(recorded) == 1 && Ask(recorded) == fromRecorded &&
           SameSnapshot(snapshot, recordedSnapshot);
  });

  std::printf("hardware: %d of %d runs differ\n", hardwareWrong, kThreads * kRounds);
  std::printf("recorded: %d of %d runs differ\n", recordedWrong, kThreads * kRounds);
  std::printf("recorded name: %s\n", fromRecorded.name);
  return hardwareWrong == 0 && recordedWrong == 0 ? 0 : 1;
}
