// SPDX-License-Identifier: MIT
#include "identity/identity_table.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kIntel = CPUIDLIB_VENDOR_INTEL;
constexpr uint32_t kAmd = CPUIDLIB_VENDOR_AMD;
constexpr uint32_t kHygon = CPUIDLIB_VENDOR_HYGON;
constexpr uint32_t kCentaur = CPUIDLIB_VENDOR_CENTAUR;
// Zhaoxin's processors answer either vendor text.
constexpr uint32_t kZhaoxin = CPUIDLIB_VENDOR_CENTAUR | CPUIDLIB_VENDOR_ZHAOXIN;
constexpr uint32_t kCyrix = CPUIDLIB_VENDOR_CYRIX;
constexpr uint32_t kNsc = CPUIDLIB_VENDOR_NSC;
constexpr uint32_t kP = CPUIDLIB_CORE_PERFORMANCE;
constexpr uint32_t kE = CPUIDLIB_CORE_EFFICIENT;

struct Names {
  const char* microarchitecture;
  const char* codename;
  const char* compilerTarget;
};

constexpr Range M(uint32_t model) { return Range{model, model}; }
constexpr Range M(uint32_t first, uint32_t last) { return Range{first, last}; }

constexpr IdentityRow Row(uint32_t vendors, uint32_t family, Range models, Names names) {
  IdentityRow row{};
  row.key.vendors = vendors;
  row.key.family = Range{family, family};
  row.key.model = models;
  row.key.stepping = kAnyValue;
  row.microarchitecture = names.microarchitecture;
  row.codename = names.codename;
  row.compilerTarget = names.compilerTarget;
  return row;
}

constexpr IdentityRow Steppings(IdentityRow row, uint32_t first, uint32_t last) {
  row.key.stepping = Range{first, last};
  return row;
}

constexpr IdentityRow Brand(IdentityRow row, const char* brand) {
  row.key.brand = brand;
  return row;
}

constexpr IdentityRow Cores(IdentityRow row, uint32_t first, uint32_t last) {
  row.key.cores = Range{first, last};
  return row;
}

constexpr IdentityRow L2(IdentityRow row, uint32_t firstKilobytes, uint32_t lastKilobytes) {
  row.key.l2Kilobytes = Range{firstKilobytes, lastKilobytes};
  return row;
}

constexpr IdentityRow OfCoreType(IdentityRow row, uint32_t coreType) {
  row.key.coreType = coreType;
  return row;
}

}  // namespace

