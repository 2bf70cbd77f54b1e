// Binary files: short reads count missing bytes as 0, writes go in place without
// truncating, nothing is created by the open calls, and failures are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "image_fixtures.h"
#include "platform.h"

namespace {

using Bytes = std::vector<unsigned char>;
using image_fixtures::ReadBytes;
using image_fixtures::WriteBytes;

// Each test gets its own temporary folder, and `path` names a file in it that does not exist until
// a test writes it.
class Files : public testing::Test {
 protected:
  image_fixtures::TempDir dir;
  std::string path = dir.File("highscore.dat");
};

// ReadShort takes the low byte first, so 0x34 0x12 reads 0x1234. A lone trailing byte 0xFF reads
// 0xFF, its missing high byte counted as 0, and a read at the end reads 0. The bytes 0x0D 0x0A
// read as 0x0A0D, so they come through untranslated.
TEST_F(Files, ReadShortIsLittleEndianAndMissingBytesReadAsZero) {
  struct Case {
    Bytes content;
    std::vector<int> reads;
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{0x07}, {7, 0}},
      {{0x34, 0x12, 0xFF}, {0x1234, 0xFF, 0}},
      {{0xFF, 0xFF, 0x0D, 0x0A}, {65535, 0x0A0D}},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.content);
    const int file = ReadFile(path);
    ASSERT_NE(file, 0) << FileError();
    for (size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_EQ(ReadShort(file), c.reads[i]) << c.content.size() << "-byte file, read " << i;
    }
    EXPECT_EQ(CloseFile(file), 1);
  }
}

TEST_F(Files, WriteShortOverwritesInPlaceAndNeverTruncates) {
  struct Case {
    Bytes before;
    Bytes after;
  };
  // The two written bytes replace the first two of the file. An empty or one-byte file grows to
  // two bytes, and a longer one keeps every byte past them.
  const Case cases[] = {
      {{}, {0x34, 0x12}},
      {{0x09}, {0x34, 0x12}},
      {{1, 2, 3, 4, 5, 6}, {0x34, 0x12, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.before);
    const int file = OpenFile(path, 1, 1);
    ASSERT_NE(file, 0) << FileError();
    // 0x51234 keeps 0x1234, which lands as 0x34 then 0x12.
    WriteShort(file, 0x51234);  // only the low 16 bits are written
    ASSERT_EQ(CloseFile(file), 1);
    EXPECT_EQ(ReadBytes(path), c.after) << c.before.size() << "-byte file";
  }
}

// Reads and writes share one position: after two bytes are read, the write lands on offsets 2 and
// 3.
TEST_F(Files, WriteAfterReadGoesToTheCurrentPosition) {
  WriteBytes(path, {1, 2, 3, 4, 5});
  const int file = OpenFile(path, 1, 1);
  ASSERT_NE(file, 0);
  EXPECT_EQ(ReadShort(file), 0x0201);
  WriteShort(file, 0xBBAA);
  EXPECT_EQ(CloseFile(file), 1);
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 0xAA, 0xBB, 5}));
}

// Neither ReadFile nor OpenFile creates a missing file, and FileError holds the system's message
// text.
TEST_F(Files, OpeningNeverCreatesAndCreatingNeverTruncates) {
  EXPECT_EQ(ReadFile(path), 0);
  EXPECT_EQ(FileError(), "No such file or directory");
  EXPECT_EQ(OpenFile(path, 1, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(path));

  const int created = CreateNewFile(path);
  ASSERT_NE(created, 0) << FileError();
  WriteShort(created, 77);
  EXPECT_EQ(CloseFile(created), 1);
  // CreateNewFile refuses a file that exists and leaves its two bytes as they were.
  EXPECT_EQ(CreateNewFile(path), 0);
  EXPECT_EQ(FileError(), "File exists");
  EXPECT_EQ(ReadBytes(path), (Bytes{77, 0}));
}

// /dev/full opens, but every write to it fails; the error is readable right after WriteShort, and
// CloseFile then returns 0.
TEST_F(Files, FailedWritesAreReportedAtClose) {
  const int full = OpenFile("/dev/full", 1, 1);
  ASSERT_NE(full, 0) << FileError();
  WriteShort(full, 1);
  EXPECT_EQ(FileError(), "No space left on device");
  EXPECT_EQ(CloseFile(full), 0);

  WriteBytes(path, {5, 6, 7});
  const int read_only = ReadFile(path);
  // Writing through a handle opened only for reading fails, so CloseFile reports 0 and the file
  // keeps its three bytes.
  WriteShort(read_only, 1);
  EXPECT_EQ(CloseFile(read_only), 0);
  EXPECT_EQ(ReadBytes(path), (Bytes{5, 6, 7}));
}

TEST_F(Files, StaleAndUnknownHandlesAreHarmless) {
  WriteBytes(path, {1, 2});
  const int file = ReadFile(path);
  ASSERT_EQ(CloseFile(file), 1);
  // 0, a negative number, a closed handle and a number never handed out all read 0, ignore writes
  // and close with 0.
  for (const int handle : {0, -3, file, 1000}) {
    EXPECT_EQ(ReadShort(handle), 0);
    WriteShort(handle, 9);
    EXPECT_EQ(CloseFile(handle), 0);
  }
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2}));
}

}  // namespace
