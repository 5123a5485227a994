// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include <cpuid_library/snapshot.h>

// Writes every feature the processor has, one a line in the feature table's
// order: its name, padded to 20 columns, and whether a program may use it.
void WriteFeatureListing(FILE* output, const cpuidlib::Snapshot& snapshot);
