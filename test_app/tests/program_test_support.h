// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_folder.h"

// Runs the Linux program as a script would, in a folder of its own.
struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// jq, the JSON parser the tests read the program's JSON back with: in CI
// its absence is a failure, elsewhere the test is skipped.
inline bool HaveJq() {
  if (std::system("command -v jq >/dev/null") == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "jq is missing";
  return false;
}

class ProgramTest : public TempFolderTest {
 protected:
  // Runs the program as a script would: no terminal on either side. The shell
  // text before and after the program can feed it or take its output away.
  Result Run(const std::string& arguments, const std::string& before = "",
             const std::string& output = "") {
    const std::string out = PathOf("stdout"), err = PathOf("stderr");
    const std::string command = before + "'" + TEST_CPUID_PROGRAM + "' " + arguments +
                                (before.empty() ? " </dev/null" : "") + " 2>'" + err + "' " +
                                (output.empty() ? ">'" + out + "'" : output);
    const int status = std::system(command.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  std::string Dump(const char* name) {
    return std::string("'") + CPUID_DUMP_DIR + "/" + name + "'";
  }

  // The write end of a pipe whose reader is gone before the program starts.
  static int ReaderGonePipe() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
    close(ends[0]);
    return ends[1];
  }
};
