// Inputs that once broke a parser, kept under tests/regressions/<target>/ and fed again to
// the code the fuzz targets drive; in the sanitizer build any memory fault fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../fuzz/inputs.h"

namespace {

namespace fs = std::filesystem;

const fs::path kKept = fs::path(MORLAVIX_SOURCE_DIR) / "tests" / "regressions";

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class KeptInputs : public testing::TestWithParam<fuzz::Target> {};

TEST_P(KeptInputs, AreHandled) {
  const fs::path dir = kKept / GetParam().name;
  if (!fs::is_directory(dir)) GTEST_SKIP() << "nothing kept for " << GetParam().name;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::vector<uint8_t> data = Bytes(entry.path());
    EXPECT_EQ(GetParam().run(data), "") << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder no target reads would keep its inputs without ever replaying them.
TEST(KeptInputFolders, EachNamesAFuzzTarget) {
  std::set<std::string> names;
  for (const auto& target : fuzz::kTargets) names.insert(target.name);
  for (const auto& entry : fs::directory_iterator(kKept)) {
    if (entry.is_directory()) {
      EXPECT_TRUE(names.count(entry.path().filename().string())) << entry;
    }
  }
}

}  // namespace
