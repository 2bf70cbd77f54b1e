// The image table shared by the loaders, the raster and the overlap test. Pixels are
// 0xAARRGGBB with the mask already applied: alpha 0 where an image without alpha is black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace images {

constexpr int kMaxSide = 8192;  // larger pictures are refused before decoding

struct Image {
  std::string file;  // as the load named it
  int cell_width = 0;
  int cell_height = 0;
  int cell_count = 0;
  std::vector<uint32_t> pixels;  // the cells one after another, each row by row

  const uint32_t* Cell(int cell) const {
    return pixels.data() + static_cast<size_t>(cell) * cell_width * cell_height;
  }
  bool HasCell(int cell) const { return cell >= 0 && cell < cell_count; }
};

// nullptr for handle 0 or any handle no load returned.
const Image* Find(int handle);

// A decoded picture before it is cut into cells.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Decodes PNG or JPEG by the first bytes of `data`. On failure returns false and
// sets *why (e.g. "not a PNG or JPEG image").
bool Decode(const std::vector<unsigned char>& data, Picture* picture, std::string* why);

inline bool Opaque(uint32_t pixel) { return (pixel >> 24) >= 128; }

}  // namespace images
