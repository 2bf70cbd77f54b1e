// The police officer: dark blue uniform, peaked cap with a badge, and a badge on the chest.
#include "assets.h"

namespace assetgen {

Figure Cop() {
  Figure f;
  f.palette = {{'S', 0xeebf98}, {'s', 0xc4906c}, {'H', 0x3a2a1e}, {'h', 0x2a1e14}, {'T', 0x22306e},
               {'t', 0x18224e}, {'P', 0x1c2658}, {'p', 0x141a40}, {'F', 0x141414}, {'f', 0x0c0c0c},
               {'W', 0xffffff}, {'w', 0x7a8aa0}, {'A', 0xf2c230}, {'B', 0x1a2456}, {'C', 0x3a4c9a}};
  f.head = {
      "..BBBBBBB..",   //
      ".BBBBBBBBB.",   //
      ".BBBBBBABB.",   //
      ".CCCCCCCCkkk",  //
      ".HHSSSSSkS.",   //
      ".HHssSSSSSS",   //
      ".HHssSSSSS.",   //
      "..HSSSSSSs.",   //
      "...SSSSSS..",   //
      "....SSSS...",   //
      "....sss....",   //
  };
  f.torso = {
      "..TTTTT..",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTAAT.",  //
      ".TTTTAAT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".TTTTTTT.",  //
      ".kkkkAkk.",  //
      ".PPPPPPP.",  //
  };
  return f;
}

}  // namespace assetgen
