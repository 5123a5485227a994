// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <getopt.h>

#include <cstring>

#include <text_escape/escape_text.h>

namespace {

// The options that choose the mode, by their long and short names.
struct ModeOption {
  const char* name;
  char letter;
  Mode mode;
};

constexpr ModeOption kModeOptions[] = {
    {"print", 'p', Mode::kPrint},       {"json", 'j', Mode::kJson},
    {"features", 'f', Mode::kFeatures}, {"caches", 'C', Mode::kCaches},
    {"topology", 't', Mode::kTopology}, {"summary", 's', Mode::kSummary},
    {"window", 'w', Mode::kWindow},
};
constexpr size_t kModeCount = sizeof kModeOptions / sizeof kModeOptions[0];

// The options that only set a flag.
struct FlagOption {
  const char* name;
  char letter;
  bool CommandLine::*flag;
};

constexpr FlagOption kFlagOptions[] = {{"help", 'h', &CommandLine::help},
                                       {"version", 'V', &CommandLine::version}};
constexpr size_t kFlagCount = sizeof kFlagOptions / sizeof kFlagOptions[0];

// The options that carry a value, what the help calls it, and the mode it
// chooses (kDialog for none).
struct ValueOption {
  const char* name;
  char letter;
  const char* value;
  Mode mode;
};

constexpr ValueOption kValueOptions[] = {{"replay", 'r', "FILE", Mode::kDialog},
                                         {"cpu", 'c', "N", Mode::kDialog},
                                         {"record", 'R', "FILE", Mode::kRecord}};
constexpr size_t kValueCount = sizeof kValueOptions / sizeof kValueOptions[0];

// getopt_long's table: the modes, the flags, the options with values, and
// the end mark.
struct Options {
  option list[kModeCount + kFlagCount + kValueCount + 1];
  constexpr Options() : list{} {
    size_t i = 0;
    for (const ModeOption& mode : kModeOptions) {
      list[i++] = {mode.name, no_argument, nullptr, mode.letter};
    }
    for (const FlagOption& flag : kFlagOptions) {
      list[i++] = {flag.name, no_argument, nullptr, flag.letter};
    }
    for (const ValueOption& value : kValueOptions) {
      list[i++] = {value.name, required_argument, nullptr, value.letter};
    }
    list[i] = {nullptr, 0, nullptr, 0};
  }
};
constexpr Options kOptions;

// getopt_long's letters. '+': no operands are taken, so the first one ends
// the options and is refused; ':': a missing value is told apart from an
// unknown option.
struct ShortOptions {
  char letters[2 + 2 * kValueCount + kModeCount + kFlagCount + 1];
  constexpr ShortOptions() : letters{'+', ':'} {
    size_t i = 2;
    for (const ValueOption& value : kValueOptions) {
      letters[i++] = value.letter;
      letters[i++] = ':';
    }
    for (const ModeOption& mode : kModeOptions) letters[i++] = mode.letter;
    for (const FlagOption& flag : kFlagOptions) letters[i++] = flag.letter;
    letters[i] = '\0';
  }
};
constexpr ShortOptions kShortOptions;

const ValueOption* ValueOptionOf(int letter) {
  for (const ValueOption& value : kValueOptions) {
    if (value.letter == letter) return &value;
  }
  return nullptr;
}

// The long option that chooses the mode.
std::string OptionOf(Mode mode) {
  for (const ModeOption& option : kModeOptions) {
    if (option.mode == mode) return std::string("--") + option.name;
  }
  for (const ValueOption& option : kValueOptions) {
    if (option.mode == mode) return std::string("--") + option.name;
  }
  return "";
}

// A logical processor's number: decimal digits alone, below 2^20.
bool ReadCpuNumber(const char* text, int* cpu) {
  int number = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || number >= (1 << 20) / 10) return false;
    number = number * 10 + (*c - '0');
  }
  if (*text == '\0') return false;
  *cpu = number;
  return true;
}

std::string Problem(const std::string& what, const std::string& argument,
                    const std::string& after = "") {
  return what + " '" + text_escape::EscapeText(argument) + "'" + after +
         "; see 'test_cpuid --help'";
}

