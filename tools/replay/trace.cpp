// Formats the per-pass trace: every game-state value, the generator's state, the file,
// the pass's texts and sounds, and every entity.
#include "trace.h"

#include <cstdio>

#include "random.h"

namespace {

// Each field is written with a trailing comma, which is valid only because the "texts" array
// always follows the last field.
void Field(std::string& out, const char* name, long long value) {
  out += '"';
  out += name;
  out += "\":";
  out += std::to_string(value);
  out += ',';
}

void JsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// Each entity becomes a nine-number array in a fixed order, following EntityList order. The int
// cast truncates x and y toward zero, so 12.9 prints as 12.
void Entities(std::string& out) {
  out += "\"dudes\":[";
  bool first = true;
  for (const dudes& d : EntityList) {
    if (!first) out += ',';
    first = false;
    const int fields[] = {static_cast<int>(d.x),
                          static_cast<int>(d.y),
                          d.kind,
                          d.direction,
                          d.speed,
                          d.frame,
                          d.receptive,
                          d.gotit,
                          d.warned};
    out += '[';
    // The 9 must match the number of entries in `fields`.
    for (std::size_t i = 0; i < 9; i++) {
      if (i) out += ',';
      out += std::to_string(fields[i]);
    }
    out += ']';
  }
  out += ']';
}

}  // namespace

// The path is relative, so it resolves against the folder RunReplay entered with chdir.
int HighScoreFileValue() {
  std::FILE* f = std::fopen("highscore.dat", "rb");
  if (!f) return -1;
  unsigned char bytes[2] = {0, 0};
  std::size_t n = std::fread(bytes, 1, 2, f);
  std::fclose(f);
  (void)n;  // missing bytes count as 0
  // Bytes 0x10 0x27 give 10000. A one-byte file leaves the high byte as 0.
  return bytes[0] | (bytes[1] << 8);
}

void AppendTraceLine(std::string& out, int pass, const Game& g,
                     const std::vector<headless::Text>& texts,
                     const std::vector<std::string>& sounds) {
  // The key order is fixed so that traces from separate runs can be compared line by line.
  out += '{';
  Field(out, "pass", pass);
  Field(out, "score", g.score);
  Field(out, "highscore", g.highscore);
  Field(out, "timeremaining", g.timeremaining);
  Field(out, "tractsremaining", g.tractsremaining);
  Field(out, "raid", g.raid);
  Field(out, "timetowrite", g.timetowrite);
  Field(out, "x", g.x);
  Field(out, "y", g.y);
  Field(out, "frame", g.frame);
  Field(out, "quickmovement", g.quickmovement);
  Field(out, "fastmovementtimer", g.fastmovementtimer);
  Field(out, "receptivetime", g.receptivetime);
  Field(out, "receptivex", g.receptivex);
  Field(out, "receptivey", g.receptivey);
  Field(out, "receptivecountdown", g.receptivecountdown);
  Field(out, "poweruptime", g.poweruptime);
  Field(out, "randx", g.randx);
  Field(out, "randy", g.randy);
  Field(out, "poweruptime2", g.poweruptime2);
  Field(out, "randx2", g.randx2);
  Field(out, "randy2", g.randy2);
  // Recording the generator state each pass shows exactly where two runs first draw different
  // random numbers.
  Field(out, "rng", RandState());
  Field(out, "file", HighScoreFileValue());
  Field(out, "entities", static_cast<long long>(EntityList.size()));
  out += "\"texts\":[";
  // Each text is written as [string, x, y], with the coordinates truncated to ints.
  for (std::size_t i = 0; i < texts.size(); i++) {
    if (i) out += ',';
    out += '[';
    JsonString(out, texts[i].text);
    out += ',' + std::to_string(static_cast<int>(texts[i].x)) + ',' +
           std::to_string(static_cast<int>(texts[i].y)) + ']';
  }
  out += "],\"sounds\":[";
  for (std::size_t i = 0; i < sounds.size(); i++) {
    if (i) out += ',';
    JsonString(out, sounds[i]);
  }
  out += "],";
  Entities(out);
  // Every line ends in a newline, so the stream is one JSON object per pass.
  out += "}\n";
}
