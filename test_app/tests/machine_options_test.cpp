// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_test_support.h"

namespace {

// The Strix Point report: 4 Zen 5 cores sharing a 16 MB L3 and 8 Zen 5c
// cores sharing an 8 MB one (its "L3 Unified Cache" lines: 16 MB on 8
// logical processors, 8 MB on 16), each core with 48 KB, 32 KB and 1 MB of
// its own. Every instance counts at its own size, whichever processor is
// tested.
// The NAME, ONE-SIZE and ALL-SIZE of each row of the listing.
std::vector<std::string> Sizes(const std::string& listing) {
  std::vector<std::string> rows;
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string name, one, all;
    cells >> name >> one >> all;
    rows.push_back(name + " " + one + " " + all);
  }
  return rows;
}

TEST_F(ProgramTest, AHybridProcessorsCachesCountEachInstanceAtItsOwnSize) {
  for (const char* cpu : {"0", "8", "23"}) {
    const Result r = Run(std::string("--caches --cpu ") + cpu + " --replay " +
                         Dump("AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string l3 = std::string(cpu) == "0" ? "16M" : "8M";
    EXPECT_EQ(Sizes(r.out), (std::vector<std::string>{"L1d 48K 576K", "L1i 32K 384K", "L2 1M 12M",
                                                      "L3 " + l3 + " 24M"}))
        << cpu;
  }
}

// What the processor does not say, or says only in part, reads the same in
// both: a leaf 4 with every field at its largest (SDM: ways, partitions,
// line and sets each a field + 1, 2^64 bytes in 2^32 sets), one of 2^32 - 1
// sets of one byte, AMD's code 6 ("8 to 15 ways", APM) and Intel's reserved
// code 5 in 0x80000006.
TEST_F(ProgramTest, ACacheShowsOneValueInTheListingAndTheJson) {
  const std::string intel =
      "CPUID 00000000: 00000004-756E6547-6C65746E-49656E69\n"
      "CPUID 00000001: 000906A4-00000000-00000000-00000000\n";
  const std::string amd =
      "CPUID 00000000: 00000001-68747541-444D4163-69746E65\n"
      "CPUID 00000001: 00100F42-00000000-00000000-00000000\n"
      "CPUID 80000000: 80000006-00000000-00000000-00000000\n";
  const struct {
    const char* name;
    std::string dump;
    const char* row;
    const char* json;
  } cases[] = {
      {"largest.txt", intel + "CPUID 00000004: 00000121-FFFFFFFF-FFFFFFFF-00000000 [SL 00]\n",
       "L1d - - 1024 Data 1 - 1024 4096",
       "\"size\": null, \"ways\": 1024, \"ways_at_least\": false, \"line\": 4096, \"sets\": null"},
      {"sets.txt", intel + "CPUID 00000004: 00000121-00000000-FFFFFFFE-00000000 [SL 00]\n",
       "L1d 4G - 1 Data 1 4294967295 1 1",
       "\"size\": 4294967295, \"ways\": 1, \"ways_at_least\": false, \"line\": 1, "
       "\"sets\": 4294967295"},
      {"range.txt", amd + "CPUID 80000006: 00000000-00000000-02006140-00000000\n",
       "L2 512K - 8+ Unified 2 - 1 64",
       "\"size\": 524288, \"ways\": 8, \"ways_at_least\": true, \"line\": 64, \"sets\": null"},
      {"reserved.txt",
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
       "CPUID 00000001: 000206A7-00000000-00000000-00000000\n"
       "CPUID 80000000: 80000006-00000000-00000000-00000000\n"
       "CPUID 80000006: 00000000-00000000-01005040-00000000\n",
       "L2 256K - - Unified 2 - 1 64",
       "\"size\": 262144, \"ways\": null, \"ways_at_least\": false, \"line\": 64, \"sets\": null"},
  };
  for (const auto& c : cases) {
    Write(c.name, c.dump);
    const std::string dump = "'" + Folder() + "/" + c.name + "'";
    const Result listing = Run("--caches --replay " + dump);
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    std::istringstream lines(listing.out);
    std::string line, row;
    std::getline(lines, line);
    std::getline(lines, line);
    std::istringstream cells(line);
    for (std::string cell; cells >> cell;) row += (row.empty() ? "" : " ") + cell;
    EXPECT_EQ(row, c.row) << c.name;
    const Result json = Run("--json --replay " + dump);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find(c.json), std::string::npos) << c.name << "\n" << json.out;
  }
}

// The same report's one die of two core complexes: 0x80000026's die level
// shifts by 5 and every APIC id is below 32, and each complex is one of the
// two L3 instances, CPUs 0-7 and 8-23.
TEST_F(ProgramTest, TheTopologyListsAmdsComplexesWithinTheirDie) {
  const Result r =
      Run("--topology --replay " + Dump("AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out.substr(r.out.find("\nCPU ") + 1));
  std::string line, word;
  std::getline(lines, line);
  std::istringstream header(line);
  std::vector<std::string> columns;
  while (header >> word) columns.push_back(word);
  ASSERT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 5),
            (std::vector<std::string>{"CPU", "SOCKET", "DIE", "COMPLEX", "CORE"}));
  int cpu = 0;
  for (; std::getline(lines, line); ++cpu) {
    std::istringstream cells(line);
    std::string number, socket, die, complex;
    cells >> number >> socket >> die >> complex;
    EXPECT_EQ(die, "0") << line;
    EXPECT_EQ(complex, cpu < 8 ? "0" : "1") << line;
  }
  EXPECT_EQ(cpu, 24);
}

// Past this machine's last logical processor (as many as the kernel lists
// cpuN folders in /sys/devices/system/cpu), --cpu says how many there are,
// as it does for a dump; also past the largest CPU set.
TEST_F(ProgramTest, ACpuPastTheLastSaysHowManyThereAre) {
  DIR* folder = opendir("/sys/devices/system/cpu");
  if (folder == nullptr) GTEST_SKIP() << "no /sys/devices/system/cpu";
  int count = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.size() > 3 && name.compare(0, 3, "cpu") == 0 &&
        name.find_first_not_of("0123456789", 3) == std::string::npos) {
      ++count;
    }
  }
  closedir(folder);
  for (const int cpu : {count, count + 100000}) {
    const Result r = Run("--print --cpu " + std::to_string(cpu));
    EXPECT_EQ(r.exitCode, 2) << cpu;
    EXPECT_EQ(r.err, "test_cpuid: --cpu " + std::to_string(cpu) + ": this machine has " +
                         std::to_string(count) +
                         (count == 1 ? " logical processor\n" : " logical processors\n"));
    EXPECT_EQ(r.out, "") << cpu;
  }
}

