// SPDX-License-Identifier: MIT
#include "signatures/signature_key.h"

namespace cpuidlib {

namespace {

bool In(const Range& range, uint32_t value) { return value >= range.first && value <= range.last; }

bool Within(const Range& outer, const Range& inner) {
  return inner.first >= outer.first && inner.last <= outer.last;
}

bool Apart(const Range& a, const Range& b) { return a.last < b.first || b.last < a.first; }

}  // namespace

bool Holds(const char* text, const char* part) {
  for (; *text != '\0'; ++text) {
    size_t i = 0;
    while (part[i] != '\0' && text[i] == part[i]) ++i;
    if (part[i] == '\0') return true;
  }
  return *part == '\0';
}

bool MatchesSignature(const SignatureKey& key, const ProcessorFacts& facts) {
  return (key.vendors & facts.vendor) != 0 && In(key.family, facts.signature.family) &&
         In(key.model, facts.signature.model) && In(key.stepping, facts.signature.stepping);
}

bool Matches(const SignatureKey& key, const ProcessorFacts& facts) {
  return MatchesSignature(key, facts) && In(key.cores, facts.cores) &&
         In(key.l2Kilobytes, facts.l2Kilobytes) &&
         (key.coreType == kAnyCoreType || key.coreType == facts.coreType) &&
         (key.brand.text() == nullptr ||
          (facts.brand != nullptr && Holds(facts.brand, key.brand.text())));
}

bool Contains(const SignatureKey& outer, const SignatureKey& inner) {
  const char* outerBrand = outer.brand.text();
  const char* innerBrand = inner.brand.text();
  const bool brand =
      outerBrand == nullptr || (innerBrand != nullptr && Holds(innerBrand, outerBrand));
  return (inner.vendors & ~outer.vendors) == 0 && Within(outer.family, inner.family) &&
         Within(outer.model, inner.model) && Within(outer.stepping, inner.stepping) &&
         Within(outer.cores, inner.cores) && Within(outer.l2Kilobytes, inner.l2Kilobytes) &&
         (outer.coreType == kAnyCoreType || outer.coreType == inner.coreType) && brand;
}

bool Disjoint(const SignatureKey& a, const SignatureKey& b) {
  const char* aBrand = a.brand.text();
  const char* bBrand = b.brand.text();
  const bool brands =
      aBrand != nullptr && bBrand != nullptr && !Holds(aBrand, bBrand) && !Holds(bBrand, aBrand);
  const bool coreTypes =
      a.coreType != kAnyCoreType && b.coreType != kAnyCoreType && a.coreType != b.coreType;
  return (a.vendors & b.vendors) == 0 || Apart(a.family, b.family) || Apart(a.model, b.model) ||
         Apart(a.stepping, b.stepping) || Apart(a.cores, b.cores) ||
         Apart(a.l2Kilobytes, b.l2Kilobytes) || coreTypes || brands;
}

}  // namespace cpuidlib
