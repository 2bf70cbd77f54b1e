// Passer-by 3: a stout, balding older man with a grey moustache in a long brown coat.
#include "assets.h"

namespace assetgen {

Figure Dude3() {
  Figure f;
  // 'H' and 'h' are greys here (0xb4b4b4, 0x8a8a8a), and 'A' (0xd8c070) marks the coat's front.
  f.palette = {{'S', 0xb5835a}, {'s', 0x8c6140}, {'H', 0xb4b4b4}, {'h', 0x8a8a8a}, {'T', 0x8a5a2e},
               {'t', 0x633e1e}, {'P', 0x55575e}, {'p', 0x3c3e44}, {'F', 0x2e2626}, {'f', 0x221c1c},
               {'W', 0xffffff}, {'w', 0x7a8aa0}, {'A', 0xd8c070}};
  // The top three rows are skin, not hair. Grey 'H' appears only down the left side and in the
  // four-wide run of the eighth row.
  f.head = {
      "...SSSSS...",  //
      "..SSSSSSSS.",  //
      ".SSSSSSSSSS",  //
      ".HSSSSSSSS.",  //
      ".HHSSSSSkS.",  //
      ".HHssSSSSSS",  //
      ".HHssSSSSS.",  //
      "..HSSSHHHH.",  //
      "...SSSSSS..",  //
      "....SSSS...",  //
      "....sss....",  //
  };
  // From the second row the torso fills all nine columns, wider than any other figure's. 'A' sits
  // in column seven on every third row.
  f.torso = {
      ".TTTTTTT.",  //
      "TTTTTTTTT",  //
      "TTTTTTTTT",  //
      "TTTTTTTAT",  //
      "TTTTTTTTT",  //
      "TTTTTTTTT",  //
      "TTTTTTTAT",  //
      "TTTTTTTTT",  //
      "TTTTTTTTT",  //
      "TTTTTTTAT",  //
  };
  // The coat continues as five rows, eight columns at most, ending in the darker 't'.
  f.skirt = {
      "..TTTTTTT..",  //
      "..TTTTTTT..",  //
      "..TTTTTTTT.",  //
      "..TTTTTTTT.",  //
      "..tttttttt.",  //
  };
  f.limb = 1.9f;
  return f;
}

}  // namespace assetgen