// A process kept off processor 0 (by a container's cpuset; here taskset and
// a preloaded stand-in for the cpuset's refusal) tests the first processor
// it could read: the family /proc/cpuinfo gives that processor, its caches
// as sysfs lists them, and processor 0 listed as not read.
TEST_F(ProgramTest, AProcessKeptOffProcessor0TestsTheFirstItCouldRead) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int other = 1;
  while (other < CPU_SETSIZE && !CPU_ISSET(other, &allowed)) ++other;
  if (other == CPU_SETSIZE || std::system("command -v taskset >/dev/null") != 0) {
    GTEST_SKIP() << "no processor but 0, or no taskset";
  }
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, family;
  int processor = -1;
  while (std::getline(cpuinfo, line)) {
    const std::string value = line.substr(line.find(':') + 1);
    if (line.rfind("processor", 0) == 0) processor = std::stoi(value);
    if (line.rfind("cpu family", 0) == 0 && processor == other) family = value.substr(1);
  }
  ASSERT_FALSE(family.empty()) << "no cpu family of processor " << other << " in /proc/cpuinfo";
  const bool caches =
      std::ifstream("/sys/devices/system/cpu/cpu" + std::to_string(other) + "/cache/index0/size")
          .good();
  // LD_PRELOAD splits its list at blanks and colons, which a build folder's
  // path may hold: the shim is preloaded through a link in the test's folder.
  const std::string shim = PathOf("cpuset_shim.so");
  ASSERT_EQ(symlink(CPUSET_SHIM, shim.c_str()), 0) << CPUSET_SHIM;
  const std::string keptOff = "LD_PRELOAD='" + shim +
                              "' ASAN_OPTIONS=verify_asan_link_order=0 taskset -c " +
                              std::to_string(other) + " ";

  const Result json = Run("--json </dev/null", keptOff);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"signature\": {\"family\": " + family + ","), std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.find("\"caches\": []") == std::string::npos, caches) << json.out;

  const Result listing = Run("--caches </dev/null", keptOff);
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  EXPECT_EQ(listing.out.find("\nL1") != std::string::npos, caches) << listing.out;

  const Result topology = Run("--topology </dev/null", keptOff);
  ASSERT_EQ(topology.exitCode, 0) << topology.err;
  std::istringstream rows(topology.out.substr(topology.out.find("\nCPU ") + 1));
  std::vector<std::vector<std::string>> cells;
  while (std::getline(rows, line)) {
    std::istringstream words(line);
    cells.emplace_back();
    for (std::string word; words >> word;) cells.back().push_back(word);
  }
  ASSERT_GE(cells.size(), 2u) << topology.out;
  const auto read = std::find(cells[0].begin(), cells[0].end(), "READ") - cells[0].begin();
  ASSERT_LT(static_cast<size_t>(read), cells[1].size()) << topology.out;
  EXPECT_EQ(cells[1][read], "no") << "CPU 0\n" << topology.out;
}

