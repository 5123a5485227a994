// SPDX-License-Identifier: MIT
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cpuid_library/dump_reader.h>
#include <cpuid_library/dump_writer.h>
#include <cpuid_library/recorded_machine.h>
#include <cpuid_library/version.h>

#include <win32_layer/backend.h>
#include <win32_layer/terminal.h>
#include <win32_layer/window_module.h>

#include <text_escape/escape_text.h>

#include "command_line.h"
#include "feature_listing.h"
#include "json_report.h"
#include "machine_listing.h"
#include "machine_view.h"
#include "print_report.h"
#include "recording.h"
#include "summary_report.h"
#include "processor_report.h"
#include "cpuid_dialog.h"
#include "result_labels.h"

namespace {

constexpr const char kProgram[] = "test_cpuid";

// Set once, before the dialog starts, when a dump is replayed.
cpuidlib::RecordedMachine* replayedMachine;
size_t testedIndex;  // the replayed processor's place in the dump

// What standard output carries, for the message when it cannot be written.
const char* outputName = "the results";

// What is written is only as good as its last write: a full disk or a closed
// pipe must not end in exit code 0. Output is held in the buffer until here,
// so the failing write is this one and errno still tells why.
void CloseStandardOutput() {
  const bool failedBefore = std::ferror(stdout) != 0;
  errno = 0;
  const bool failedToClose = std::fclose(stdout) != 0;
  if (failedBefore || failedToClose) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, outputName,
                 failedToClose && errno != 0 ? std::strerror(errno) : "write error");
    std::_Exit(1);
  }
}

void HoldOutputUntilExit() {
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::atexit(CloseStandardOutput);
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  std::_Exit(2);
}

void LoadReplay(const char* file, bool fromStandardInput, cpuidlib::RecordedMachine* machine) {
  std::string reason;
  const bool loaded = fromStandardInput ? cpuidlib::ReadDump(stdin, machine, &reason)
                                        : cpuidlib::LoadDump(file, machine, &reason);
  if (!loaded) {
    Fail((fromStandardInput ? std::string("standard input") : text_escape::EscapeText(file)) +
         ": " + reason);
  }
}

std::string Processors(size_t count) {
  return std::to_string(count) + (count == 1 ? " logical processor" : " logical processors");
}

// The process runs on that logical processor alone, so that every CPUID the
// program executes describes it.
void RunOn(int cpu) {
  size_t count = 0;
  cpuidlib::FillMachine(nullptr, 0, &count);
  if (static_cast<size_t>(cpu) >= count) {
    Fail("--cpu " + std::to_string(cpu) + ": this machine has " + Processors(count));
  }
  cpu_set_t only;
  CPU_ZERO(&only);
  if (cpu < CPU_SETSIZE) CPU_SET(cpu, &only);
  if (cpu >= CPU_SETSIZE || sched_setaffinity(0, sizeof only, &only) != 0) {
    Fail("--cpu " + std::to_string(cpu) + ": this process may not run on it" +
         (errno != 0 && cpu < CPU_SETSIZE ? std::string(" (") + std::strerror(errno) + ")" : ""));
  }
}

// The window module lies where it is installed beside the program, as it
// does in the build tree: TEST_CPUID_WINDOW_MODULE is its path from the
// program's folder.
win32_layer::Backend* FindWindowModule(std::string* why) {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<size_t>(length) >= program.size()) {
    *why = std::string("cannot find the program's folder: ") + std::strerror(errno);
    return nullptr;
  }
  program.resize(static_cast<size_t>(length));
  return win32_layer::LoadWindowModule(
      program.substr(0, program.rfind('/') + 1) + TEST_CPUID_WINDOW_MODULE,
      TEST_CPUID_WINDOW_MISSING, why);
}

void WriteHelpOrVersion(const CommandLine& commandLine) {
  outputName = commandLine.help ? "the help" : "the version";
  HoldOutputUntilExit();
  if (commandLine.help) {
    PrintHelp(stdout);
  } else {
    std::fputs(kProgram, stdout);
    std::fputs(" " CPUIDLIB_VERSION_STRING "\n", stdout);
  }
}

