/*
 * Draws a square picture in memory and encodes it as a PNG, with zlib doing only the compression
 * and checksums. The seed fixes the colour, the rows are compressed as one block, and chunk wraps
 * the header, pixels and end mark in the order PNG requires.
 */
#include "png_painter.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace demo {

namespace {

void put32(std::string &out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the checksum covers type and data, so the two are joined
// first.
void chunk(std::string &out, const char *type, const std::string &data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  put32(out, static_cast<uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()))));
}

} // namespace

std::string PngPainter::tile(uint64_t seed, int size) {
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  h ^= h >> 29;
  // Seven bits per channel give a base value from 60 to 187.
  const unsigned char r = static_cast<unsigned char>(60 + (h & 0x7f));
  const unsigned char g = static_cast<unsigned char>(60 + ((h >> 8) & 0x7f));
  const unsigned char b = static_cast<unsigned char>(60 + ((h >> 16) & 0x7f));

  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(size) * (size * 3 + 1));
  const int c = size / 2;
  // At size 96 the centre is 48 and the radius 32, so the disc reaches a squared distance of 1024.
  const int radius2 = (size / 3) * (size / 3);
  for (int y = 0; y < size; ++y) {
    // PNG rows start with a filter byte; 0 means unfiltered.
    raw.push_back(0);
    for (int x = 0; x < size; ++x) {
      const bool disc = (x - c) * (x - c) + (y - c) * (y - c) <= radius2;
      raw.push_back(disc ? static_cast<unsigned char>(r + 100) : r);
      raw.push_back(disc ? static_cast<unsigned char>(g + 100) : g);
      raw.push_back(disc ? static_cast<unsigned char>(b + 100) : b);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize, raw.data(),
               static_cast<uLong>(raw.size())) != Z_OK)
    throw std::runtime_error("png compression failed");
  // compress replaced the upper bound with the real length.
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, static_cast<uint32_t>(size));
  put32(header, static_cast<uint32_t>(size));
  // The explicit length keeps the zero bytes.
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", std::string());
  return png;
}

} // namespace demo
