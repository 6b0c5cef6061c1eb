// Saving over a file: the old file survives every failure byte for byte,
// and no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "IoTestSupport.h"
#include "io/SafeSave.h"

namespace fs = std::filesystem;

namespace {

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = iotest::FreshTestFolder("safesave");
    target = dir / "taro.rsp";
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  void WriteOld(const std::string& bytes) {
    std::ofstream(target, std::ios::binary) << bytes;
  }
  int FilesInDir() const { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

  // Runs `body` in a child process (for a lower file-size limit or another
  // user); its exit status is the result.
  static int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
  }

  fs::path dir, target;
};

TEST_F(SafeSaveTest, WritesANewFileAndReplacesAnOldOne) {
  Result<TSaveReport> r = SaveFileSafely(target, "first");
  ASSERT_TRUE(r.ok()) << r.error().text;
  EXPECT_EQ(iotest::ReadBytes(target), "first");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  r = SaveFileSafely(target, std::string(300000, 'x'));
  ASSERT_TRUE(r.ok()) << r.error().text;
  EXPECT_EQ(iotest::ReadBytes(target), std::string(300000, 'x'));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(SafeSaveTest, ALinkKeepsPointingAtTheReplacedFile) {
  WriteOld("old");
  const fs::path link = dir / "link.rsp";
  fs::create_symlink(target, link);
  ASSERT_TRUE(SaveFileSafely(link, "new").ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(iotest::ReadBytes(target), "new");
}

TEST_F(SafeSaveTest, MissingFolderAndFolderAsTarget) {
  Result<TSaveReport> r = SaveFileSafely(dir / "no-such-folder" / "taro.rsp", "x");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().text.find("No such file or directory"), std::string::npos) << r.error().text;
  fs::create_directory(dir / "sub");
  r = SaveFileSafely(dir / "sub", "x");
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

// ulimit -f: the disk takes only part of the file.
TEST_F(SafeSaveTest, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = iotest::Fixture("full.rsp");
  WriteOld(old);
  const int status = InChild([&] {
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    const Result<TSaveReport> r = SaveFileSafely(target, std::string(200000, 'y'));
    if (r.ok()) return 1;
    return r.error().text.find("File too large") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(iotest::ReadBytes(target), old);
  EXPECT_EQ(FilesInDir(), 1);
}

// A folder the user may not write to: as another user when run as root,
// which ignores permission bits.
TEST_F(SafeSaveTest, RefusedFolderLeavesTheOldFile) {
  WriteOld("old");
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  // The file is not the user's to write either (one that is gets written
  // in place: SaveTruthTest).
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const int status = InChild([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    const Result<TSaveReport> r = SaveFileSafely(target, "new");
    if (r.ok()) return 1;
    return r.error().text.find("Permission denied") != std::string::npos ? 0 : 2;
  });
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(iotest::ReadBytes(target), "old");
  EXPECT_EQ(FilesInDir(), 1);
}

}  // namespace
