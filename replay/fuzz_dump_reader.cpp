#include <cstddef>
#include <cstdint>

#include "dump_reader.h"

// The first byte chooses where the input is split, so that lines cut across
// two pieces are read as well as whole ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;
  const size_t first = split < length ? split : length;

  RecordedProcessor processor;
  DumpReader reader(&processor);
  reader.Feed(text, first);
  reader.Feed(text + first, length - first);
  reader.Finish();
  if (reader.FoundLeaf() != (processor.LeafCount() > 0)) __builtin_trap();
  return 0;
}
