#pragma once

#include <cstdint>
#include <string>

namespace demo {

// Small pictures for the demo catalog and the product database: a coloured tile with a lighter disc,
// its colour taken from a seed, so every product has its own recognisable picture.
class PngPainter {
public:
  static std::string tile(uint64_t seed, int size = 96);
};

} // namespace demo
