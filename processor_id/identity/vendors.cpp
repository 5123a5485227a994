// SPDX-License-Identifier: MIT
#include "identity/vendors.h"

#include <cpuid_library/snapshot_record.h>

#include "record/register_bytes.h"

namespace cpuidlib {

namespace {

struct VendorText {
  char text[13];
  uint32_t vendor;
};

constexpr VendorText kVendorTexts[] = {
    {"GenuineIntel", CPUIDLIB_VENDOR_INTEL},     {"AuthenticAMD", CPUIDLIB_VENDOR_AMD},
    {"AMDisbetter!", CPUIDLIB_VENDOR_AMD},  // early K5 samples
    {"HygonGenuine", CPUIDLIB_VENDOR_HYGON},     {"CentaurHauls", CPUIDLIB_VENDOR_CENTAUR},
    {"  Shanghai  ", CPUIDLIB_VENDOR_ZHAOXIN},   {"CyrixInstead", CPUIDLIB_VENDOR_CYRIX},
    {"GenuineTMx86", CPUIDLIB_VENDOR_TRANSMETA}, {"TransmetaCPU", CPUIDLIB_VENDOR_TRANSMETA},
    {"Geode by NSC", CPUIDLIB_VENDOR_NSC},       {"NexGenDriven", CPUIDLIB_VENDOR_NEXGEN},
    {"RiseRiseRise", CPUIDLIB_VENDOR_RISE},      {"SiS SiS SiS ", CPUIDLIB_VENDOR_SIS},
    {"UMC UMC UMC ", CPUIDLIB_VENDOR_UMC},       {"Vortex86 SoC", CPUIDLIB_VENDOR_VORTEX},
    {"Genuine  RDC", CPUIDLIB_VENDOR_RDC},
};

}  // namespace

uint32_t VendorFromText(const char* text) {
  for (const VendorText& known : kVendorTexts) {
    if (SameBytes(known.text, text, 12)) return known.vendor;
  }
  return CPUIDLIB_VENDOR_UNKNOWN;
}

}  // namespace cpuidlib
