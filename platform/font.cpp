// The built-in font, our own 8 x 16 one-bit design for codes 32 to 127, and DrawText:
// white, enlarged by the drawing scale without filtering, clipped to the stage.
#include "backend.h"
#include "platform.h"
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// One glyph per code from 32: rows 0-7 then rows 8-15, the top row in the high byte,
// the leftmost pixel in each byte's high bit.
constexpr uint64_t kGlyphs[96][2] = {
    {0x0000000000000000, 0x0000000000000000},  // space
    {0x0000001010101010, 0x1010001010000000},  // !
    {0x0000002828280000, 0x0000000000000000},  // "
    {0x000000002828FE28, 0x28FE282800000000},  // #
    {0x000000107C909078, 0x1414F81010000000},  // $
    {0x0000006294680810, 0x202C528C00000000},  // %
    {0x0000003048483060, 0x928C887400000000},  // &
    {0x0000001010200000, 0x0000000000000000},  // '
    {0x0000000810202020, 0x2020201008000000},  // (
    {0x0000002010080808, 0x0808081020000000},  // )
    {0x000000000010927C, 0x107C921000000000},  // *
    {0x0000000000101010, 0xFE10101000000000},  // +
    {0x0000000000000000, 0x0000001818081000},  // ,
    {0x0000000000000000, 0x7C00000000000000},  // -
    {0x0000000000000000, 0x0000001818000000},  // .
    {0x0000000202040810, 0x2040808000000000},  // /
    {0x000000384482868A, 0x92A2C24438000000},  // 0
    {0x0000001030501010, 0x101010107C000000},  // 1
    {0x0000007C8202020C, 0x30408080FE000000},  // 2
    {0x0000007C8202023C, 0x020202827C000000},  // 3
    {0x000000040C142444, 0x84FE040404000000},  // 4
    {0x000000FE808080FC, 0x020202827C000000},  // 5
    {0x0000003C408080FC, 0x828282827C000000},  // 6
    {0x000000FE02020408, 0x1010202020000000},  // 7
    {0x0000007C8282827C, 0x828282827C000000},  // 8
    {0x0000007C82828282, 0x7E02020478000000},  // 9
    {0x0000000000181800, 0x0000181800000000},  // :
    {0x0000000000181800, 0x0000181808100000},  // ;
    {0x0000000004081020, 0x4020100804000000},  // <
    {0x00000000000000FE, 0x0000FE0000000000},  // =
    {0x0000000040201008, 0x0408102040000000},  // >
    {0x0000007C8202020C, 0x1010001010000000},  // ?
    {0x0000007C829EA2A2, 0xA69A80807E000000},  // @
    {0x0000001028448282, 0xFE82828282000000},  // A
    {0x000000FC828282FC, 0x82828282FC000000},  // B
    {0x0000007C82808080, 0x808080827C000000},  // C
    {0x000000F884828282, 0x82828284F8000000},  // D
    {0x000000FE808080F8, 0x80808080FE000000},  // E
    {0x000000FE808080F8, 0x8080808080000000},  // F
    {0x0000007C82808080, 0x8E8282827C000000},  // G
    {0x00000082828282FE, 0x8282828282000000},  // H
    {0x0000007C10101010, 0x101010107C000000},  // I
    {0x0000003E04040404, 0x0404848478000000},  // J
    {0x00000082848890E0, 0x9088848282000000},  // K
    {0x0000008080808080, 0x80808080FE000000},  // L
    {0x00000082C6AA9292, 0x8282828282000000},  // M
    {0x00000082C2A2A292, 0x928A8A8682000000},  // N
    {0x0000007C82828282, 0x828282827C000000},  // O
    {0x000000FC828282FC, 0x8080808080000000},  // P
    {0x0000007C82828282, 0x82828A847A000000},  // Q
    {0x000000FC828282FC, 0x9088848282000000},  // R
    {0x0000007C8280807C, 0x020202827C000000},  // S
    {0x000000FE10101010, 0x1010101010000000},  // T
    {0x0000008282828282, 0x828282827C000000},  // U
    {0x0000008282828244, 0x4444282810000000},  // V
    {0x0000008282828292, 0x9292AAC682000000},  // W
    {0x0000008282442810, 0x1028448282000000},  // X
    {0x0000008282442810, 0x1010101010000000},  // Y
    {0x000000FE02040810, 0x20408080FE000000},  // Z
    {0x0000003C20202020, 0x202020203C000000},  // [
    {0x0000008080402010, 0x0804020200000000},  // backslash
    {0x0000007808080808, 0x0808080878000000},  // ]
    {0x0000001028448200, 0x0000000000000000},  // ^
    {0x0000000000000000, 0x000000000000FE00},  // _
    {0x0000002010080000, 0x0000000000000000},  // `
    {0x0000000000007C02, 0x7E8282867A000000},  // a
    {0x000000808080FC82, 0x82828282FC000000},  // b
    {0x0000000000007C82, 0x808080827C000000},  // c
    {0x0000000202027E82, 0x828282827E000000},  // d
    {0x0000000000007C82, 0x82FE80827C000000},  // e
    {0x0000001C222020FC, 0x2020202020000000},  // f
    {0x0000000000007E82, 0x8282827E02827C00},  // g
    {0x000000808080FC82, 0x8282828282000000},  // h
    {0x0000001000003010, 0x1010101038000000},  // i
    {0x0000000400000C04, 0x0404040404847800},  // j
    {0x0000008080808488, 0x90E0908884000000},  // k
    {0x0000003010101010, 0x1010101038000000},  // l
    {0x000000000000EC92, 0x9292929292000000},  // m
    {0x000000000000BCC2, 0x8282828282000000},  // n
    {0x0000000000007C82, 0x828282827C000000},  // o
    {0x000000000000FC82, 0x82828282FC808000},  // p
    {0x0000000000007E82, 0x828282827E020200},  // q
    {0x000000000000BCC2, 0x8080808080000000},  // r
    {0x0000000000007C82, 0x807C02827C000000},  // s
    {0x000000202020FC20, 0x202020221C000000},  // t
    {0x0000000000008282, 0x828282867A000000},  // u
    {0x0000000000008282, 0x4444282810000000},  // v
    {0x0000000000008282, 0x929292926C000000},  // w
    {0x0000000000008244, 0x2810284482000000},  // x
    {0x0000000000008282, 0x828282827E027C00},  // y
    {0x000000000000FE04, 0x08102040FE000000},  // z
    {0x0000000C10101060, 0x101010100C000000},  // {
    {0x0000001010101010, 0x1010101010100000},  // |
    {0x000000601010100C, 0x1010101060000000},  // }
    {0x0000000000006292, 0x8C00000000000000},  // ~
    {0x0000000000102844, 0x828282FE00000000},  // delete
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;

int GlyphRow(int code, int row) {
  const uint64_t half = kGlyphs[code - 32][row / 8];
  return static_cast<int>((half >> (8 * (7 - row % 8))) & 0xFF);
}

// For stage indexes [begin, end): which of `count` glyph pixels lies under each pixel
// centre (-1 for none), the glyph anchored at `origin` with pixels `scale` wide.
void GlyphIndexes(float origin, float scale, int count, int limit, int* begin, int* end, int* out) {
  const float extent = static_cast<float>(count) * scale;
  *begin = static_cast<int>(std::clamp<double>(std::floor(origin) - 1, 0, limit));
  *end = static_cast<int>(std::clamp<double>(std::ceil(double{origin} + extent) + 1, 0, limit));
  for (int p = *begin; p < *end; ++p) {
    const float t = (static_cast<float>(p) + 0.5f) - origin;
    const bool inside = t >= 0.0f && t < extent;
    out[p - *begin] = inside ? std::min(count - 1, static_cast<int>(t / scale)) : -1;
  }
}

}  // namespace

