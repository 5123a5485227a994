// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <cpuid_library/recorded_machine.h>

// The machine as a dump in cpuid -r's format: a "CPU N:" section of every
// leaf and sub-leaf for each logical processor (empty for one the program
// cannot run on), then, after the last, what the sections cannot hold for
// cpuid -f, XCR0.
// From this machine, or from a recorded one (a dump recorded again).
std::string RecordMachine(cpuidlib::RecordedMachine* recorded);

// One logical processor as the section "CPU cpu:" of such a dump, and XCR0.
std::string RecordProcessor(size_t cpu, cpuidlib::Processor& processor);

// Writes the text to path ("-" for standard output, whose failure is told
// when it is closed) the safe way: a new
// file in the same folder, renamed over path once whole, so that a link at
// path is replaced, not followed, and an error leaves no partial file; a
// device or pipe already at path is written as it is. False, with the
// reason, when it cannot.
bool WriteRecording(const std::string& path, const std::string& text, std::string* why);
