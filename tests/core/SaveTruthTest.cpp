// Saves tell the truth: a folder that cannot be flushed, a read-only file,
// a folder the user cannot write, a full disk, a read-only mount and a kill
// in the middle of a save. The cases that need another user, a mount or a
// traced process run as root only and are skipped otherwise.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "IoTestSupport.h"
#include "io/SafeSave.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNobody = 65534;

class SaveTruthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = iotest::FreshTestFolder("savetruth");
    target = dir / "taro.rsp";
  }
  void TearDown() override {
    ::umount2(dir.c_str(), MNT_DETACH);
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  void WriteOld(const std::string& bytes) { std::ofstream(target, std::ios::binary) << bytes; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Root() { return ::geteuid() == 0; }
  // strace installed and allowed to trace here.
  static bool CanTrace() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }

  // Runs `body` in a child process; its exit status is the result (100 when
  // it did not exit).
  static int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
  }
  static bool BecomeNobody() { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; }
  // 0 when `r` failed with every piece of `expected` in its text.
  static int FailedWith(const Result<TSaveReport>& r, std::initializer_list<const char*> expected) {
    if (r.ok()) return 1;
    for (const char* e : expected)
      if (r.error().text.find(e) == std::string::npos) return 2;
    return 0;
  }

  // Runs the save probe below under strace with `options`; what it printed.
  std::string SaveUnderStrace(const std::string& options) const {
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 MONTEGURA_SAVE_PROBE='" + target.string() + "' strace -f -qq -o /dev/null " +
                                options + " " + fs::read_symlink("/proc/self/exe").string() +
                                " --gtest_also_run_disabled_tests --gtest_filter=SaveProbe.* 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buf{};
      while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
      ::pclose(p);
    }
    return out;
  }

  fs::path dir, target;
};

TEST_F(SaveTruthTest, AReadOnlyFileIsNotReplaced) {
  WriteOld("old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Result<TSaveReport> r = SaveFileSafely(target, "new");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().text.find("読み取り専用"), std::string::npos) << r.error().text;
  EXPECT_NE(r.error().text.find("名前を付けて保存"), std::string::npos) << r.error().text;
  EXPECT_EQ(iotest::ReadBytes(target.string()), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
  // Another name in the same folder is still written.
  EXPECT_TRUE(SaveFileSafely(dir / "jiro.rsp", "new").ok());
}

// The folder refuses new names but the file may be written: it is
// rewritten in place, shorter or longer than before.
TEST_F(SaveTruthTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  if (!Root()) GTEST_SKIP() << "needs root to act as another user";
  WriteOld(std::string(5000, 'o'));
  fs::permissions(target, fs::perms::all);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  for (const std::string& bytes : {std::string("short"), std::string(20000, 'n')}) {
    const int status = InChild([&] {
      if (!BecomeNobody()) return 3;
      const Result<TSaveReport> r = SaveFileSafely(target, bytes);
      return r.ok() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(iotest::ReadBytes(target.string()), bytes);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
}

// In place on a disk that fills: the failure is reported.
TEST_F(SaveTruthTest, AFailedWriteInPlaceIsReported) {
  if (!Root()) GTEST_SKIP() << "needs root for a small tmpfs and another user";
  const int status = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 4;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) return 4;
    WriteOld("old");
    fs::permissions(target, fs::perms::all);
    if (!BecomeNobody()) return 3;
    return FailedWith(SaveFileSafely(target, std::string(200000, 'n')), {"その場で", "No space left on device"});
  });
  if (status == 4) GTEST_SKIP() << "no tmpfs could be mounted here";
  EXPECT_EQ(status, 0);
}

// In place on a disk that fills: the room is reserved before a byte is
// written, so a save that cannot fit is refused and the old file stays
// byte for byte; one that fits is written. Run as another user, since root
// may write into a folder whatever its mode.
TEST_F(SaveTruthTest, InPlaceASaveThatCannotFitLeavesTheOldFile) {
  if (!Root()) GTEST_SKIP() << "needs root for a small tmpfs and another user";
  const std::string old = [] {
    std::string s = iotest::Fixture("new.rsp").substr(0, 2000);
    s.resize(2000, 'o');
    return s;
  }();
  const struct {
    const char* name;
    std::size_t filler;    // bytes of another file on the 64 KiB disk
    std::size_t newSize;   // the save's size
    std::uintmax_t fileLimit;  // RLIMIT_FSIZE, 0 for none
    bool fits;
    const char* reason;
  } cases[] = {
      {"far larger than the disk", 0, 200000, 0, false, "No space left on device"},
      {"larger than the room left", 48 * 1024, 20000, 0, false, "No space left on device"},
      {"beyond the file size limit", 0, 20000, 8192, false, "File too large"},
      {"fits beside another file", 32 * 1024, 20000, 0, true, ""},
      {"shorter", 48 * 1024, 100, 0, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes(c.newSize, 'n');
    const int status = InChild([&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 4;
      if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) return 4;
      WriteOld(old);
      fs::permissions(target, fs::perms::all);
      if (c.filler > 0) std::ofstream(dir / "filler", std::ios::binary) << std::string(c.filler, 'f');
      if (!BecomeNobody()) return 3;
      if (c.fileLimit > 0) {
        const rlimit limit{c.fileLimit, c.fileLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      }
      const Result<TSaveReport> r = SaveFileSafely(target, bytes);
      if (c.fits) return r.ok() && iotest::ReadBytes(target.string()) == bytes ? 0 : 1;
      if (const int failed = FailedWith(r, {"その場で", "ファイルは元のまま", c.reason}); failed != 0) {
        std::fprintf(stderr, "%s\n", r.ok() ? "saved" : r.error().text.c_str());
        return failed;
      }
      return iotest::ReadBytes(target.string()) == old ? 0 : 5;
    });
    if (status == 4) GTEST_SKIP() << "no tmpfs could be mounted here";
    EXPECT_EQ(status, 0);
  }
}

// A full disk with a writable folder: the old file stays.
TEST_F(SaveTruthTest, AFullDiskLeavesTheOldFile) {
  if (!Root()) GTEST_SKIP() << "needs root for a small tmpfs";
  const int status = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 4;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return 4;
    WriteOld("old");
    if (FailedWith(SaveFileSafely(target, std::string(200000, 'n')), {"No space left on device"}) != 0) return 1;
    if (iotest::ReadBytes(target.string()) != "old") return 2;
    return fs::directory_iterator(dir) == fs::directory_iterator() ? 5 : 0;
  });
  if (status == 4) GTEST_SKIP() << "no tmpfs could be mounted here";
  EXPECT_EQ(status, 0);
}

TEST_F(SaveTruthTest, AReadOnlyMountIsReportedAndTheFileStays) {
  if (!Root()) GTEST_SKIP() << "needs root for a bind mount";
  WriteOld("old");
  const int status = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 4;
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return 4;
    return FailedWith(SaveFileSafely(target, "new"), {"Read-only file system"});
  });
  if (status == 4) GTEST_SKIP() << "no bind mount could be made here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(iotest::ReadBytes(target.string()), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
}