// Every logical processor of the dump, or of this machine, the tested one
// marked. Moving over many processors takes a moment, which a terminal is
// told of.
MachineView ReadMachine(const CommandLine& commandLine) {
  MachineView machine;
  machine.tested = commandLine.cpu < 0 ? 0 : static_cast<size_t>(commandLine.cpu);
  if (replayedMachine != nullptr) {
    // A processor without leaves is one the recording could not read.
    std::vector<cpuidlib::Processor*> read;
    std::vector<size_t> places;
    for (size_t i = 0; i < replayedMachine->ProcessorCount(); ++i) {
      if (replayedMachine->Processor(i).LeafCount() == 0) continue;
      read.push_back(&replayedMachine->Processor(i));
      places.push_back(i);
    }
    std::vector<cpuidlib::LogicalProcessor> filled(read.size());
    cpuidlib::FillMachine(read.data(), read.size(), filled.data());
    machine.processors.resize(replayedMachine->ProcessorCount());
    for (size_t i = 0; i < machine.processors.size(); ++i) {
      machine.processors[i].cpu = static_cast<uint32_t>(i);
    }
    for (size_t k = 0; k < read.size(); ++k) {
      machine.processors[places[k]] = filled[k];
      machine.processors[places[k]].cpu = static_cast<uint32_t>(places[k]);
    }
    machine.partial = machine.processors.size() == 1;
    machine.tested = testedIndex;
    return machine;
  }
  size_t count = 0;
  cpuidlib::FillMachine(nullptr, 0, &count);
  constexpr size_t kNoticeable = 256;
  const bool tell = count >= kNoticeable && isatty(STDERR_FILENO);
  if (tell) std::fprintf(stderr, "%s: reading %zu logical processors...", kProgram, count);
  machine.processors.resize(count);
  if (cpuidlib::FillMachine(machine.processors.data(), count, &count) !=
      cpuidlib::MachineResult::kRead) {
    Fail("cannot move between the logical processors: " + std::string(std::strerror(errno)));
  }
  if (tell) std::fprintf(stderr, "\r\033[K");
  // The process runs on the one asked for, which is then the tested one;
  // else the first it could read (a container's cpuset may keep it off 0).
  if (commandLine.cpu < 0 || machine.tested >= count) {
    machine.tested = 0;
    while (machine.tested + 1 < count && machine.processors[machine.tested].readable == 0) {
      ++machine.tested;
    }
  }
  return machine;
}

// What "Test" would show, without a dialog to show it in; JSON and the
// feature listing add what one snapshot of the processor finds, JSON and
// the listings of caches and topology what the whole machine does.
void WriteReport(Mode mode, const CommandLine& commandLine) {
  HoldOutputUntilExit();
  switch (mode) {
    case Mode::kCaches:
      WriteCacheListing(stdout, ReadMachine(commandLine));
      return;
    case Mode::kTopology:
      WriteTopologyListing(stdout, ReadMachine(commandLine));
      return;
    case Mode::kSummary: {
      ProcessorReport report;
      MakeProcessorReport(TestedProcessor(), &report);
      WriteSummary(stdout, report, ReadMachine(commandLine));
      return;
    }
    case Mode::kFeatures: {
      cpuidlib::Snapshot snapshot;
      cpuidlib::FillSnapshot(TestedProcessor(), &snapshot, CPUIDLIB_PART_FEATURES);
      WriteFeatureListing(stdout, snapshot);
      return;
    }
    default:
      break;
  }
  ProcessorReport report;
  MakeProcessorReport(TestedProcessor(), &report);
  if (mode == Mode::kJson) {
    WriteJsonReport(stdout, report, ReadMachine(commandLine));
  } else {
    WritePrintReport(stdout, report);
  }
}

