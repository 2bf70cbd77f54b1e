// Fixed-seed value noise for textures: a pure function of its arguments, so
// every run paints the same pixels.
#pragma once

#include <cstdint>

namespace assetgen {

// Uniform in [0, 1), from a hash of the three integers.
inline float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffff) / 16777216.0f;
}

}  // namespace assetgen
