// Parser for key scripts: tokens up, down, left, right, p, m, z and close; "N*" repeats a
// line; "#" starts a comment line; an optional first line "title N".
#include "script.h"

#include <cctype>
#include <sstream>

namespace {

constexpr uint64_t kMaxCount = 100000000;  // far beyond any game's length

// Matches names exactly and case-sensitively, so "Up" is an unknown token. On a miss it returns
// false and leaves `code` unchanged.
bool KeyCode(const std::string& token, int& code) {
  static constexpr struct {
    const char* name;
    int code;
  } kKeys[] = {{"up", 38}, {"down", 40}, {"left", 37}, {"right", 39},
               {"p", 80},  {"m", 77},    {"z", 90}};
  for (const auto& k : kKeys) {
    if (token == k.name) {
      code = k.code;
      return true;
    }
  }
  return false;
}

// Allowing at most 9 digits keeps `stoull` well inside its range, and the digit check rejects the
// signs and spaces `stoull` would otherwise accept. "0" passes, so "0*" makes a line that adds no
// passes.
bool ParseCount(const std::string& digits, uint64_t& count) {
  if (digits.empty() || digits.size() > 9) return false;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  count = std::stoull(digits);
  return count <= kMaxCount;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

bool ParseLine(const std::vector<std::string>& tokens, ScriptLine& out, std::string& why) {
  std::size_t i = 0;
  // A lone "*" has size 1, so it is not read as a count and is reported as an unknown token
  // instead. "3*" sets `count` to 3.
  if (!tokens.empty() && tokens[0].size() > 1 && tokens[0].back() == '*') {
    if (!ParseCount(tokens[0].substr(0, tokens[0].size() - 1), out.count)) {
      why = "bad repeat count '" + tokens[0] + "'";
      return false;
    }
    i = 1;
  }
  // An empty token list still succeeds, so a blank line becomes one pass with no keys held.
  for (; i < tokens.size(); i++) {
    int code = 0;
    if (tokens[i] == "close") {
      out.close = true;
    } else if (KeyCode(tokens[i], code)) {
      out.keys.push_back(code);
    } else {
      why = "unknown token '" + tokens[i] + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, Script& script, std::string& error) {
  script = Script{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool first = true;
  while (std::getline(in, line)) {
    number++;
    // Dropping a trailing carriage return lets scripts with CRLF line endings parse the same as LF
    // ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> tokens = Tokens(line);
    // `tokens[0]` is never empty because stream extraction skips whitespace, so reading its first
    // character is in range. Comment lines do not use up the first-line slot.
    if (!tokens.empty() && tokens[0][0] == '#') continue;
    // A blank line does count as the first line, so a "title" line after it is rejected as an
    // unknown token.
    bool was_first = first;
    first = false;
    if (was_first && !tokens.empty() && tokens[0] == "title") {
      uint64_t n = 0;
      if (tokens.size() != 2 || !ParseCount(tokens[1], n)) {
        error = "line " + std::to_string(number) + ": expected 'title N'";
        return false;
      }
      // The count is capped at 100000000, so it always fits in an int.
      script.title_frames = static_cast<int>(n);
      continue;
    }
    ScriptLine parsed;
    std::string why;
    if (!ParseLine(tokens, parsed, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    script.lines.push_back(parsed);
  }
  return true;
}
