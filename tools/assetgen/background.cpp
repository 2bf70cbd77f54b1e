// The street: a dark band at the top for the score, shop fronts, the pavement
// where everyone walks (from row 115 down), the kerb and a dark road at the
// bottom for the time. Enlarged 1.4 times it fills the 640 x 500 stage.
// Everything below the shops stays dark enough for white text to read at 4.5:1.
#include <algorithm>

#include "assets.h"
#include "noise.h"

namespace assetgen {

namespace {

constexpr int kWidth = 458, kHeight = 358;
constexpr int kShopTop = 31, kPavementTop = 115, kKerbTop = 320, kRoadTop = 330;

Rgba Shade(Rgba c, int delta) {
  auto f = [delta](uint8_t v) { return uint8_t(std::clamp(int(v) + delta, 0, 255)); };
  return Rgba{f(c.r), f(c.g), f(c.b), 255};
}

void TopBand(Canvas& c) {
  for (int y = 0; y < kShopTop; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int brick = (y % 6 == 5 || (x + (y / 6) * 7) % 18 == 0) ? -6 : 0;
      c.At(x, y) = Shade(Opaque(0x26242e), brick + int(Hash01(x, y, 1) * 3));
    }
}

struct Shop {
  int x, width;
  uint32_t wall, awning;
};

void DrawShop(Canvas& c, const Shop& s) {
  FillRect(c, s.x, kShopTop, s.width, kPavementTop - kShopTop, Opaque(s.wall));
  for (int y = kShopTop; y < kPavementTop - 6; ++y)
    for (int x = s.x; x < s.x + s.width; ++x)
      if (y % 5 == 0 || (x + (y / 5) * 5) % 12 == 0) c.At(x, y) = Shade(Opaque(s.wall), -14);
  // Striped awning over the window and the door.
  for (int y = kShopTop; y < kShopTop + 11; ++y)
    for (int x = s.x + 4; x < s.x + s.width - 4; ++x)
      c.At(x, y) = ((x - s.x) / 8) % 2 ? Opaque(0xeeeae0) : Opaque(s.awning);
  FillRect(c, s.x + 4, kShopTop + 11, s.width - 8, 2, Shade(Opaque(s.awning), -50));
  int window_w = s.width - 52;
  FillRect(c, s.x + 8, 50, window_w + 4, 54, Opaque(0x2e2a28));
  FillRect(c, s.x + 10, 52, window_w, 50, Opaque(0x2c4c5e));
  // Goods on a shelf behind the glass, then the glass's streaks of light.
  for (int k = 0; s.x + 14 + k + 8 < s.x + 10 + window_w; k += 11) {
    int h = 8 + int(Hash01(s.x, k, 5) * 10);
    Rgba goods = Shade(Opaque(s.awning), int(Hash01(k, s.x, 6) * 80) - 20);
    FillRect(c, s.x + 14 + k, 96 - h, 8, h, goods);
  }
  FillRect(c, s.x + 10, 96, window_w, 3, Opaque(0x4a3a2c));
  for (int k = 0; k < window_w - 20; k += 24)
    for (int t = 0; t < 14; ++t) FillRect(c, s.x + 14 + k + t, 54 + t * 2, 3, 2, Opaque(0x46708a));
  int door_x = s.x + s.width - 36;
  FillRect(c, door_x, 52, 26, kPavementTop - 52, Opaque(0x2e2a28));
  FillRect(c, door_x + 2, 54, 22, kPavementTop - 54, Opaque(0x5a3a24));
  FillRect(c, door_x + 5, 58, 16, 20, Opaque(0x2c4c5e));
  FillRect(c, door_x + 18, 86, 3, 3, Opaque(0xd8b040));
}

void Pavement(Canvas& c) {
  FillRect(c, 0, kPavementTop - 6, kWidth, 6, Opaque(0x55545a));
  for (int y = kPavementTop; y < kKerbTop; ++y) {
    int row = (y - kPavementTop) / 21, ry = (y - kPavementTop) % 21;
    for (int x = 0; x < kWidth; ++x) {
      int sx = x + (row % 2) * 15, col = sx / 30, rx = sx % 30;
      Rgba slab = Shade(Opaque(0x6c6862), int(Hash01(col, row, 2) * 12) - 6);
      if (rx == 0 || ry == 0) slab = Opaque(0x4e4b46);
      c.At(x, y) = Shade(slab, int(Hash01(x, y, 3) * 4) - 2);
    }
  }
}

void Street(Canvas& c) {
  for (int y = kKerbTop; y < kRoadTop; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Lighter than the slabs, so it reads as the kerb, but no lighter than text allows.
      Rgba kerb = (x % 40 == 0) ? Opaque(0x5c5954) : Opaque(0x76726b);
      if (y >= kRoadTop - 3) kerb = Opaque(0x3e3d3a);
      c.At(x, y) = kerb;
    }
  for (int y = kRoadTop; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      c.At(x, y) = Shade(Opaque(0x303034), int(Hash01(x, y, 4) * 8) - 4);
}

}  // namespace

Canvas Background() {
  Canvas c(kWidth, kHeight, Opaque(0x000000));
  TopBand(c);
  const Shop shops[] = {
      {0, 152, 0x7a4c40, 0x2a7a4a}, {152, 154, 0x5e6676, 0xb03a3a}, {306, 152, 0x8a7452, 0x2a5a9a}};
  for (const Shop& s : shops) DrawShop(c, s);
  Pavement(c);
  Street(c);
  return c;
}

}  // namespace assetgen
