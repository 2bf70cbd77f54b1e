// Passer-by 1: a lanky young man in a green T-shirt and jeans.
#include "assets.h"

namespace assetgen {

Figure Dude1() {
  Figure f;
  // Most capital letters are the lighter of their pair, such as skin 0xf0c39a against 0xc9966d.
  // Hair is the exception: 'H' is darker than 'h'.
  f.palette = {{'S', 0xf0c39a}, {'s', 0xc9966d}, {'H', 0x6b3f1f}, {'h', 0x8a5a30},
               {'T', 0x3f9a4a}, {'t', 0x2c6e35}, {'P', 0x3b5fa8}, {'p', 0x2a447a},
               {'F', 0xe8e8e8}, {'f', 0xa8a8a8}, {'W', 0xffffff}, {'w', 0x7a8aa0}};
  // The head is eleven rows of eleven characters. This is the same grid as Dude3, Dude4 and the
  // officer, while Dude2 takes twelve rows.
  f.head = {
      "...HHHHH...",  //
      "..HHHHHHHH.",  //
      ".HHHHHHHHHH",  //
      ".HHHHSSSSS.",  //
      ".HHHSSSSkS.",  //
      ".HHssSSSSSS",  //
      ".HHssSSSSS.",  //
      "..HSSSSSSs.",  //
      "...SSSSSS..",  //
      "....SSSS...",  //
      "....sss....",  //
  };
  // The last two rows switch from 'T' to 'P', so the torso ends in the blue 0x3b5fa8.
  f.torso = {
      "..TTTTT..",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".PPPPPPP.",  //
      ".PPPPPPP.",  //
  };
  // Dude1 and Dude2 set this flag; the other figures here leave it unset.
  f.bare_forearms = true;
  return f;
}

}  // namespace assetgen
