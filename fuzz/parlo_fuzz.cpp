// The value reader: the input's first line is a type descriptor, the rest
// the text of values of that type, read one after another into a heap of
// the cells one value needs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include "descriptor.h"
#include "parlo.h"
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos) return 0;
  const std::string type = input.substr(0, newline);
  const std::string text = input.substr(newline + 1);
  const char* walk = type.c_str();
  if (!descriptorSkip(&walk) || *walk != '\0') return 0;
  const uint32 cells = descriptorCells(type.c_str());
  if (cells > (1u << 16)) return 0;
  std::vector<HEAP> heap(cells + 1);
  textin_t src;
  setTextSourceString(&src, type.c_str(), text.c_str(), static_cast<int32>(text.size()));
  // Until the text ends or a value reads none of it (an empty vector's text
  // is empty: it would be read again and again).
  for (size_t i = 0; i <= text.size() + 1; ++i) {
    std::memset(heap.data(), 0, heap.size() * sizeof(HEAP));
    HEAP dest;
    dest.hp = heap.data();
    const int32 before = src.pos;
    if (!parseText(&src, &dest) && (src.len == TEXT_ENDED || isTextEOF(&src))) break;
    if (src.pos == before) break;
  }
  closeText(&src);
  return 0;
}
