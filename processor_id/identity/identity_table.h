// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>

#include "signatures/row_text.h"
#include "signatures/signature_key.h"

namespace cpuidlib {

// One design: what its maker names its core and the product generation or
// die, and GCC's -march= name for it (the nearest usable target is chosen
// from it, see compiler_targets.h). A name the row does not know is nullptr.
struct IdentityRow {
  SignatureKey key;
  RowText<20> microarchitecture;
  RowText<24> codename;
  RowText<20> compilerTarget;
};

extern const IdentityRow kIdentityRows[];
extern const size_t kIdentityRowCount;

const IdentityRow* FindIdentity(const ProcessorFacts& facts);

// The facts that cost CPUID instructions of their own, and whether a row of
// the processor's signature asks for them.
struct FactsAsked {
  bool brand;
  bool cores;
};
FactsAsked IdentityAsks(const ProcessorFacts& facts);

}  // namespace cpuidlib
