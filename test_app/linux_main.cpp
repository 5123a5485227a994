#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend.h"
#include "dump_reader.h"
#include "print_backend.h"
#include "terminal_backend.h"
#include "test_dialog.h"
#include "test_run.h"

namespace {

// Set once, before the dialog starts, when a dump is replayed.
RecordedProcessor* replayedProcessor;

constexpr const char kProgram[] = "test_cpuid";

void PrintUsage(FILE* out) {
  std::fprintf(out,
               "Usage: %s [--print] [--replay FILE]\n"
               "Tests the processor identification library on this processor.\n"
               "\n"
               "In a terminal the test dialog opens; otherwise, or with --print, the\n"
               "test runs once and its results are written as text.\n"
               "\n"
               "  --print        write the results instead of opening the dialog\n"
               "  --replay FILE  test the processor recorded in a CPUID dump\n"
               "  --help         show this help and exit\n"
               "  --version      show the version and exit\n",
               kProgram);
}

// The results are only as good as their last write: a full disk or a closed
// pipe must not end in exit code 0.
void CloseStandardOutput() {
  const bool failedBefore = std::ferror(stdout) != 0;
  errno = 0;
  const bool failedToClose = std::fclose(stdout) != 0;
  if (failedBefore || failedToClose) {
    std::fprintf(stderr, "%s: cannot write the results: %s\n", kProgram,
                 failedToClose && errno != 0 ? std::strerror(errno) : "write error");
    std::_Exit(1);
  }
}

[[noreturn]] void UsageError(const char* problem, const char* argument) {
  std::fprintf(stderr, "%s: %s '%s'\n", kProgram, problem, argument);
  PrintUsage(stderr);
  std::exit(2);
}

}  // namespace

Processor& TestedProcessor() {
  if (replayedProcessor != nullptr) return *replayedProcessor;
  return HardwareProcessor();
}

int main(int argc, char** argv) {
  std::atexit(CloseStandardOutput);
  bool printMode = !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO);
  const char* replayFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0) {
      PrintUsage(stdout);
      return 0;
    } else if (std::strcmp(argument, "--version") == 0) {
      std::printf("%s %s\n", kProgram, CPUID_LIBRARY_VERSION);
      return 0;
    } else if (std::strcmp(argument, "--print") == 0) {
      printMode = true;
    } else if (std::strcmp(argument, "--replay") == 0) {
      if (i + 1 == argc) UsageError("missing file after", argument);
      replayFile = argv[++i];
    } else {
      UsageError("unknown option", argument);
    }
  }

  // Held until the process ends, as the dialog may use them to the last.
  static RecordedProcessor recorded;
  static win32_layer::PrintBackend printBackend(stdout);
  static win32_layer::TerminalBackend terminalBackend;

  if (replayFile != nullptr) {
    std::string error;
    if (!LoadDump(replayFile, &recorded, &error)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, replayFile, error.c_str());
      return 2;
    }
    replayedProcessor = &recorded;
  }
  if (printMode) {
    win32_layer::SetBackend(&printBackend);
  } else {
    // The terminal's character set decides how the icon can be drawn.
    std::setlocale(LC_ALL, "");
    win32_layer::SetBackend(&terminalBackend);
  }
  RunTestDialog();
}
