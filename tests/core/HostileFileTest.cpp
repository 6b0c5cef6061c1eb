// Files that are no character files: pipes, devices, folders, sockets, huge
// files and files of separator lines are refused with a reason, without
// blocking and before they are read, by the reader and by montegura-cli.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "IoTestSupport.h"
#include "cli/Cli.h"
#include "io/CharacterFile.h"

namespace fs = std::filesystem;

namespace {

class HostileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hostile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file of `size` bytes that takes no room on the disk.
  fs::path Sparse(const std::string& name, std::uintmax_t size) {
    const fs::path p = dir / name;
    std::ofstream(p).put('x');
    fs::resize_file(p, size);
    return p;
  }

  struct Case {
    std::string name;
    fs::path path;
    std::string reason;  // a piece of the reason given
  };

  // Every case refused by the reader and by each command of the CLI, the
  // message naming the file on one line.
  void ExpectRefused(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Result<std::string> read = ReadCharacterFileBytes(c.path);
      ASSERT_FALSE(read.ok());
      EXPECT_NE(read.error().text.find(c.reason), std::string::npos) << read.error().text;
      for (const char* command : {"show", "json", "sheet", "check"}) {
        std::ostringstream out, err;
        const int status = RunCli({command, c.path.string(), "--catalogs", MONTEGURA_FIXTURES "/catalog"}, out, err);
        EXPECT_EQ(status, 2) << command;
        EXPECT_EQ(out.str(), "") << command;
        const std::string message = err.str();
        EXPECT_NE(message.find(c.path.string() + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
      }
    }
  }

  fs::path dir;
};

TEST_F(HostileFileTest, SpecialFilesAreRefusedWithoutBlocking) {
  const fs::path fifo = dir / "pipe.rsp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.rsp");
  fs::create_symlink("/dev/urandom", dir / "urandom.rsp");
  fs::create_directory(dir / "folder.rsp");
  const fs::path socketPath = dir / "socket.rsp";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ExpectRefused({
      {"named pipe without a writer", fifo, "名前付きパイプ"},
      {"link to /dev/zero", dir / "zero.rsp", "デバイス"},
      {"link to /dev/urandom", dir / "urandom.rsp", "デバイス"},
      {"folder", dir / "folder.rsp", "フォルダ"},
      {"socket", socketPath, "通常のファイルではありません"},
  });
  ::close(sock);
}

TEST_F(HostileFileTest, HugeFilesAreRefusedBeforeTheyAreRead) {
  const std::string tooLarge = "16 MiB (16,777,216 バイト) を超えているため読み込みません";
  ExpectRefused({
      {"2 GB", Sparse("huge.rsp", 2'000'000'000), tooLarge},
      {"one line of 500 MB", Sparse("line.rsp", 500'000'000), tooLarge},
      {"one byte over the bound", Sparse("over.rsp", kMaxCharacterFileBytes + 1), tooLarge},
  });
  // At the bound the file is read, and then refused for what it holds.
  const fs::path atBound = Sparse("bound.rsp", kMaxCharacterFileBytes);
  const Result<std::string> read = ReadCharacterFileBytes(atBound);
  ASSERT_TRUE(read.ok()) << read.error().text;
  EXPECT_EQ(read->size(), kMaxCharacterFileBytes);
}

// Ten million separator lines: too large; a few thousand: the numbers of
// the fifth line are a separator, so this is no character file.
TEST_F(HostileFileTest, FilesOfSeparatorLinesAreNoCharacters) {
  const std::string line = "----From/ToHere----\n";
  const fs::path shm = fs::exists("/dev/shm") ? fs::path("/dev/shm") : dir;
  const fs::path many = shm / ("separators-" + std::to_string(::getpid()) + ".rsp");
  {
    std::string block;
    for (int i = 0; i < 100000; ++i) block += line;
    std::ofstream out(many, std::ios::binary);
    for (int i = 0; i < 100; ++i) out << block;
  }
  ASSERT_EQ(fs::file_size(many), 10'000'000u * line.size());
  ExpectRefused({{"ten million separator lines", many, "を超えているため読み込みません"}});
  fs::remove(many);

  std::string few;
  for (int i = 0; i < 5000; ++i) few += line;
  std::ofstream(dir / "few.rsp", std::ios::binary) << few;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"show", (dir / "few.rsp").string(), "--catalogs", MONTEGURA_FIXTURES "/catalog"}, out, err), 2);
  EXPECT_NE(err.str().find("キャラクターファイルではありません: 5行目は身長と体重の行のはずですが、区切り行です。"),
            std::string::npos)
      << err.str();
}

// A separator on any line that holds numbers or flags refuses the file
// (and changes nothing); the same line with damaged numbers is repaired.
TEST_F(HostileFileTest, ASeparatorWhereNumbersBelongRefusesTheFile) {
  const std::string text = iotest::Fixture("new.rsp");
  const std::string sep = "----From/ToHere----\n";
  struct Case {
    std::string name, from;
    int line;
    const char* what;
  } cases[] = {
      {"height and weight", "163 50\n", 5, "身長と体重"},
      {"attributes", "10 10 10 10\n", 9, "能力値"},
      {"styles", "0000000 1 1 0 0\n", 10, "スタイルと必須特徴"},
      {"first wrestling skill", "0 0.0\n", 19, "プロレス技能"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = text;
    bytes.replace(bytes.find(c.from), c.from.size(), sep);
    TWrestler w = iotest::FullCharacter();
    TPortraitBuffer portrait;
    const TWrestler before = w;
    const Result<TReadReport> r = ReadCharacterFile(bytes, w, portrait);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::Format);
    EXPECT_EQ(r.error().text, "キャラクターファイルではありません: " + std::to_string(c.line) + "行目は" + c.what +
                                  "の行のはずですが、区切り行です。");
    EXPECT_EQ(CharacterFileBytes(w, portrait), CharacterFileBytes(before, portrait));

    bytes = text;
    bytes.replace(bytes.find(c.from), c.from.size(), "x y z w\n");
    TWrestler repaired;
    repaired.Reset();
    const Result<TReadReport> ok = ReadCharacterFile(bytes, repaired, portrait);
    ASSERT_TRUE(ok.ok()) << ok.error().text;
    EXPECT_FALSE(ok->changed.empty());
  }
}

}  // namespace