void DrawText(const std::string& text, float x, float y) {
  backend::NoteText(text, x, y);
  const float sx = raster::ScaleX();
  const float sy = raster::ScaleY();
  const bool usable = sx > 0.0f && sy > 0.0f && std::isfinite(sx) && std::isfinite(sy);
  if (!usable || !std::isfinite(x) || !std::isfinite(y)) return;
  int rows[raster::kHeight + 2];
  int columns[raster::kWidth + 2];
  int row_begin, row_end;
  GlyphIndexes(y, sy, 16, raster::kHeight, &row_begin, &row_end, rows);
  uint32_t* frame = raster::Frame();
  int pen = 0;  // characters drawn so far; codes outside the font leave the pen
  for (const unsigned char code : text) {
    if (code < 32 || code > 127) continue;
    const float left = x + static_cast<float>(pen++) * (8.0f * sx);
    int column_begin, column_end;
    GlyphIndexes(left, sx, 8, raster::kWidth, &column_begin, &column_end, columns);
    for (int py = row_begin; py < row_end; ++py) {
      if (rows[py - row_begin] < 0) continue;
      const int bits = GlyphRow(code, rows[py - row_begin]);
      if (bits == 0) continue;
      uint32_t* line = frame + py * raster::kWidth;
      for (int px = column_begin; px < column_end; ++px) {
        const int gx = columns[px - column_begin];
        if (gx >= 0 && (bits & (0x80 >> gx))) line[px] = kWhite;
      }
    }
  }
}
