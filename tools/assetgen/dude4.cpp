// Passer-by 4: a teenager in a yellow beanie, teal hoodie and red trainers.
#include "assets.h"

namespace assetgen {

Figure Dude4() {
  Figure f;
  // Two yellows are added, 'A' (0xe0b020) and the lighter 'B' (0xf4d040).
  f.palette = {{'S', 0x7a4a2c}, {'s', 0x5a341e}, {'H', 0x24180e}, {'h', 0x3a2a1c}, {'T', 0x2a9a9a},
               {'t', 0x1c6c6c}, {'P', 0x2e2e36}, {'p', 0x202026}, {'F', 0xd83a3a}, {'f', 0x9a2828},
               {'W', 0xffffff}, {'w', 0x7a8aa0}, {'A', 0xe0b020}, {'B', 0xf4d040}};
  // Three 'B' rows sit above one 'A' row across the brow. A single 'W' appears in the fifth row at
  // column seven.
  f.head = {
      "...BBBBB...",  //
      "..BBBBBBBB.",  //
      ".BBBBBBBBB.",  //
      ".AAAAAAAAA.",  //
      ".HHHSSSWkS.",  //
      ".HHssSSSSSS",  //
      ".HHssSSSSS.",  //
      "..HSSSSSSs.",  //
      "...SSSSSS..",  //
      "....SSSS...",  //
      "....sss....",  //
  };
  // Darker 't' runs down the left of the top three rows and opens the eighth. The last two rows
  // switch to 'P'.
  f.torso = {
      "ttTTTTT..",  //
      "tTTTTTTT.",  //
      "tTTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".tttTTTT.",  //
      ".PPPPPPP.",  //
      ".PPPPPPP.",  //
  };
  // Neither bare_forearms nor limb is set here.
  return f;
}

}  // namespace assetgen