// Models from Intel's SDM volume 4, table 2-1, and Linux's
// arch/x86/include/asm/intel-family.h; AMD's from the titles of its
// Processor Programming References and Revision Guides per family.
constexpr IdentityRow kIdentityRows[] = {
    // Intel
    Row(kIntel, 4, M(0, 9), {"i486", nullptr, "i486"}),
    Row(kIntel, 5, M(1), {"P5", "P5", "pentium"}),
    Row(kIntel, 5, M(2), {"P5", "P54C", "pentium"}),
    Row(kIntel, 5, M(3), {"P5", "P24T", "pentium"}),
    Row(kIntel, 5, M(4), {"P5", "P55C", "pentium-mmx"}),
    Row(kIntel, 5, M(7), {"P5", "P54CS", "pentium"}),
    Row(kIntel, 5, M(8), {"P5", "Tillamook", "pentium-mmx"}),
    // Quark X1000: Intel names the core Lakemont, the SoC Clanton.
    Row(kIntel, 5, M(9), {"Lakemont", "Clanton", "lakemont"}),
    Row(kIntel, 6, M(1), {"P6", nullptr, "pentiumpro"}),
    Row(kIntel, 6, M(3), {"P6", "Klamath", "pentium2"}),
    Row(kIntel, 6, M(5), {"P6", "Deschutes", "pentium2"}),
    Row(kIntel, 6, M(6), {"P6", "Mendocino", "pentium2"}),
    Row(kIntel, 6, M(7), {"P6", "Katmai", "pentium3"}),
    Row(kIntel, 6, M(8), {"P6", "Coppermine", "pentium3"}),
    Row(kIntel, 6, M(0xA), {"P6", "Cascades", "pentium3"}),
    Row(kIntel, 6, M(0xB), {"P6", "Tualatin", "pentium3"}),
    Row(kIntel, 6, M(9), {"Pentium M", "Banias", "pentium-m"}),
    Row(kIntel, 6, M(0xD), {"Pentium M", "Dothan", "pentium-m"}),
    Row(kIntel, 6, M(0x15), {"Pentium M", "Tolapai", "pentium-m"}),
    // Core Solo and Core Duo: Pentium M's core with SSE3, as Prescott's
    // instruction set.
    Row(kIntel, 6, M(0xE), {"Pentium M", "Yonah", "prescott"}),
    Row(kIntel, 6, M(0xF), {"Core", nullptr, "core2"}),
    Row(kIntel, 6, M(0x16), {"Core", nullptr, "core2"}),
    Row(kIntel, 6, M(0x17), {"Penryn", nullptr, "core2"}),
    Row(kIntel, 6, M(0x1D), {"Penryn", "Dunnington", "core2"}),
    Row(kIntel, 6, M(0x1A), {"Nehalem", "Bloomfield", "nehalem"}),
    Brand(Row(kIntel, 6, M(0x1A), {"Nehalem", "Gainestown", "nehalem"}), "Xeon"),
    Row(kIntel, 6, M(0x1E), {"Nehalem", nullptr, "nehalem"}),
    Row(kIntel, 6, M(0x1F), {"Nehalem", nullptr, "nehalem"}),
    Row(kIntel, 6, M(0x2E), {"Nehalem", "Beckton", "nehalem"}),
    Row(kIntel, 6, M(0x25), {"Westmere", nullptr, "westmere"}),
    Row(kIntel, 6, M(0x2C), {"Westmere", "Gulftown", "westmere"}),
    Brand(Row(kIntel, 6, M(0x2C), {"Westmere", "Westmere-EP", "westmere"}), "Xeon"),
    Row(kIntel, 6, M(0x2F), {"Westmere", "Westmere-EX", "westmere"}),
    Row(kIntel, 6, M(0x2A), {"Sandy Bridge", "Sandy Bridge", "sandybridge"}),
    Row(kIntel, 6, M(0x2D), {"Sandy Bridge", "Sandy Bridge-E", "sandybridge"}),
    Brand(Row(kIntel, 6, M(0x2D), {"Sandy Bridge", "Sandy Bridge-EP", "sandybridge"}), "Xeon"),
    Row(kIntel, 6, M(0x3A), {"Ivy Bridge", "Ivy Bridge", "ivybridge"}),
    Row(kIntel, 6, M(0x3E), {"Ivy Bridge", "Ivy Bridge-E", "ivybridge"}),
    Brand(Row(kIntel, 6, M(0x3E), {"Ivy Bridge", "Ivy Bridge-EP", "ivybridge"}), "Xeon"),
    Row(kIntel, 6, M(0x3C), {"Haswell", "Haswell", "haswell"}),
    Row(kIntel, 6, M(0x45), {"Haswell", "Haswell", "haswell"}),
    Row(kIntel, 6, M(0x46), {"Haswell", "Crystal Well", "haswell"}),
    Row(kIntel, 6, M(0x3F), {"Haswell", "Haswell-E", "haswell"}),
    Brand(Row(kIntel, 6, M(0x3F), {"Haswell", "Haswell-EP", "haswell"}), "Xeon"),
    Row(kIntel, 6, M(0x3D), {"Broadwell", "Broadwell", "broadwell"}),
    Row(kIntel, 6, M(0x47), {"Broadwell", "Broadwell", "broadwell"}),
    Row(kIntel, 6, M(0x4F), {"Broadwell", "Broadwell-E", "broadwell"}),
    Brand(Row(kIntel, 6, M(0x4F), {"Broadwell", "Broadwell-EP", "broadwell"}), "Xeon"),
    Row(kIntel, 6, M(0x56), {"Broadwell", "Broadwell-DE", "broadwell"}),
    Row(kIntel, 6, M(0x4E), {"Skylake", "Skylake", "skylake"}),
    Row(kIntel, 6, M(0x5E), {"Skylake", "Skylake", "skylake"}),
    // Model 0x55: Skylake-SP to stepping 4, Cascade Lake 5 to 7, Cooper
    // Lake 10 and 11 (Linux's intel-family.h); the brand tells the
    // workstation and desktop parts of the same dies.
    Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Skylake-SP", "skylake-avx512"}), 0, 4),
    Brand(Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Skylake-X", "skylake-avx512"}), 0, 4),
          "Core(TM)"),
    Brand(Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Skylake-W", "skylake-avx512"}), 0, 4),
          "W-21"),
    Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Cascade Lake", "cascadelake"}), 5, 7),
    Brand(Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Cascade Lake-X", "cascadelake"}), 5, 7),
          "Core(TM)"),
    Brand(Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Cascade Lake-W", "cascadelake"}), 5, 7),
          "W-3"),
    Brand(Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Cascade Lake-W", "cascadelake"}), 5, 7),
          "W-22"),
    Steppings(Row(kIntel, 6, M(0x55), {"Skylake", "Cooper Lake", "cooperlake"}), 10, 11),
    // Model 0x8E: Kaby Lake and Amber Lake at stepping 9, Kaby Lake R and
    // Coffee Lake-U at 10, Whiskey Lake at 11 and 12, Comet Lake-U at 12.
    // The model numbers tell them apart: Amber Lake's end in 00Y, Coffee
    // Lake-U's in 9U, Comet Lake-U's in 0U (i5-10210U), Amber Lake's
    // tenth generation in 0Y.
    Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Kaby Lake", "skylake"}), 0, 9),
    Brand(Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Amber Lake", "skylake"}), 9, 9), "00Y"),
    Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Kaby Lake R", "skylake"}), 10, 10),
    Brand(Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Coffee Lake", "skylake"}), 10, 10), "9U"),
    Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Whiskey Lake", "skylake"}), 11, 12),
    Brand(Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Comet Lake", "skylake"}), 12, 12), "0U"),
    Brand(Steppings(Row(kIntel, 6, M(0x8E), {"Skylake", "Amber Lake", "skylake"}), 12, 12), "0Y"),
    // Model 0x9E: Kaby Lake at stepping 9, with Kaby Lake-G (i7-8705G, the
    // only eighth generation there) and Kaby Lake-X (i7-7740X, i5-7640X);
    // Coffee Lake from 10 on.
    Steppings(Row(kIntel, 6, M(0x9E), {"Skylake", "Kaby Lake", "skylake"}), 0, 9),
    Brand(Steppings(Row(kIntel, 6, M(0x9E), {"Skylake", "Kaby Lake-G", "skylake"}), 9, 9), "-8"),
    Brand(Steppings(Row(kIntel, 6, M(0x9E), {"Skylake", "Kaby Lake-X", "skylake"}), 9, 9), "40X"),
    Steppings(Row(kIntel, 6, M(0x9E), {"Skylake", "Coffee Lake", "skylake"}), 10, 15),
    Row(kIntel, 6, M(0xA5), {"Skylake", "Comet Lake", "skylake"}),
    Row(kIntel, 6, M(0xA6), {"Skylake", "Comet Lake", "skylake"}),
    Row(kIntel, 6, M(0x66), {"Palm Cove", "Cannon Lake", "cannonlake"}),
    Row(kIntel, 6, M(0x6A), {"Sunny Cove", "Ice Lake-SP", "icelake-server"}),
    Row(kIntel, 6, M(0x6C), {"Sunny Cove", "Ice Lake-D", "icelake-server"}),
    Row(kIntel, 6, M(0x7D), {"Sunny Cove", "Ice Lake", "icelake-client"}),
    Row(kIntel, 6, M(0x7E), {"Sunny Cove", "Ice Lake", "icelake-client"}),
    Row(kIntel, 6, M(0x9D), {"Sunny Cove", "Spring Hill", "icelake-client"}),
    Row(kIntel, 6, M(0x8C), {"Willow Cove", "Tiger Lake", "tigerlake"}),
    Row(kIntel, 6, M(0x8D), {"Willow Cove", "Tiger Lake", "tigerlake"}),
    Row(kIntel, 6, M(0xA7), {"Cypress Cove", "Rocket Lake", "rocketlake"}),
    Row(kIntel, 6, M(0x8F), {"Golden Cove", "Sapphire Rapids", "sapphirerapids"}),
    Row(kIntel, 6, M(0xCF), {"Raptor Cove", "Emerald Rapids", "emeraldrapids"}),
    Row(kIntel, 6, M(0xAD), {"Redwood Cove", "Granite Rapids", "graniterapids"}),
    Row(kIntel, 6, M(0xAE), {"Redwood Cove", "Granite Rapids-D", "graniterapids-d"}),
    // Hybrid processors: leaf 0x1A names each logical processor's core
    // type; where it does not, the core is not known.
    Row(kIntel, 6, M(0x8A), {nullptr, "Lakefield", "tremont"}),
    OfCoreType(Row(kIntel, 6, M(0x8A), {"Sunny Cove", "Lakefield", "tremont"}), kP),
    OfCoreType(Row(kIntel, 6, M(0x8A), {"Tremont", "Lakefield", "tremont"}), kE),
    Row(kIntel, 6, M(0x97), {nullptr, "Alder Lake", "alderlake"}),
    OfCoreType(Row(kIntel, 6, M(0x97), {"Golden Cove", "Alder Lake", "alderlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0x97), {"Gracemont", "Alder Lake", "alderlake"}), kE),
    Row(kIntel, 6, M(0x9A), {nullptr, "Alder Lake", "alderlake"}),
    OfCoreType(Row(kIntel, 6, M(0x9A), {"Golden Cove", "Alder Lake", "alderlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0x9A), {"Gracemont", "Alder Lake", "alderlake"}), kE),
    Row(kIntel, 6, M(0xB7), {nullptr, "Raptor Lake", "raptorlake"}),
    OfCoreType(Row(kIntel, 6, M(0xB7), {"Raptor Cove", "Raptor Lake", "raptorlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xB7), {"Gracemont", "Raptor Lake", "raptorlake"}), kE),
    Row(kIntel, 6, M(0xBA), {nullptr, "Raptor Lake", "raptorlake"}),
    OfCoreType(Row(kIntel, 6, M(0xBA), {"Raptor Cove", "Raptor Lake", "raptorlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xBA), {"Gracemont", "Raptor Lake", "raptorlake"}), kE),
    Row(kIntel, 6, M(0xBF), {nullptr, "Raptor Lake", "raptorlake"}),
    OfCoreType(Row(kIntel, 6, M(0xBF), {"Raptor Cove", "Raptor Lake", "raptorlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xBF), {"Gracemont", "Raptor Lake", "raptorlake"}), kE),
    // Meteor Lake's low-power efficient cores, in its SoC tile, are
    // Crestmont cores too.
    Row(kIntel, 6, M(0xAA), {nullptr, "Meteor Lake", "meteorlake"}),
    OfCoreType(Row(kIntel, 6, M(0xAA), {"Redwood Cove", "Meteor Lake", "meteorlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xAA), {"Crestmont", "Meteor Lake", "meteorlake"}), kE),
    Row(kIntel, 6, M(0xAC), {nullptr, "Meteor Lake", "meteorlake"}),
    OfCoreType(Row(kIntel, 6, M(0xAC), {"Redwood Cove", "Meteor Lake", "meteorlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xAC), {"Crestmont", "Meteor Lake", "meteorlake"}), kE),
    Row(kIntel, 6, M(0xC5), {nullptr, "Arrow Lake", "arrowlake"}),
    OfCoreType(Row(kIntel, 6, M(0xC5), {"Lion Cove", "Arrow Lake", "arrowlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xC5), {"Skymont", "Arrow Lake", "arrowlake"}), kE),
    // Arrow Lake-U is Meteor Lake's design again; GCC's driver takes it for
    // arrowlake, whose line falls to alderlake where its extensions are not.
    Row(kIntel, 6, M(0xB5), {nullptr, "Arrow Lake", "arrowlake"}),
    OfCoreType(Row(kIntel, 6, M(0xB5), {"Redwood Cove", "Arrow Lake", "arrowlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xB5), {"Crestmont", "Arrow Lake", "arrowlake"}), kE),
    Row(kIntel, 6, M(0xC6), {nullptr, "Arrow Lake", "arrowlake-s"}),
    OfCoreType(Row(kIntel, 6, M(0xC6), {"Lion Cove", "Arrow Lake", "arrowlake-s"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xC6), {"Skymont", "Arrow Lake", "arrowlake-s"}), kE),
    Row(kIntel, 6, M(0xBD), {nullptr, "Lunar Lake", "lunarlake"}),
    OfCoreType(Row(kIntel, 6, M(0xBD), {"Lion Cove", "Lunar Lake", "lunarlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xBD), {"Skymont", "Lunar Lake", "lunarlake"}), kE),
    Row(kIntel, 6, M(0xCC), {nullptr, "Panther Lake", "pantherlake"}),
    OfCoreType(Row(kIntel, 6, M(0xCC), {"Cougar Cove", "Panther Lake", "pantherlake"}), kP),
    OfCoreType(Row(kIntel, 6, M(0xCC), {"Darkmont", "Panther Lake", "pantherlake"}), kE),
    // Alder Lake-N has efficient cores only, and no hybrid bit.
    Row(kIntel, 6, M(0xBE), {"Gracemont", "Alder Lake-N", "alderlake"}),
    Steppings(Row(kIntel, 6, M(0x1C), {"Bonnell", "Diamondville", "bonnell"}), 0, 9),
    Steppings(Row(kIntel, 6, M(0x1C), {"Bonnell", "Pineview", "bonnell"}), 10, 15),
    Row(kIntel, 6, M(0x26), {"Bonnell", "Lincroft", "bonnell"}),
    Row(kIntel, 6, M(0x27), {"Saltwell", "Penwell", "bonnell"}),
    Row(kIntel, 6, M(0x35), {"Saltwell", "Cloverview", "bonnell"}),
    Row(kIntel, 6, M(0x36), {"Saltwell", "Cedarview", "bonnell"}),
    Row(kIntel, 6, M(0x37), {"Silvermont", "Bay Trail", "silvermont"}),
    Row(kIntel, 6, M(0x4A), {"Silvermont", "Merrifield", "silvermont"}),
    Row(kIntel, 6, M(0x4D), {"Silvermont", "Avoton", "silvermont"}),
    Row(kIntel, 6, M(0x4C), {"Airmont", "Braswell", "silvermont"}),
    Brand(Row(kIntel, 6, M(0x4C), {"Airmont", "Cherry Trail", "silvermont"}), "Atom"),
    Row(kIntel, 6, M(0x5A), {"Airmont", "Moorefield", "silvermont"}),
    Row(kIntel, 6, M(0x75), {"Airmont", "Lightning Mountain", "silvermont"}),
    Row(kIntel, 6, M(0x5C), {"Goldmont", "Apollo Lake", "goldmont"}),
    Row(kIntel, 6, M(0x5F), {"Goldmont", "Denverton", "goldmont"}),
    Row(kIntel, 6, M(0x7A), {"Goldmont Plus", "Gemini Lake", "goldmont-plus"}),
    Row(kIntel, 6, M(0x86), {"Tremont", "Snow Ridge", "tremont"}),
    Row(kIntel, 6, M(0x96), {"Tremont", "Elkhart Lake", "tremont"}),
    Row(kIntel, 6, M(0x9C), {"Tremont", "Jasper Lake", "tremont"}),
    Row(kIntel, 6, M(0xAF), {"Crestmont", "Sierra Forest", "sierraforest"}),
    Row(kIntel, 6, M(0xB6), {"Crestmont", "Grand Ridge", "grandridge"}),
    Row(kIntel, 6, M(0xDD), {"Darkmont", "Clearwater Forest", "clearwaterforest"}),
    Row(kIntel, 6, M(0x57), {"Knights Landing", "Knights Landing", "knl"}),
    Row(kIntel, 6, M(0x85), {"Knights Mill", "Knights Mill", "knm"}),
    Row(kIntel, 15, M(0, 1), {"NetBurst", "Willamette", "pentium4"}),
    Row(kIntel, 15, M(2), {"NetBurst", "Northwood", "pentium4"}),
    Brand(Row(kIntel, 15, M(2), {"NetBurst", "Prestonia", "pentium4"}), "Xeon"),
    // Prescott with and without Intel 64: the target falls back to
    // prescott without long mode.
    Row(kIntel, 15, M(3), {"NetBurst", "Prescott", "nocona"}),
    Row(kIntel, 15, M(4), {"NetBurst", "Prescott", "nocona"}),
    Brand(Row(kIntel, 15, M(4), {"NetBurst", "Nocona", "nocona"}), "Xeon"),
    Brand(Row(kIntel, 15, M(4), {"NetBurst", "Smithfield", "nocona"}), "Pentium(R) D"),
    // Model 6: Cedar Mill has one core; Presler (Pentium D 900) and
    // Dempsey (Xeon 5000) two, as two dies in a package.
    Row(kIntel, 15, M(6), {"NetBurst", "Cedar Mill", "nocona"}),
    Cores(Row(kIntel, 15, M(6), {"NetBurst", "Presler", "nocona"}), 2, 2),
    Brand(Cores(Row(kIntel, 15, M(6), {"NetBurst", "Dempsey", "nocona"}), 2, 2), "Xeon"),

    // AMD
    Row(kAmd, 5, M(0), {"K5", "SSA/5", "pentium"}),
    Row(kAmd, 5, M(1, 3), {"K5", "5k86", "pentium"}),
    Row(kAmd, 5, M(6), {"K6", nullptr, "k6"}),
    Row(kAmd, 5, M(7), {"K6", "Little Foot", "k6"}),
    Row(kAmd, 5, M(8), {"K6", "Chomper", "k6-2"}),
    Row(kAmd, 5, M(9), {"K6", "Sharptooth", "k6-3"}),
    Row(kAmd, 5, M(0xD), {"K6", "Sharptooth", "k6-3"}),
    Row(kAmd, 5, M(0xA), {"Geode", "Geode LX", "geode"}),
    Row(kAmd, 6, M(1), {"K7", "Argon", "athlon"}),
    Row(kAmd, 6, M(2), {"K7", "Pluto", "athlon"}),
    Row(kAmd, 6, M(3), {"K7", "Spitfire", "athlon"}),
    Row(kAmd, 6, M(4), {"K7", "Thunderbird", "athlon-tbird"}),
    Row(kAmd, 6, M(6), {"K7", "Palomino", "athlon-xp"}),
    Row(kAmd, 6, M(7), {"K7", "Morgan", "athlon-xp"}),
    // Applebred is Thoroughbred with 64 KB of L2, Thorton Barton with
    // 256 KB.
    Row(kAmd, 6, M(8), {"K7", "Thoroughbred", "athlon-xp"}),
    L2(Row(kAmd, 6, M(8), {"K7", "Applebred", "athlon-xp"}), 64, 64),
    Row(kAmd, 6, M(0xA), {"K7", "Barton", "athlon-xp"}),
    L2(Row(kAmd, 6, M(0xA), {"K7", "Thorton", "athlon-xp"}), 256, 256),
    Row(kAmd, 15, M(0, 0x1F), {"K8", nullptr, "k8"}),
    Row(kAmd, 15, M(4), {"K8", "ClawHammer", "k8"}),
    Row(kAmd, 15, M(5), {"K8", "SledgeHammer", "k8"}),
    // From revision E on, SSE3.
    Row(kAmd, 15, M(0x20, 0xFF), {"K8", nullptr, "k8-sse3"}),
    Row(kAmd, 15, M(0x23), {"K8", "Toledo", "k8-sse3"}),
    Row(kAmd, 15, M(0x2B), {"K8", "Manchester", "k8-sse3"}),
    Row(kAmd, 15, M(0x43), {"K8", "Windsor", "k8-sse3"}),
    Row(kAmd, 15, M(0x6B), {"K8", "Brisbane", "k8-sse3"}),
    Row(kAmd, 0x10, M(2), {"K10", "Agena", "amdfam10"}),
    Brand(Row(kAmd, 0x10, M(2), {"K10", "Barcelona", "amdfam10"}), "Opteron"),
    Row(kAmd, 0x10, M(4), {"K10", "Deneb", "amdfam10"}),
    Brand(Row(kAmd, 0x10, M(4), {"K10", "Shanghai", "amdfam10"}), "Opteron"),
    Row(kAmd, 0x10, M(5), {"K10", "Propus", "amdfam10"}),
    Row(kAmd, 0x10, M(6), {"K10", "Regor", "amdfam10"}),
    Row(kAmd, 0x10, M(8), {"K10", "Istanbul", "amdfam10"}),
    Row(kAmd, 0x10, M(9), {"K10", "Magny-Cours", "amdfam10"}),
    Row(kAmd, 0x10, M(0xA), {"K10", "Thuban", "amdfam10"}),
    Row(kAmd, 0x12, M(1), {"K10", "Llano", "amdfam10"}),
    // The E-series is Zacate, the C-series Ontario (AMD's family 14h
    // Revision Guide, 47534).
    Row(kAmd, 0x14, M(1, 2), {"Bobcat", nullptr, "btver1"}),
    Brand(Row(kAmd, 0x14, M(1, 2), {"Bobcat", "Zacate", "btver1"}), "E-"),
    Brand(Row(kAmd, 0x14, M(1, 2), {"Bobcat", "Ontario", "btver1"}), "C-"),
    Row(kAmd, 0x15, M(0, 1), {"Bulldozer", nullptr, "bdver1"}),
    Brand(Row(kAmd, 0x15, M(0, 1), {"Bulldozer", "Zambezi", "bdver1"}), "FX(tm)-"),
    Brand(Row(kAmd, 0x15, M(0, 1), {"Bulldozer", "Interlagos", "bdver1"}),
          "Opteron(TM) Processor 62"),
    Row(kAmd, 0x15, M(2), {"Piledriver", "Vishera", "bdver2"}),
    Brand(Row(kAmd, 0x15, M(2), {"Piledriver", "Abu Dhabi", "bdver2"}), "Opteron"),
    Row(kAmd, 0x15, M(0x10), {"Piledriver", "Trinity", "bdver2"}),
    Row(kAmd, 0x15, M(0x13), {"Piledriver", "Richland", "bdver2"}),
    Row(kAmd, 0x15, M(0x30), {"Steamroller", "Kaveri", "bdver3"}),
    Row(kAmd, 0x15, M(0x38), {"Steamroller", "Godavari", "bdver3"}),
    Row(kAmd, 0x15, M(0x60), {"Excavator", "Carrizo", "bdver4"}),
    Row(kAmd, 0x15, M(0x65), {"Excavator", "Bristol Ridge", "bdver4"}),
    Row(kAmd, 0x15, M(0x70), {"Excavator", "Stoney Ridge", "bdver4"}),
    Row(kAmd, 0x16, M(0, 0xF), {"Jaguar", "Kabini", "btver2"}),
    Row(kAmd, 0x16, M(0x30, 0x3F), {"Puma", "Beema", "btver2"}),
    // Family 17h: one die, Zeppelin, in Ryzen, Threadripper and EPYC.
    Row(kAmd, 0x17, M(1), {"Zen", "Summit Ridge", "znver1"}),
    Brand(Row(kAmd, 0x17, M(1), {"Zen", "Naples", "znver1"}), "EPYC"),
    Brand(Row(kAmd, 0x17, M(1), {"Zen", "Whitehaven", "znver1"}), "Threadripper"),
    Row(kAmd, 0x17, M(8), {"Zen+", "Pinnacle Ridge", "znver1"}),
    Brand(Row(kAmd, 0x17, M(8), {"Zen+", "Colfax", "znver1"}), "Threadripper"),
    Row(kAmd, 0x17, M(0x11), {"Zen", "Raven Ridge", "znver1"}),
    Row(kAmd, 0x17, M(0x18), {"Zen+", "Picasso", "znver1"}),
    Row(kAmd, 0x17, M(0x20), {"Zen", "Dali", "znver1"}),
    Row(kAmd, 0x17, M(0x31), {"Zen 2", "Rome", "znver2"}),
    Brand(Row(kAmd, 0x17, M(0x31), {"Zen 2", "Castle Peak", "znver2"}), "Threadripper"),
    Row(kAmd, 0x17, M(0x60), {"Zen 2", "Renoir", "znver2"}),
    Row(kAmd, 0x17, M(0x68), {"Zen 2", "Lucienne", "znver2"}),
    Row(kAmd, 0x17, M(0x71), {"Zen 2", "Matisse", "znver2"}),
    Row(kAmd, 0x17, M(0x90), {"Zen 2", "Van Gogh", "znver2"}),
    Row(kAmd, 0x17, M(0xA0), {"Zen 2", "Mendocino", "znver2"}),
    Row(kAmd, 0x19, M(0, 0xF), {"Zen 3", "Milan", "znver3"}),
    Brand(Row(kAmd, 0x19, M(0, 0xF), {"Zen 3", "Chagall", "znver3"}), "Threadripper"),
    Row(kAmd, 0x19, M(0x10, 0x1F), {"Zen 4", "Genoa", "znver4"}),
    Brand(Row(kAmd, 0x19, M(0x10, 0x1F), {"Zen 4", "Storm Peak", "znver4"}), "Threadripper"),
    Row(kAmd, 0x19, M(0x20, 0x2F), {"Zen 3", "Vermeer", "znver3"}),
    Row(kAmd, 0x19, M(0x40, 0x4F), {"Zen 3+", "Rembrandt", "znver3"}),
    Row(kAmd, 0x19, M(0x50, 0x5F), {"Zen 3", "Cezanne", "znver3"}),
    Row(kAmd, 0x19, M(0x60, 0x6F), {"Zen 4", "Raphael", "znver4"}),
    Row(kAmd, 0x19, M(0x70, 0x77), {"Zen 4", "Phoenix", "znver4"}),
    // Phoenix 2: Zen 4 and Zen 4c cores, 0x80000026 names each.
    Row(kAmd, 0x19, M(0x78, 0x7F), {nullptr, "Phoenix 2", "znver4"}),
    OfCoreType(Row(kAmd, 0x19, M(0x78, 0x7F), {"Zen 4", "Phoenix 2", "znver4"}), kP),
    OfCoreType(Row(kAmd, 0x19, M(0x78, 0x7F), {"Zen 4c", "Phoenix 2", "znver4"}), kE),
    Row(kAmd, 0x19, M(0xA0, 0xAF), {"Zen 4c", "Bergamo", "znver4"}),
    Row(kAmd, 0x1A, M(0, 0xF), {"Zen 5", "Turin", "znver5"}),
    Row(kAmd, 0x1A, M(0x10, 0x1F), {"Zen 5c", "Turin", "znver5"}),
    Row(kAmd, 0x1A, M(0x20, 0x2F), {nullptr, "Strix Point", "znver5"}),
    OfCoreType(Row(kAmd, 0x1A, M(0x20, 0x2F), {"Zen 5", "Strix Point", "znver5"}), kP),
    OfCoreType(Row(kAmd, 0x1A, M(0x20, 0x2F), {"Zen 5c", "Strix Point", "znver5"}), kE),
    Row(kAmd, 0x1A, M(0x40, 0x4F), {"Zen 5", "Granite Ridge", "znver5"}),
    Row(kAmd, 0x1A, M(0x60, 0x6F), {nullptr, "Krackan Point", "znver5"}),
    OfCoreType(Row(kAmd, 0x1A, M(0x60, 0x6F), {"Zen 5", "Krackan Point", "znver5"}), kP),
    OfCoreType(Row(kAmd, 0x1A, M(0x60, 0x6F), {"Zen 5c", "Krackan Point", "znver5"}), kE),
    Row(kAmd, 0x1A, M(0x70, 0x77), {"Zen 5", "Strix Halo", "znver5"}),

    // Hygon: AMD's Zen under licence.
    Row(kHygon, 0x18, M(0, 0xF), {"Dhyana", nullptr, "znver1"}),

    // Centaur (VIA's cores by their core codes) and Zhaoxin
    Row(kCentaur, 5, M(4), {"WinChip", "C6", "winchip-c6"}),
    Row(kCentaur, 5, M(8), {"WinChip", "WinChip 2", "winchip2"}),
    Row(kCentaur, 5, M(9), {"WinChip", "WinChip 3", "winchip2"}),
    Row(kCentaur, 6, M(6), {"Samuel", "C5A", "c3"}),
    Steppings(Row(kCentaur, 6, M(7), {"Samuel 2", "C5B", "samuel-2"}), 0, 7),
    Steppings(Row(kCentaur, 6, M(7), {"Ezra", "C5C", "samuel-2"}), 8, 15),
    Row(kCentaur, 6, M(8), {"Ezra", "C5N", "samuel-2"}),
    Steppings(Row(kCentaur, 6, M(9), {"Nehemiah", "C5XL", "nehemiah"}), 0, 7),
    Steppings(Row(kCentaur, 6, M(9), {"Nehemiah", "C5P", "nehemiah"}), 8, 15),
    Row(kCentaur, 6, M(0xA), {"Esther", "C5J", "esther"}),
    Row(kCentaur, 6, M(0xD), {"Esther", "C5J", "esther"}),
    // Model 0xF: VIA's Nano before stepping 0xE, Zhaoxin's ZX-C from it
    // (where Linux's Centaur code starts Zhaoxin's meanings).
    Steppings(Row(kCentaur, 6, M(0xF), {"Isaiah", nullptr, "nano"}), 0, 0xD),
    Steppings(Row(kCentaur, 6, M(0xF), {"Isaiah", "CNA", "nano"}), 2, 2),
    Steppings(Row(kZhaoxin, 6, M(0xF), {"ZhangJiang", "ZX-C", "nano"}), 0xE, 0xF),
    Row(kZhaoxin, 7, M(0x1B), {"WuDaoKou", "KX-5000", "lujiazui"}),
    Row(kZhaoxin, 7, M(0x3B), {"LuJiaZui", "KX-6000", "lujiazui"}),
    Row(kZhaoxin, 7, M(0x5B), {"YongFeng", "KH-40000", "yongfeng"}),
    // Zhaoxin names the KX-7000's core Shijidadao (Century Avenue), as
    // does GCC's target for it.
    Row(kZhaoxin, 7, M(0x6B), {"Shijidadao", "KX-7000", "shijidadao"}),

    // Others
    Row(kCyrix, 5, M(2), {"M1", "6x86", "pentium"}),
    Row(kNsc, 5, M(5), {"Geode", "Geode GX", "geode"}),
};

const size_t kIdentityRowCount = sizeof kIdentityRows / sizeof kIdentityRows[0];

const IdentityRow* FindIdentity(const ProcessorFacts& facts) {
  return MostSpecific(kIdentityRows, kIdentityRowCount, facts);
}

FactsAsked IdentityAsks(const ProcessorFacts& facts) {
  FactsAsked asked{false, false};
  for (const IdentityRow& row : kIdentityRows) {
    if (!MatchesSignature(row.key, facts)) continue;
    asked.brand = asked.brand || row.key.brand.text() != nullptr;
    asked.cores = asked.cores || row.key.cores.first != kAnyValue.first ||
                  row.key.cores.last != kAnyValue.last;
  }
  return asked;
}

}  // namespace cpuidlib
