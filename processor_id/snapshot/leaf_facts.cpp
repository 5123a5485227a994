// SPDX-License-Identifier: MIT
#include "snapshot/leaf_facts.h"

#include "frequencies/frequencies.h"
#include "monitoring/monitoring.h"
#include "security/security.h"
#include "tlbs/tlbs.h"

namespace cpuidlib {

void ReadLeafFacts(AskOnce& processor, cpuidlib_snapshot* s) {
  s->facts = cpuidlib_leaf_facts{};
  ReadFrequencies(processor, s);
  ReadTlbs(processor, s);
  ReadSgx(processor, s);
  ReadTdx(processor, s);
  ReadRdt(processor, s);
  ReadProcessorTrace(processor, s);
}

}  // namespace cpuidlib