// The long options that an abbreviation (up to any '=') could stand for,
// as " (--replay, --record)"; empty unless there are two or more.
std::string Candidates(const char* argument) {
  const std::string typed(argument + 2, std::strcspn(argument + 2, "="));
  if (typed.empty()) return "";
  std::string names;
  int count = 0;
  for (const option* known = kOptions.list; known->name != nullptr; ++known) {
    if (std::strncmp(known->name, typed.c_str(), typed.size()) != 0) continue;
    names += std::string(count++ == 0 ? "" : ", ") + "--" + known->name;
  }
  return count >= 2 ? " (" + names + ")" : "";
}

// Sets what a flag option asks for; false for anything else.
bool TakeFlag(int letter, CommandLine* commandLine) {
  for (const FlagOption& flag : kFlagOptions) {
    if (flag.letter == letter) {
      commandLine->*flag.flag = true;
      return true;
    }
  }
  return false;
}

// One run does one thing: a second mode is refused, as lscpu refuses its
// mutually exclusive options. The same mode again is no conflict.
bool ChooseMode(Mode mode, CommandLine* commandLine, std::string* error) {
  if (commandLine->mode != Mode::kDialog && commandLine->mode != mode) {
    *error = "mutually exclusive options '" + OptionOf(commandLine->mode) + "' and '" +
             OptionOf(mode) + "'; see 'test_cpuid --help'";
    return false;
  }
  commandLine->mode = mode;
  return true;
}

// The mode a mode option chooses; kDialog for any other letter.
Mode ModeOf(int letter) {
  for (const ModeOption& mode : kModeOptions) {
    if (mode.letter == letter) return mode.mode;
  }
  const ValueOption* value = ValueOptionOf(letter);
  return value != nullptr ? value->mode : Mode::kDialog;
}

// Why getopt_long refused the option it just read, which started at
// argv[scanning].
std::string Refusal(int option, char** argv, int scanning) {
  // A short option inside a cluster such as -pq leaves optind where it was.
  const bool inCluster = optind == scanning;
  const char* argument = argv[inCluster ? scanning : optind - 1];
  const bool isLong = !inCluster && std::strncmp(argument, "--", 2) == 0;
  const std::string refused = isLong ? argument : std::string{'-', static_cast<char>(optopt)};
  // "--" would read as the end of the options: the character and its
  // cluster are named instead.
  if (!isLong && optopt == '-') return Problem("unknown option '-' in", argument);
  if (option == ':') {
    const ValueOption* value = ValueOptionOf(optopt);
    return Problem(std::string("missing ") + (value != nullptr ? value->value : "value") + " after",
                   refused);
  }
  if (isLong && optopt != 0) return Problem("no value allowed in", refused);
  const std::string candidates = isLong ? Candidates(argument) : "";
  if (!candidates.empty()) return Problem("ambiguous option", refused, candidates);
  return Problem("unknown option", refused);
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CommandLine* commandLine, std::string* error) {
  opterr = 0;
  optind = 0;
  for (;;) {
    const int scanning = optind == 0 ? 1 : optind;
    const int option = getopt_long(argc, argv, kShortOptions.letters, kOptions.list, nullptr);
    if (option == -1) break;
    if (TakeFlag(option, commandLine)) continue;
    const ValueOption* value = ValueOptionOf(option);
    const Mode mode = ModeOf(option);
    if (value == nullptr && mode == Mode::kDialog) {
      *error = Refusal(option, argv, scanning);
      return false;
    }
    if (value != nullptr && *optarg == '\0') {
      *error =
          Problem(std::string("empty ") + value->value + " for", std::string("--") + value->name);
      return false;
    }
    if (option == 'c' && !ReadCpuNumber(optarg, &commandLine->cpu)) {
      *error = Problem("not a logical processor's number (0, 1, ...)", optarg);
      return false;
    }
    if (mode != Mode::kDialog && !ChooseMode(mode, commandLine, error)) return false;
    if (option == 'r') commandLine->replay = optarg;
    if (option == 'R') commandLine->record = optarg;
  }
  if (optind < argc) {
    *error = Problem("unexpected argument", argv[optind]);
    return false;
  }
  return true;
}

