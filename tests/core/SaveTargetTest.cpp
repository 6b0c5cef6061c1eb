// Every writer replaces only a regular file (or the file a link names):
// a named pipe, a socket, a device node, a folder or a looping link at the
// name is refused before anything is written, and stays what it was. The
// device nodes are made in the test's own folder, as root only.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "IoTestSupport.h"
#include "cli/Cli.h"
#include "io/SafeSave.h"

namespace fs = std::filesystem;

namespace {

const std::string kCatalogs = MONTEGURA_FIXTURES "/catalog";

class SaveTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = iotest::FreshTestFolder("savetarget"); }
  void TearDown() override {
    for (int fd : sockets_) ::close(fd);
    fs::remove_all(dir);
  }

  struct Node {
    std::string name;
    fs::path path;
    std::string reason;  // a piece of the refusal's text
  };

  // What lies at `path` now: its type and inode, for "stayed as it was".
  static std::pair<mode_t, ino_t> Identity(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_mode & S_IFMT, st.st_ino};
  }

  fs::path Socket(const std::string& name) {
    const fs::path p = dir / name;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    sockets_.push_back(fd);
    return p;
  }

  // Every kind of name that is no file to write over; the device nodes
  // only as root (they need CAP_MKNOD).
  std::vector<Node> Nodes() {
    std::vector<Node> nodes;
    const fs::path fifo = dir / "pipe.out";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    nodes.push_back({"named pipe", fifo, "名前付きパイプ"});
    fs::create_symlink(fifo, dir / "pipe-link.out");
    nodes.push_back({"link to a named pipe", dir / "pipe-link.out", "名前付きパイプ"});
    nodes.push_back({"socket", Socket("socket.out"), "ソケット"});
    fs::create_directory(dir / "folder.out");
    nodes.push_back({"folder", dir / "folder.out", "フォルダー"});
    fs::create_symlink(dir / "loop-b.out", dir / "loop-a.out");
    fs::create_symlink(dir / "loop-a.out", dir / "loop-b.out");
    nodes.push_back({"looping link", dir / "loop-a.out", "循環"});
    if (::geteuid() == 0) {
      // The numbers of the null device and of a loop device, made here.
      const fs::path chr = dir / "null.out", blk = dir / "loop.out";
      EXPECT_EQ(::mknod(chr.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
      EXPECT_EQ(::mknod(blk.c_str(), S_IFBLK | 0600, ::makedev(7, 250)), 0);
      nodes.push_back({"character device", chr, "デバイス"});
      nodes.push_back({"block device", blk, "デバイス"});
      fs::create_symlink(chr, dir / "null-link.out");
      nodes.push_back({"link to a character device", dir / "null-link.out", "デバイス"});
    }
    return nodes;
  }

  int FilesInDir() const { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

  fs::path dir;

 private:
  std::vector<int> sockets_;
};

TEST_F(SaveTargetTest, TheSaveRefusesEveryNameThatIsNoFile) {
  const std::vector<Node> nodes = Nodes();
  const int files = FilesInDir();
  for (const Node& n : nodes) {
    SCOPED_TRACE(n.name);
    const auto before = Identity(n.path);
    const Result<TSaveReport> r = SaveFileSafely(n.path, "new bytes");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().text.find(n.reason), std::string::npos) << r.error().text;
    EXPECT_FALSE(CheckSaveTarget(n.path).ok());
    EXPECT_EQ(Identity(n.path), before);
    EXPECT_EQ(FilesInDir(), files) << "a temporary file was left";
  }
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root; the other names were tested";
}

// A regular file, a link to one (the link stays, its file is written) and
// a free name, including a link whose file does not exist yet.
TEST_F(SaveTargetTest, FilesLinksToFilesAndFreeNamesAreWritten) {
  std::ofstream(dir / "old.out") << "old";
  fs::create_symlink(dir / "old.out", dir / "link.out");
  fs::create_symlink(dir / "later.out", dir / "dangling.out");
  for (const char* name : {"old.out", "link.out", "free.out", "dangling.out"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(CheckSaveTarget(dir / name).ok());
    const Result<TSaveReport> r = SaveFileSafely(dir / name, name);
    ASSERT_TRUE(r.ok()) << r.error().text;
    EXPECT_EQ(iotest::ReadBytes(dir / name), name);
    EXPECT_EQ(r->stamp.size, std::string(name).size());
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.out"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.out"));
  EXPECT_EQ(iotest::ReadBytes(dir / "later.out"), "dangling.out");
}

// Each -o of the tool: exit 2, one line naming the output, nothing made
// (the PDF maker is never asked), the node as it was.
TEST_F(SaveTargetTest, TheToolRefusesEveryOutputThatIsNoFile) {
  int pdfCalls = 0;
  const TPdfMaker pdf = [&pdfCalls](const std::string&, const TPortraitRaster&) {
    ++pdfCalls;
    return std::string("%PDF-");
  };
  const std::vector<Node> nodes = Nodes();
  const int files = FilesInDir();
  for (const Node& n : nodes) {
    for (const char* command : {"sheet", "pdf", "udonarium"}) {
      SCOPED_TRACE(n.name + " " + command);
      const auto before = Identity(n.path);
      std::ostringstream out, err;
      const int status = RunCli({command, iotest::FixturePath("full.rsp"), "--catalogs", kCatalogs, "-o", n.path.string()},
                                out, err, std::string(), pdf);
      const std::string message = err.str();
      EXPECT_EQ(status, 2);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(message.rfind("montegura-cli: " + n.path.string() + ": ファイルの保存に失敗しました: ", 0), 0u) << message;
      EXPECT_NE(message.find(n.reason), std::string::npos) << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
      EXPECT_EQ(Identity(n.path), before);
    }
  }
  EXPECT_EQ(pdfCalls, 0);
  EXPECT_EQ(FilesInDir(), files);

  // Through a link to a file, the file is written and the link kept.
  std::ofstream(dir / "sheet.html") << "old";
  fs::create_symlink(dir / "sheet.html", dir / "sheet-link.html");
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"sheet", iotest::FixturePath("full.rsp"), "--catalogs", kCatalogs, "-o",
                    (dir / "sheet-link.html").string()},
                   out, err),
            0)
      << err.str();
  EXPECT_TRUE(fs::is_symlink(dir / "sheet-link.html"));
  EXPECT_EQ(iotest::ReadBytes(dir / "sheet.html"), iotest::Fixture("full.html"));
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root; the other names were tested";
}

}  // namespace
