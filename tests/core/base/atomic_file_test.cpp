#include <gtest/gtest.h>

#include <filesystem>

#include "base/atomic_file.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tr716_atomic_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir / "radio.dat";
  ASSERT_TRUE(WriteFileAtomically(file, std::string(8588, 'a')).ok);
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("short")).ok);
  std::string back;
  ASSERT_TRUE(ReadWholeFile(file, back).ok);
  EXPECT_EQ(back, "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(AtomicFileTest, FailuresNameTheFileAndKeepTheOldContents) {
  std::string bytes = "untouched";
  const FileResult missing = ReadWholeFile(dir / "missing.dat", bytes);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("missing.dat"), std::string::npos);
  EXPECT_EQ(bytes, "untouched");

  const FileResult folder = ReadWholeFile(dir, bytes);  // a folder is not a data file
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(bytes, "untouched");

  const FileResult noFolder = WriteFileAtomically(dir / "no" / "such.dat", std::string_view("x"));
  EXPECT_FALSE(noFolder.ok);
  EXPECT_NE(noFolder.error.find("such.dat"), std::string::npos);
}

}  // namespace
}  // namespace tr716