// The column of each row of a listing's table (after its header), by the
// header's name for it.
std::vector<std::string> Column(const std::string& table, const std::string& name) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  std::istringstream header(line);
  size_t index = 0;
  for (std::string cell; header >> cell && cell != name;) ++index;
  std::vector<std::string> column;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string cell;
    for (size_t i = 0; i <= index; ++i) cells >> cell;
    column.push_back(cell);
  }
  return column;
}

// The Alder Lake report's leaf 0x1A: EAX[31:24] is 0x40 (Intel Core) on
// CPUs 0 and 1, 0x20 (Intel Atom) on CPUs 2 to 5, so JSON and the topology
// listing say "performance" and "efficient" alike.
TEST_F(ProgramTest, AHybridDumpsCoreTypesAreWhatItsLeaf1ASays) {
  const std::string dump = Dump("GenuineIntel00906A4_AlderLakeP_01_CPUID.txt");
  const std::vector<std::string> expected = {"performance", "performance", "efficient",
                                             "efficient",   "efficient",   "efficient"};
  const Result topology = Run("--topology --replay " + dump);
  ASSERT_EQ(topology.exitCode, 0) << topology.err;
  EXPECT_EQ(Column(topology.out.substr(topology.out.find("\n\n") + 2), "TYPE"), expected);
  if (!HaveJq()) GTEST_SKIP() << "jq is missing";
  const Result json = Run("--json --replay " + dump, "",
                          "| jq -r '.topology.cpus[].core_type' >'" + PathOf("stdout") + "'");
  std::string lines;
  for (const std::string& type : expected) lines += type + "\n";
  EXPECT_EQ(json.out, lines);
}

// A dump of one processor (cpuid -r -1's) cannot tell how many processors
// share a cache that more than one may share: the host report's
// 0x8000001D EAX[25:14] is 0 for its L1 and L2 caches (one sharer) and 14
// for its L3 (up to 15 + 1). The instances and the totals of every cache
// are unknown: "-" in the listings, null in JSON.
TEST_F(ProgramTest, AOneProcessorDumpShowsWhatItCannotTellAsUnknown) {
  const std::string dump = Dump("host-epyc-kvm.cpuid-r.txt");
  const Result caches = Run("--caches --replay " + dump);
  ASSERT_EQ(caches.exitCode, 0) << caches.err;
  EXPECT_EQ(Column(caches.out, "ALL-SIZE"), (std::vector<std::string>{"-", "-", "-", "-"}));
  const Result topology = Run("--topology --replay " + dump);
  const std::string table = topology.out.substr(topology.out.find("\n\n") + 2);
  EXPECT_EQ(Column(table, "L1d:L1i:L2:L3"), std::vector<std::string>{"-:-:-:-"});
  if (!HaveJq()) GTEST_SKIP() << "jq is missing";
  const Result json = Run("--json --replay " + dump, "",
                          "| jq -c '[.caches[].shared_by]' >'" + PathOf("stdout") + "'");
  EXPECT_EQ(json.out, "[1,1,1,null]\n");
}

}  // namespace
