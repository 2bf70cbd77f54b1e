// "highscore.dat": the high score as an unsigned 16-bit little-endian number in its first
// two bytes; every later byte is left as it was.
#include <algorithm>
#include <string>

#include "game.h"
#include "platform.h"

namespace {

constexpr const char* kFile = "highscore.dat";

void ScoreWrite(Game& g) {
  g.file_highscore = OpenFile(kFile, 1, 1);
  // A missing file is made on the first write, so no game loses its score to it.
  if (g.file_highscore == 0 && FileType(kFile) == 0) g.file_highscore = CreateNewFile(kFile);
  bool ok = g.file_highscore != 0;
  if (ok) {
    // Stored as the largest value the field holds rather than wrapped to a small one.
    WriteShort(g.file_highscore, std::min(g.score, 65535));
    ok = CloseFile(g.file_highscore) != 0;
    g.file_highscore = 0;
  }
  if (!ok && g.filetrouble == 0) {
    // Z writes every pass: say it once until a write goes through again.
    Report(std::string(kFile) + ": cannot store the high score: " + FileError());
  }
  g.filetrouble = ok ? 0 : 1;
}

}  // namespace

void ReadHighScore(Game& g) {
  g.highscore = 0;
  int type = FileType(kFile);
  if (type == 0) return;  // the first game: nothing stored yet
  g.file_highscore = type == 1 ? ReadFile(kFile) : 0;
  if (g.file_highscore == 0) {
    Report(std::string(kFile) + ": cannot read the high score, starting from 0: " +
           (type == 2 ? std::string("it is a directory") : FileError()));
    return;
  }
  g.highscore = ReadShort(g.file_highscore);
  CloseFile(g.file_highscore);
  g.file_highscore = 0;
}

void KeyZ(Game& g) {
  if (KeyDown(kKeyZ)) ScoreWrite(g);
}

void GameOverWrite(Game& g) {
  if (g.timetowrite == 1) ScoreWrite(g);
}

void HighScoreUpdate(Game& g) {
  if (g.score > g.highscore) {
    g.highscore = g.score;
    g.timetowrite = 1;
  }
}
