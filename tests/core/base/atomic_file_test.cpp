#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/posix_only.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tr716_atomic_" + std::to_string(::getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
  static std::string Contents(const fs::path& file) {
    Result<std::string> r = ReadWholeFile(file);
    return r ? *r : "<" + r.error().detail + ">";
  }
#ifndef _WIN32
  static unsigned Mode(const fs::path& file) { struct stat info { };
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
  }
#endif
  // Windows has no list of a process's open files to count (under Wine /proc/self/fd is
  // Wine's own); there it counts nothing.
  static std::size_t OpenDescriptors() {
    std::size_t n = 0;
#ifndef _WIN32
    std::error_code ec;
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec))
      ++n;
#endif
    return n;
  }

  fs::path dir;
};

#ifndef _WIN32
// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t old_;
};
#endif

TEST_F(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir / "radio.dat";
  ASSERT_TRUE(WriteFileAtomically(file, std::string(8588, 'a')).ok());
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("short")).ok());
  EXPECT_EQ(Contents(file), "short");
  EXPECT_EQ(Names(), std::set<std::string>{"radio.dat"});
  Result<std::string> prefix = ReadWholeFile(file, 3);
  ASSERT_TRUE(prefix.ok());
  EXPECT_EQ(*prefix, "sho");
}

TEST_F(AtomicFileTest, FailuresNameTheFileAndTheReasonOfTheCallThatFailed) {
  const Result<std::string> missing = ReadWholeFile(dir / "missing.dat");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().text, "file error.");
  EXPECT_EQ(missing.error().detail,
            (dir / "missing.dat").string() + ": cannot open: No such file or directory");

  const Status noFolder = WriteFileAtomically(dir / "no" / "such.dat", std::string_view("x"));
  ASSERT_FALSE(noFolder.ok());
  EXPECT_NE(noFolder.error().detail.find("such.dat"), std::string::npos);
  EXPECT_NE(noFolder.error().detail.find("No such file or directory"), std::string::npos);

  // What is not a regular file is refused unread (a FIFO would wait for a writer for ever),
  // with what it is, never with an errno left over from an earlier call.
  struct Case {
    fs::path file;
    const char* reason;
  };
  std::vector<Case> cases = {{dir, "is a folder, not a file"}};
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
  cases.push_back({dir / "pipe.dat", "is a FIFO, not a regular file"});
#endif
  if (fs::exists("/dev/zero"))
    cases.push_back({"/dev/zero", "is a character device, not a regular file"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    errno = ENOENT;
    const Result<std::string> r = ReadWholeFile(c.file);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().detail, c.file.string() + ": " + c.reason);
    const Status replace = CheckReplaceable(c.file);
    ASSERT_FALSE(replace.ok());
    EXPECT_EQ(replace.error().detail, c.file.string() + ": " + c.reason);
  }
  EXPECT_TRUE(CheckReplaceable(dir / "new.dat").ok());
  // Writing over a folder or a FIFO is refused before a temporary is made.
  fs::create_directory(dir / "folder.dat");
  EXPECT_FALSE(WriteFileAtomically(dir / "folder.dat", std::string_view("x")).ok());
#ifndef _WIN32
  EXPECT_FALSE(WriteFileAtomically(dir / "pipe.dat", std::string_view("x")).ok());
  EXPECT_EQ(Names(), (std::set<std::string>{"pipe.dat", "folder.dat"}));
#else
  EXPECT_EQ(Names(), (std::set<std::string>{"folder.dat"}));
#endif
}

// A full disk or a failing device at any step: the old file stays whole, no temporary and no
// descriptor is left, and the message carries the error of the step that failed. A failed
// flush of the folder comes after the rename: the file is new, but the failure is reported.
TEST_F(AtomicFileTest, AFailingStepKeepsTheOldFileAndLeavesNothingBehind) {
  const fs::path file = dir / "radio.dat";
  struct Case {
    FileStep step;
    int err;
    const char* reason;
    const char* contents;  // of the file afterwards
  };
  const Case cases[] = {
      {FileStep::Create, EACCES, "cannot create a temporary file beside it: Permission denied",
       "old"},
      {FileStep::Write, ENOSPC, "cannot write: No space left on device", "old"},
      {FileStep::Flush, EIO, "cannot write: Input/output error", "old"},
      {FileStep::Rename, EXDEV, "cannot replace: Invalid cross-device link", "old"},
      {FileStep::FlushFolder, EIO, "cannot flush the folder: Input/output error", "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old")).ok());
    const std::size_t descriptors = OpenDescriptors();
    const Status r = WriteFileAtomically(
        file, std::string_view("new"),
        [&](FileStep step, const fs::path&) { return step == c.step ? c.err : 0; });
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().detail.find(c.reason), std::string::npos) << r.error().detail;
    EXPECT_EQ(Contents(file), c.contents);
    EXPECT_EQ(Names(), std::set<std::string>{"radio.dat"});
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

// A replaced file keeps its permission bits; a new one follows the umask.
TEST_F(AtomicFileTest, PermissionsOfTheReplacedFileStay) {
  TR716_POSIX_ONLY("Windows files have no permission bits and no umask");
#ifndef _WIN32
  const fs::path file = dir / "radio.dat";
  for (unsigned mode : {0600u, 0444u, 0640u, 0664u}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old")).ok());
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("new")).ok());
    EXPECT_EQ(Contents(file), "new");
    EXPECT_EQ(Mode(file), mode);
    fs::remove(file);
  }
  for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
    SCOPED_TRACE(mask);
    UmaskScope scope(mask);
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("x")).ok());
    EXPECT_EQ(Mode(file), 0666u & ~static_cast<unsigned>(mask));
    fs::remove(file);
  }
#endif
}

TEST(TemporaryName, OnlyOurOwnPatternCounts) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {".radio.dat.tmp-Ab3xY9", true},   {".radio.dat.tmp-Ab3xY", false},
      {".radio.dat.tmp-Ab3xY9z", false}, {".radio.dat.tmp-Ab-xY9", false},
      {"radio.dat.tmp-Ab3xY9", false},   {".radio.fre.tmp-Ab3xY9", false},
      {".radio.dat.backup", false},      {".radio.dat.Ab3xY9", false},
      {".other.dat.tmp-Ab3xY9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryNameOf(c.name, "radio.dat"), c.ours) << c.name;
}

}  // namespace
}  // namespace tr716
