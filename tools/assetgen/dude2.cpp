// Passer-by 2: a slim woman with long fair hair in a purple dress.
#include "assets.h"

namespace assetgen {

Figure Dude2() {
  Figure f;
  // 'A' (0xd0506a) is the one extra colour here. It is used once, at the end of the head's eighth
  // row.
  f.palette = {{'S', 0xf6cfb4}, {'s', 0xd19f84}, {'H', 0xe8c45a}, {'h', 0xc49a32}, {'T', 0x8e3fa6},
               {'t', 0x642a76}, {'P', 0x3a2a44}, {'p', 0x281c30}, {'F', 0x8a2424}, {'f', 0x5e1818},
               {'W', 0xffffff}, {'w', 0x7a8aa0}, {'A', 0xd0506a}};
  // 'H' and 'h' fill the left four columns down to the eleventh row, with the darker 'h' along the
  // inner edge. A '.' separates the hair from the face in the lowest rows.
  f.head = {
      "...HHHHH...",  //
      "..HHHHHHHH.",  //
      ".HHHHHHHHHH",  //
      "HHHHHHhSSS.",  //
      "HHHHhSSSkS.",  //
      "HHHhsSSSSSS",  //
      "HHHhsSSSSS.",  //
      "HHHHSSSSSA.",  //
      "HHHHhSSSS..",  //
      "HHHh.SSS...",  //
      ".HHh.ss....",  //
      "..Hh.......",  //
  };
  // From the fifth row down the torso narrows to five columns. It has no 'P' rows, so the dress
  // continues into the skirt below.
  f.torso = {
      "..TTTTT..",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      "..TTTTT..",  //
      "..TTTTT..",  //
      "..TTTTT..",  //
      "..TTTTT..",  //
      "..TTTTT..",  //
      "..TTTTT..",  //
  };
  // The skirt widens from five to ten columns going down and ends in a row of the darker 't'.
  f.skirt = {
      "...TTTTT...",  //
      "...TTTTT...",  //
      "..TTTTTTT..",  //
      "..TTTTTTTT.",  //
      ".TTTTTTTTT.",  //
      ".TTTTTTTTTT",  //
      ".tttttttttt",  //
  };
  f.bare_forearms = true;
  // Dude3 sets 1.9 here; Dude1, Dude4 and the officer leave limb unset.
  f.limb = 1.35f;
  return f;
}

}  // namespace assetgen
