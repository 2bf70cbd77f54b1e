// Key scripts as the replay tool reads them: the passes and keys each line stands for, the
// comment and title lines, and the faults, each named by its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script.h"

namespace {

// A parsed script in the form "title N" then one "count:keys[:close]" a line.
std::vector<std::string> Shape(const Script& script) {
  // Renders the parsed script as strings so a whole parse is checked in one comparison; a script
  // with no title line shows "title -1", as the cases below expect.
  std::vector<std::string> out{"title " + std::to_string(script.title_frames)};
  for (const ScriptLine& line : script.lines) {
    std::string keys;
    // Key codes are joined with commas and no leading comma, so "up right" gives "1:38,39" and an
    // empty line gives "1:".
    for (int code : line.keys) keys += (keys.empty() ? "" : ",") + std::to_string(code);
    // The ":close" suffix appears only on a line that asked for close, so "p m z close" renders as
    // "1:80,77,90:close".
    out.push_back(std::to_string(line.count) + ":" + keys + (line.close ? ":close" : ""));
  }
  return out;
}

TEST(ScriptTest, LinesBecomePassesOfHeldKeys) {
  const struct {
    const char* text;
    std::vector<std::string> shape;
  } cases[] = {
      {"\n", {"title -1", "1:"}},
      {"up right\n", {"title -1", "1:38,39"}},
      {"5* left down\n", {"title -1", "5:37,40"}},
      {"p m z close\r\n", {"title -1", "1:80,77,90:close"}},
      {"title 3\n2*\n", {"title 3", "2:"}},
      {"#comment\nup\n", {"title -1", "1:38"}},
      {"# comment\nup\n", {"title -1", "1:38"}},
      {"   #indented\n#5* up\n", {"title -1"}},
      {"# a comment may come before the title\ntitle 2\n", {"title 2"}},
      {"title 0\n", {"title 0"}},
      {"up\tright\n", {"title -1", "1:38,39"}},
      {"0* up\n100000000*", {"title -1", "0:38", "100000000:"}},
  };
  // Each case parses into a fresh Script and error string, so nothing from one case leaks into the
  // next.
  for (const auto& c : cases) {
    Script script;
    std::string error;
    // Stops the case at the first failed parse, so Shape never runs on a half-filled script.
    ASSERT_TRUE(ParseScript(c.text, script, error)) << c.text << ": " << error;
    EXPECT_EQ(Shape(script), c.shape) << c.text;
  }
}

TEST(ScriptTest, FaultsNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"5*right\n", "line 1: unknown token '5*right'"},
      {"#x\nup\nfly\n", "line 3: unknown token 'fly'"},
      {"up\ntitle 3\n", "line 2: unknown token 'title'"},
      {"title\n", "line 1: expected 'title N'"},
      {"0x5* up\n", "line 1: bad repeat count '0x5*'"},
      {"100000001* up\n", "line 1: bad repeat count '100000001*'"},
      {"* up\n", "line 1: unknown token '*'"},
      {"up # no comment after keys\n", "line 1: unknown token '#'"},
      {"# an empty line is a pass\n\ntitle 2\n", "line 3: unknown token 'title'"},
      {"title 2\ntitle 2\n", "line 2: unknown token 'title'"},
      {"title 100000001\n", "line 1: expected 'title N'"},
      {"title 2 up\n", "line 1: expected 'title N'"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
