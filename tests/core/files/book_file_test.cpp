/*
 * Checks the book file reader and writer. A saved book must have the fixed file size and load back
 * to the same packed bytes. Files of the wrong length, empty or missing must be refused with an
 * error that names the file. Unpacking must give each record its position as index and empty any
 * code holding a non-digit. Each test works in its own temporary directory, made fresh in SetUp
 * and removed in TearDown.
 */
#include "files/book_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/value_encodings.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

struct BookFile : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The directory name joins the run's random seed and the test's name, so tests and concurrent
    // runs get separate directories.
    dir = fs::temp_directory_path() /
          ("tr716_book_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier aborted run left under the same name before the directory is made
    // again.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BookFile, ExportThenImportIsByteIdentical) {
  CommBook book{};
  for (std::size_t i = 0; i < book.size(); ++i)
    book[i] = {static_cast<std::int16_t>(i), std::string(1, '\0'), std::string(1, '\0')};
  // The explicit length keeps the trailing NUL in the name, and the next code likewise ends in a
  // NUL, so padding bytes must survive too.
  book[0] = {0, "12000", std::string("ALICE\0", 6)};
  book[1] = {1, std::string("7\0", 2), "BOBBY12"};
  const fs::path file = dir / "new.cb";
  ASSERT_TRUE(SaveBookFile(file, book).ok());
  EXPECT_EQ(fs::file_size(file), kBookFileSize);
  const Result<CommBook> back = LoadBookFile(file);
  ASSERT_TRUE(back.ok()) << back.error().OneLine();
  // Comparing packed forms checks every byte of the reloaded book against the original.
  EXPECT_EQ(PackBookFile(*back), PackBookFile(book));
  // A second export of what was imported writes the same bytes.
  ASSERT_TRUE(SaveBookFile(dir / "again.cb", *back).ok());
  std::ifstream a(file, std::ios::binary), b(dir / "again.cb", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
            std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(BookFile, BadFilesAreRefusedWithTheFileNamed) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"short.cb", std::string(100, '\0')},
               {"long.cb", std::string(kBookFileSize + 1, '\0')},
               {"empty.cb", ""}};
  for (const auto& c : cases) {
    // The unnamed stream is destroyed, and so flushed and closed, at the end of this statement,
    // before LoadBookFile opens the file.
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    const Result<CommBook> r = LoadBookFile(dir / c.name);
    ASSERT_FALSE(r.ok()) << c.name;
    // Every bad file gets the same short text; only the detail names the file.
    EXPECT_EQ(r.error().text, "file error.");
    EXPECT_NE(r.error().detail.find(c.name), std::string::npos) << r.error().detail;
  }
  const Result<CommBook> missing = LoadBookFile(dir / "missing.cb");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().detail.find("missing.cb"), std::string::npos);
}

TEST_F(BookFile, IndexFieldsAreNotTrustedAndNonDigitIdsAreEmptied) {
  std::string bytes;
  for (int i = 0; i < 128; ++i) {
    // Stored indexes of 5000 and -1 must be ignored; each record's index comes from its position.
    const std::int16_t index = static_cast<std::int16_t>(i == 0 ? 5000 : -1);  // nonsense
    // Each record starts with its index as two bytes, low byte first, so -1 becomes 0xFF 0xFF.
    bytes += static_cast<char>(index & 0xFF);
    bytes += static_cast<char>((index >> 8) & 0xFF);
    // Then a 5-byte code: "12A4 " holds a non-digit and must come back empty, "345  " trims to
    // 345.
    bytes += i == 0 ? std::string("12A4 ") : i == 1 ? std::string("345  ") : std::string(5, ' ');
    // Then a 7-byte name, 14 bytes per record in all.
    bytes += i == 1 ? std::string("CAROL  ") : std::string(7, ' ');
  }
  const Result<CommBook> r = UnpackBookFile(bytes, "x.cb");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ((*r)[0].index, 0);
  EXPECT_EQ(TrimFixed((*r)[0].code), "");
  EXPECT_EQ((*r)[1].index, 1);
  EXPECT_EQ(TrimFixed((*r)[1].code), "345");
  EXPECT_EQ(TrimFixed((*r)[1].name), "CAROL");
}

}  // namespace
}  // namespace tr716