// A folder the user may write and enter but not open: the file is there,
// and the save says it may not be on the disk yet.
TEST_F(SaveTruthTest, AFolderThatCannotBeOpenedIsReported) {
  if (!Root()) GTEST_SKIP() << "needs root to act as another user";
  WriteOld("old");
  fs::permissions(target, fs::perms::all);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);
  const int status = InChild([&] {
    if (!BecomeNobody()) return 3;
    const Result<TSaveReport> r = SaveFileSafely(target, "new");
    if (!r.ok()) return 1;
    return r->warning.find("フォルダーを開けません") != std::string::npos &&
                   r->warning.find("ディスクに記録されていない可能性") != std::string::npos
               ? 0
               : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(iotest::ReadBytes(target.string()), "new");
}

// The second fsync of a save is the folder's.
TEST_F(SaveTruthTest, AFailedFolderFlushIsReported) {
  if (!Root() || !CanTrace()) GTEST_SKIP() << "needs root and a working strace for fault injection";
  WriteOld("old");
  const std::string out = SaveUnderStrace("-e trace=fsync -e inject=fsync:error=EIO:when=2");
  EXPECT_NE(out.find("PROBE saved"), std::string::npos) << out;
  EXPECT_NE(out.find("フォルダーの書き出しに失敗しました: Input/output error"), std::string::npos) << out;
  EXPECT_EQ(iotest::ReadBytes(target.string()), "probe");
  // And the file's own flush failing is a failure, the old file kept.
  WriteOld("old");
  const std::string failed = SaveUnderStrace("-e trace=fsync -e inject=fsync:error=EIO:when=1");
  EXPECT_NE(failed.find("PROBE failed ディスクへの書き出しに失敗しました"), std::string::npos) << failed;
  EXPECT_EQ(iotest::ReadBytes(target.string()), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
}

// Killed before the new file has a name, nothing is left; killed between
// naming and the rename, the next save removes the named file. A temporary
// file that a running save holds is left alone.
TEST_F(SaveTruthTest, NoTemporaryFileOutlivesAKill) {
  if (!Root() || !CanTrace()) GTEST_SKIP() << "needs root and a working strace for fault injection";
  WriteOld("old");
  SaveUnderStrace("-e trace=fsync -e inject=fsync:signal=KILL:when=1");
  EXPECT_EQ(iotest::ReadBytes(target.string()), "old");
  // Where the filesystem has no unnamed files, the next save cleans up.
  if (const int unnamed = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600); unnamed >= 0) {
    ::close(unnamed);
    EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
  } else {
    ASSERT_TRUE(SaveFileSafely(target, "old").ok());
    EXPECT_EQ(Names(), std::vector<std::string>{"taro.rsp"});
  }

  SaveUnderStrace("-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL");
  EXPECT_EQ(iotest::ReadBytes(target.string()), "old");
  const auto left = Names();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rfind(".taro.rsp.", 0), 0u) << left[0];

  // One more temporary file, held by a save that is still running.
  const fs::path held = dir / ".taro.rsp.HELD01";
  std::ofstream(held) << "x";
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const int status = InChild([&] {
    ::close(fd);  // the lock stays with the parent's descriptor
    return SaveFileSafely(target, "new").ok() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{".taro.rsp.HELD01", "taro.rsp"}));
  ::close(fd);
  EXPECT_EQ(iotest::ReadBytes(target.string()), "new");
}

// Not a test of its own: the process that SaveUnderStrace traces.
TEST(SaveProbe, DISABLED_SavesTheFileNamedInTheEnvironment) {
  const char* path = std::getenv("MONTEGURA_SAVE_PROBE");
  ASSERT_NE(path, nullptr);
  const Result<TSaveReport> r = SaveFileSafely(path, "probe");
  if (r.ok())
    std::printf("PROBE saved %s\n", r->warning.c_str());
  else
    std::printf("PROBE failed %s\n", r.error().text.c_str());
  std::fflush(stdout);
}

}  // namespace
