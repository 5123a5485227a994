// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

// What a run of the program does: one of these, chosen by one option.
enum class Mode {
  kDialog,  // no mode option: the dialog in a terminal, else print mode
  kWindow,
  kPrint,
  kJson,
  kFeatures,
  kCaches,
  kTopology,
  kSummary,
  kRecord,
};

struct CommandLine {
  Mode mode = Mode::kDialog;
  bool help = false;
  bool version = false;
  const char* replay = nullptr;  // "-" is standard input
  int cpu = -1;                  // the logical processor asked for, -1 for none
  const char* record = nullptr;  // with Mode::kRecord: the file, "-" standard output
};

// Reads the options as GNU programs do (getopt_long). On a usage error,
// two modes among them, returns false with a one-line message that names
// the offending arguments, escaped, and points to --help.
bool ParseCommandLine(int argc, char** argv, CommandLine* commandLine, std::string* error);

void PrintHelp(FILE* output);
