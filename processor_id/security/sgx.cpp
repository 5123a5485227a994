// SPDX-License-Identifier: MIT
#include "record/leaf_fact_bits.h"
#include "record/leaf_ranges.h"
#include "security/security.h"
#include "record/bit_fields.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kEpcSection = 1;  // a sub-leaf's EAX[3:0]
// Far more than any processor has: it bounds one that never ends its list.
constexpr uint32_t kMaxEpcSubleaves = 64;

// 2 to the power of a maximum enclave size's exponent; 0 for one that no
// 64-bit size holds.
uint64_t PowerOfTwo(uint32_t exponent) { return exponent < 64 ? uint64_t{1} << exponent : 0; }

// A 52-bit address in two registers: bits [51:32] in high[19:0], [31:12]
// in low[31:12].
uint64_t Address(uint32_t low, uint32_t high) {
  return uint64_t{Bits(high, 0, 20)} << 32 | (low & 0xFFFFF000u);
}

}  // namespace

void ReadSgx(AskOnce& processor, cpuidlib_snapshot* s) {
  if (!Has(*s, CPUIDLIB_FEATURE_SGX) || !HasLeaf(*s, 0x12)) return;
  cpuidlib_sgx& sgx = s->facts.sgx;
  const CpuidRegisters zero = processor.CpuidSubleaf(0x12, 0);
  sgx.capabilities = zero.eax;
  sgx.sgx1 = Bits(zero.eax, 0, 1);
  sgx.sgx2 = Bits(zero.eax, 1, 1);
  sgx.misc_select = zero.ebx;
  sgx.max_enclave_size_32 = PowerOfTwo(Bits(zero.edx, 0, 8));
  sgx.max_enclave_size_64 = PowerOfTwo(Bits(zero.edx, 8, 8));
  // Sub-leaf 1 holds the enclave attributes; the EPC sections follow.
  for (uint32_t n = 2; n < kMaxEpcSubleaves; ++n) {
    const CpuidRegisters r = processor.CpuidSubleaf(0x12, n);
    if (Bits(r.eax, 0, 4) != kEpcSection) break;
    if (sgx.epc_count == CPUIDLIB_MAX_EPC_SECTIONS) break;
    sgx.epc[sgx.epc_count++] = {Address(r.eax, r.ebx), Address(r.ecx, r.edx)};
  }
  s->facts.present |= kSgxPresent;
}

}  // namespace cpuidlib
