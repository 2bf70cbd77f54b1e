// The title picture: the street at dusk, the hero offering a tract to a
// passer-by while an officer looks on, and the game's name.
#include <cmath>

#include "assets.h"
#include "lettering.h"

namespace assetgen {

namespace {

// The street enlarged to the stage, bilinear, darkened towards evening blue.
Canvas DuskStreet() {
  Canvas street = Background(), out(640, 500);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float sx = std::fmin((x + 0.5f) / 1.4f - 0.5f, street.width - 1.001f);
      float sy = std::fmin((y + 0.5f) / 1.4f - 0.5f, street.height - 1.001f);
      int ix = int(sx), iy = int(sy);
      float fx = sx - ix, fy = sy - iy;
      auto mix = [&](auto channel) {
        float top = channel(street.At(ix, iy)) * (1 - fx) + channel(street.At(ix + 1, iy)) * fx;
        float low =
            channel(street.At(ix, iy + 1)) * (1 - fx) + channel(street.At(ix + 1, iy + 1)) * fx;
        return top * (1 - fy) + low * fy;
      };
      float r = mix([](Rgba p) { return float(p.r); });
      float g = mix([](Rgba p) { return float(p.g); });
      float b = mix([](Rgba p) { return float(p.b); });
      out.At(x, y) =
          Rgba{uint8_t(r * 0.55f + 4), uint8_t(g * 0.58f + 8), uint8_t(b * 0.7f + 22), 255};
    }
  }
  return out;
}

void Person(Canvas& c, const Canvas& cell, int x, int y, int scale) {
  Blit(c, ScaleNearest(cell, scale), x, y);
}

}  // namespace

Canvas TitlePicture() {
  Canvas c = DuskStreet();
  // A darker panel behind the name.
  for (int y = 24; y < 150; ++y)
    for (int x = 0; x < c.width; ++x) {
      Rgba& p = c.At(x, y);
      p = Rgba{uint8_t(p.r / 3 + 6), uint8_t(p.g / 3 + 6), uint8_t(p.b / 3 + 14), 255};
    }
  Person(c, DrawFigure(Dude1(), 2, false), 24, 268, 4);
  Person(c, DrawFigure(HeroSide(), 0, true), 196, 262, 5);
  Person(c, Mirror(DrawFigure(Dude2(), 1, false)), 330, 262, 5);
  Person(c, Mirror(DrawFigure(Cop(), 0, false)), 520, 250, 4);
  const std::string name = "MORLAVIX", prompt = "Press S to start";
  DrawLettering(c, name, (640 - LetteringWidth(name, 11)) / 2, 46, 11, Opaque(0xffd23c),
                Opaque(0xa82218));
  DrawLettering(c, prompt, (640 - LetteringWidth(prompt, 4)) / 2, 448, 4, Opaque(0xffffff),
                Opaque(0x1c2050));
  return c;
}

}  // namespace assetgen