// The whole machine, or with --cpu the tested processor alone, as the
// dump has them or as this machine answers.
int Record(const CommandLine& commandLine) {
  std::string text;
  if (commandLine.cpu >= 0) {
    static cpuidlib::RecordedProcessor alone;
    if (replayedMachine == nullptr) cpuidlib::RecordProcessor(TestedProcessor(), &alone);
    cpuidlib::WriteDump(
        replayedMachine != nullptr ? replayedMachine->Processor(testedIndex) : alone,
        static_cast<size_t>(commandLine.cpu), &text);
  } else {
    static cpuidlib::RecordedMachine thisMachine;
    if (replayedMachine == nullptr &&
        cpuidlib::RecordThisMachine(&thisMachine) != cpuidlib::MachineResult::kRead) {
      std::fprintf(stderr, "%s: cannot record: cannot run on each logical processor\n", kProgram);
      return 1;
    }
    cpuidlib::WriteDump(replayedMachine != nullptr ? *replayedMachine : thisMachine, &text);
  }
  std::string why;
  if (!WriteRecording(commandLine.record, text, &why)) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram,
                 std::strcmp(commandLine.record, "-") == 0
                     ? "the recording"
                     : text_escape::EscapeText(commandLine.record).c_str(),
                 why.c_str());
    return 1;
  }
  return 0;
}

[[noreturn]] void ShowDialog(bool window) {
  // Held until the process ends, as the dialog may use them to the last.
  static const std::unique_ptr<win32_layer::Backend> terminalBackend =
      win32_layer::MakeTerminalBackend();
  static win32_layer::ModuleBackend windowBackend(FindWindowModule);
  std::atexit(CloseStandardOutput);
  win32_layer::SetProgramName(kProgram);
  if (window) {
    win32_layer::SetBackend(&windowBackend);
  } else {
    // The terminal's character set decides how the icon can be drawn.
    std::setlocale(LC_ALL, "");
    win32_layer::SetBackend(terminalBackend.get());
  }
  RunTestDialog();
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that went away, or a file that may grow no more, is a failed
  // write, told as such, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(argc, argv, &commandLine, &error)) Fail(error);
  if (commandLine.help || commandLine.version) {
    WriteHelpOrVersion(commandLine);
    return 0;
  }

  const bool dumpOnStandardInput =
      commandLine.replay != nullptr && std::strcmp(commandLine.replay, "-") == 0;
  if (commandLine.replay != nullptr) {
    static cpuidlib::RecordedMachine recorded;
    LoadReplay(commandLine.replay, dumpOnStandardInput, &recorded);
    // A processor without leaves is one the recording could not read:
    // the first one read is tested unless --cpu asks for another.
    size_t cpu = commandLine.cpu < 0 ? 0 : static_cast<size_t>(commandLine.cpu);
    while (commandLine.cpu < 0 && cpu + 1 < recorded.ProcessorCount() &&
           recorded.Processor(cpu).LeafCount() == 0) {
      ++cpu;
    }
    if (cpu >= recorded.ProcessorCount()) {
      Fail("--cpu " + std::to_string(cpu) + ": the dump holds " +
           Processors(recorded.ProcessorCount()));
    }
    if (recorded.Processor(cpu).LeafCount() == 0) {
      Fail("--cpu " + std::to_string(cpu) + ": the dump holds no leaves of it (it was not read)");
    }
    testedIndex = cpu;
    SetTestedProcessor(&recorded.Processor(cpu));
    replayedMachine = &recorded;
  } else if (commandLine.cpu >= 0) {
    RunOn(commandLine.cpu);
  }

  if (commandLine.mode == Mode::kRecord) return Record(commandLine);

  // With the dump on standard input the dialog reads its keys from the
  // terminal itself, as pagers do.
  const bool interactive = isatty(STDOUT_FILENO) && (dumpOnStandardInput || isatty(STDIN_FILENO));
  Mode mode = commandLine.mode;
  if (mode == Mode::kDialog && !interactive) mode = Mode::kPrint;
  if (mode == Mode::kDialog || mode == Mode::kWindow) ShowDialog(mode == Mode::kWindow);
  WriteReport(mode, commandLine);
  return 0;
}
