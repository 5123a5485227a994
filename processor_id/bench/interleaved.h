// SPDX-License-Identifier: MIT
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Bodies timed side by side: every round runs each once, in turn, so that a
// busy or drifting host weighs on all alike; the medians are what is
// reported, in wall time and in the thread's CPU time (a CPUID in a virtual
// machine is an exit to the hypervisor, and either clock may be the steadier
// there).
class Interleaved {
 public:
  void Add(std::string name, std::function<void()> body, int repeat = 1) {
    entries_.push_back({std::move(name), std::move(body), repeat, {}, {}});
  }

  void Run(int rounds) {
    for (int r = 0; r < rounds; ++r) {
      for (Entry& e : entries_) {
        const double wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < e.repeat; ++i) e.body();
        e.cpu.push_back((Now(CLOCK_THREAD_CPUTIME_ID) - cpu) / e.repeat);
        e.wall.push_back((Now(CLOCK_MONOTONIC) - wall) / e.repeat);
      }
    }
  }

  // Nanoseconds, the median of the rounds.
  double Wall(const std::string& name) const { return Median(Find(name).wall); }
  double Cpu(const std::string& name) const { return Median(Find(name).cpu); }

  void Print(const char* unit, double scale) const {
    for (const Entry& e : entries_) {
      std::printf("  %-44s %10.3f %s wall  %10.3f %s CPU\n", e.name.c_str(), Median(e.wall) / scale,
                  unit, Median(e.cpu) / scale, unit);
    }
  }

  void Ratio(const std::string& a, const std::string& b) const {
    std::printf("  %s / %s: %.3f wall, %.3f CPU\n", a.c_str(), b.c_str(), Wall(a) / Wall(b),
                Cpu(a) / Cpu(b));
  }

 private:
  struct Entry {
    std::string name;
    std::function<void()> body;
    int repeat;
    std::vector<double> wall, cpu;
  };

  static double Now(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
  }

  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  }

  const Entry& Find(const std::string& name) const {
    return *std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  }

  std::vector<Entry> entries_;
};