void PrintHelp(FILE* output) {
  std::fputs(
      "Usage: test_cpuid [OPTION]...\n"
      "Tests the processor identification library: whether the processor has CPUID,\n"
      "its vendor, its name and six extensions (SSE4.2, SSE4.1, SSE3, SSE2, SSE, MMX).\n"
      "\n"
      "A run does one thing, its mode: --print, --json, --features, --caches,\n"
      "--topology, --summary, --window or --record, each the only one given; two\n"
      "modes together are a usage error. Without any, the test dialog opens in the\n"
      "terminal when standard output is one; otherwise \"Test\" is pressed once and\n"
      "the nine rows are written as text, as with --print. The caches, the topology,\n"
      "the summary and JSON read every logical processor, of the dump or of this\n"
      "machine.\n"
      "\n"
      "  -p, --print        write the results as text instead of opening the dialog\n"
      "  -j, --json         write the results as one JSON object, with the signature,\n"
      "                     the hypervisor, the x86-64 levels, every feature flag,\n"
      "                     the microarchitecture, codename and compiler target,\n"
      "                     address sizes, frequencies, TLBs, SGX, SEV, TDX, RDT,\n"
      "                     Processor Trace and each core type\n"
      "  -f, --features     list every feature the processor has, one a line, and\n"
      "                     whether the OS lets a program use it\n"
      "  -C, --caches       list the processor's caches as lscpu -C does\n"
      "  -t, --topology     list the machine's packages, cores and threads, and each\n"
      "                     logical processor, as lscpu -e does, with its\n"
      "                     microarchitecture\n"
      "  -s, --summary      one page of it all, laid out as lscpu's: vendor, name,\n"
      "                     signature, microarchitecture, address sizes, x86-64\n"
      "                     levels, sockets, cores, threads and core types, flags,\n"
      "                     hypervisor, frequencies (TSC, crystal, base, maximum,\n"
      "                     bus, invariance), caches with their instances, TLBs,\n"
      "                     SGX, memory encryption, TDX, RDT and Processor Trace\n"
      "  -w, --window       open the dialog as a desktop window, not in the terminal\n"
      "  -r, --replay=FILE  test the processor recorded in a CPUID dump instead of\n"
      "                     this one; FILE - is standard input\n"
      "  -c, --cpu=N        test logical processor N (0, 1, ...) of the dump, or of\n"
      "                     this machine, instead of the first (every mode)\n"
      "  -R, --record=FILE  write every leaf and sub-leaf of each logical processor\n"
      "                     of this machine (or of the dump), or with --cpu of that\n"
      "                     one alone, to FILE as a dump in cpuid -r's format, and\n"
      "                     XCR0; FILE - is standard output\n"
      "  -h, --help         show this help and exit\n"
      "  -V, --version      show the version and exit\n"
      "\n"
      "Dumps that --replay reads, in any mix; the first line for a leaf and\n"
      "sub-leaf wins, other lines are skipped, a missing leaf reads as zeros. A\n"
      "dump holds one or more logical processors: AIDA64's blocks \"------[ CPUID\n"
      "Registers / Logical CPU #N ]------\" (\"------[ Logical CPU #N ]------\" in\n"
      "older reports), libcpuid's \"___ Logical CPU #N ___\", cpuid -r's \"CPU N:\"\n"
      "sections, or leaf 0 coming again:\n"
      "  AIDA64 reports     CPUID 80000002: 20444D41-35342D45-50412030-69772055 [SL 00]\n"
      "                     (the colon is optional; blanks may separate the registers)\n"
      "  libcpuid raw dumps ext_cpuid[2]=20444d41 35342d45 50412030 69772055\n"
      "                     (also basic_cpuid[N], intel_fn4[N], intel_fn11[N],\n"
      "                     intel_fn12h[N], intel_fn14h[N], amd_fn8000001dh[N],\n"
      "                     amd_fn80000026h[N], via_cpuid[N])\n"
      "  cpuid -r           0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ...\n"
      "  XCR0, in any dump  0x58435230 0x00: eax=0x000002e7 ... edx=0x00000000, as\n"
      "                     --record writes it, or xcr0=0x00000000000002e7 (without\n"
      "                     it, what the OS lets a program use is unknown)\n"
      "\n"
      "In the text rows printable ASCII stands as it is, a backslash is written \\\\\n"
      "and any other byte \\xHH. In JSON strings \" and \\ are escaped with a\n"
      "backslash and any byte that is not printable ASCII is written \\u00XX.\n"
      "\n"
      "Exit status:\n"
      "  0    the dialog was closed, or the results were written\n"
      "  1    the results or the recording could not be written\n"
      "  2    a wrong option, two modes, or a dump that cannot be read\n"
      "  255  the dialog cannot be created (for example, an unusable terminal, or\n"
      "       no display for the window)\n",
      output);
}
