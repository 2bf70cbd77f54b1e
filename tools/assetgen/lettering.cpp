// The letters of the title picture, drawn dot by dot. Only the letters the
// title uses are defined; any other character is left as a gap.
#include "lettering.h"

#include <map>

#include "sprite.h"

namespace assetgen {

namespace {

// Built on first call and shared afterwards. Keys are case-sensitive, so 'R' and 'r' are different
// shapes. Each glyph is 7 rows of 5 columns, and '#' marks a dot.
const std::map<char, Grid>& Glyphs() {
  static const std::map<char, Grid> glyphs = {
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
      {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
      {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
      {'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."}},
      {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
      {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
  };
  return glyphs;
}

// Five columns of dots plus one blank column before the next letter.
constexpr int kAdvance = 6;  // dots from one letter to the next

// The letters' dots alone, one colour, on a clear layer of the picture's size.
Canvas Dots(const Canvas& like, const std::string& text, int x, int y, int block, Rgba colour) {
  Canvas layer(like.width, like.height);
  for (size_t i = 0; i < text.size(); ++i) {
    auto glyph = Glyphs().find(text[i]);
    // A character with no glyph, a space included, draws nothing but still takes its place, so it
    // leaves a gap one letter wide.
    if (glyph == Glyphs().end()) continue;
    // With block 4, the letter at index 2 starts at x + 2 * 6 * 4 = x + 48.
    int gx = x + int(i) * kAdvance * block;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (glyph->second[row][col] == '#')
          FillRect(layer, gx + col * block, y + row * block, block, block, colour);
  }
  return layer;
}

}  // namespace

int LetteringWidth(const std::string& text, int block) {
  // The blank column after the last letter is not counted. "MORL" at block 2 is (4 * 6 - 1) * 2 =
  // 46 pixels.
  return (int(text.size()) * kAdvance - 1) * block;
}

void DrawLettering(Canvas& c, const std::string& text, int x, int y, int block, Rgba colour,
                   Rgba shadow) {
  // The ring is a third of the block and at least 1: block 3 gives 1, block 6 gives 2, block 9
  // gives 3.
  int ring = block / 3 > 1 ? block / 3 : 1;
  // The shadow dots start ring pixels down and right, and the blit shifts them by ring again, so
  // the shadow sits 2 * ring from the letters. Each Outline pass in the shadow colour thickens it
  // further.
  Canvas back = Dots(c, text, x + ring, y + ring, block, shadow);
  for (int i = 0; i < ring; ++i) Outline(back, shadow);
  Blit(c, back, ring, ring);
  // The letters go on after the shadow so they cover it, with one ink Outline pass for each unit
  // of ring.
  Canvas front = Dots(c, text, x, y, block, colour);
  for (int i = 0; i < ring; ++i) Outline(front, kInk);
  Blit(c, front, 0, 0);
}

}  // namespace assetgen
