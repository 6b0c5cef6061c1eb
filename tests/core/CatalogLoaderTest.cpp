// Catalog files as users bring them: special files, broken links, empty or
// garbage files, skipped lines, UTF-8 text and files too large to read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "CatalogTestSupport.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogLoader.h"

namespace {

using catalogtest::CatalogLoadResult;
using catalogtest::SjisLines;
using catalogtest::TempFolder;
using catalogtest::Utf8Lines;
namespace fs = std::filesystem;

// Loads `path` on a thread and gives up after five seconds: a load that
// blocks is a failure, and the blocked thread cannot be joined.
CatalogLoadResult LoadWithTimeLimit(const fs::path& path, TCatalog& catalog) {
  auto done = std::make_shared<std::promise<CatalogLoadResult>>();
  auto result = done->get_future();
  std::thread([done, path, &catalog] { done->set_value(catalogtest::Outcome(LoadCatalogFile(path, CatalogKind::Techniques, catalog))); })
      .detach();
  if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    std::fprintf(stderr, "loading %s blocked\n", path.c_str());
    std::abort();
  }
  return result.get();
}

// The message without the path and the file name: no text of the system's
// own (English) may be left in it.
bool HasEnglish(std::string message, const fs::path& path) {
  for (const std::string& known : {path.string(), std::string("waza.tdb"), std::string("MiB")})
    for (std::size_t at; (at = message.find(known)) != std::string::npos;) message.erase(at, known.size());
  for (char c : message)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

const char* const kRow1 = "打 0 チョップ -1 0 胸 *";
const char* const kRow2 = "投 6 ボディスラム -2 1 背中 チョップ";
const char* const kShort = "打 0 短い";

// Bytes that are not text: no blank, no 0x1A, a line feed every 100 bytes.
std::string Garbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 1; i <= 4000; ++i) {
    state = state * 1103515245u + 12345u;
    char c = static_cast<char>(state >> 16);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a' || c == '\n') c = '\xff';
    bytes += i % 100 == 0 ? '\n' : c;
  }
  return bytes;
}

struct HostileCase {
  const char* what;
  std::function<void(const TempFolder&, const fs::path&)> make;  // creates waza.tdb
  const char* error;                 // fragment of the refusal, or nullptr when it loads
  int rows;                          // rows loaded when it loads
  std::vector<std::string> notice;   // fragments of the notice; empty: no notice
};

void Text(const TempFolder& dir, const std::string& bytes) { dir.Write("waza.tdb", bytes); }

TEST(LoadCatalogFile, HostileFilesAreRefusedOrReportedNamingTheFile) {
  const std::vector<HostileCase> cases = {
      {"absent", [](auto&, auto&) {}, "ファイルがありません", 0, {}},
      {"named pipe", [](auto&, const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "通常のファイルではありません (名前付きパイプ)", 0, {}},
      {"link to itself", [](auto&, const fs::path& p) { fs::create_symlink("waza.tdb", p); },
       "シンボリックリンクが循環しています", 0, {}},
      {"dangling link", [](auto&, const fs::path& p) { fs::create_symlink("nowhere.tdb", p); },
       "リンク先のファイルがありません", 0, {}},
      {"link to a device", [](auto&, const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "通常のファイルではありません (デバイス)", 0, {}},
      {"folder", [](auto&, const fs::path& p) { fs::create_directory(p); }, "フォルダです", 0, {}},
      {"empty", [](auto& d, auto&) { Text(d, ""); }, "読み込める行がありません", 0, {}},
      {"garbage", [](auto& d, auto&) { Text(d, Garbage()); }, "読み込める行がありません", 0,
       {"1, 2, 3, 4, 5 行目ほか 35 行は項目が足りない"}},
      {"too few fields on lines 3 and 7, a blank line 5",
       [](auto& d, auto&) { Text(d, SjisLines({kRow1, kRow2, kShort, kRow1, "", kRow2, kShort, kRow1})); },
       nullptr, 5, {"waza.tdb の 3, 7 行目は項目が足りないため読み込みませんでした。"}},
      {"0x1A followed by rows", [](auto& d, auto&) { Text(d, SjisLines({kRow1, kRow2}) + "\x1a" + SjisLines({kRow1})); },
       nullptr, 2, {"3 行目にある終端記号 (0x1A) より後ろは読み込みませんでした。"}},
      {"0x1A followed by blank space", [](auto& d, auto&) { Text(d, SjisLines({kRow1, kRow2}) + "\x1a\r\n \t\n"); },
       nullptr, 2, {}},
      {"UTF-8 character code page 932 lacks",
       [](auto& d, auto&) { Text(d, Utf8Lines({kRow1, "関 8 腕ひしぎ〜 -3 0 腕 *", kRow2})); }, nullptr, 2,
       {"2 行目は Shift-JIS にない文字「〜」(U+301C) を含むため"}},
      {"over 64 MiB (sparse)",
       [](auto& d, const fs::path& p) {
         Text(d, SjisLines({kRow1}));
         fs::resize_file(p, kMaxCatalogBytes + 1);
       },
       "64 MiB (67,108,864 バイト) を超えているため読み込みません", 0, {}},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path file = dir.path() / "waza.tdb";
    c.make(dir, file);
    TCatalog catalog(technique::kColumns, technique::Name);
    catalog.AppendRow({"a", "b", "c", "d", "e", "f", "g"});
    CatalogLoadResult r = LoadWithTimeLimit(file, catalog);
    if (c.error) {
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      EXPECT_NE(r.error.find("カタログファイル waza.tdb"), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
      EXPECT_FALSE(HasEnglish(r.error, file)) << r.error;
      EXPECT_EQ(catalog.RowCount(), 0);
    } else {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(catalog.RowCount(), c.rows);
    }
    for (const std::string& fragment : c.notice) {
      EXPECT_NE(r.notice.find(fragment), std::string::npos) << r.notice;
      EXPECT_NE(r.notice.find(file.string()), std::string::npos) << r.notice;
    }
    if (c.notice.empty()) {
      EXPECT_EQ(r.notice, "");
    }
  }
}

TEST(LoadCatalogFile, AFileOfExactly64MiBIsRead) {
  TempFolder dir;
  const fs::path file = dir.Write("waza.tdb", "");
  fs::resize_file(file, kMaxCatalogBytes);  // NUL bytes, no line feed
  TCatalog catalog(technique::kColumns, technique::Name);
  CatalogLoadResult r = catalogtest::Outcome(LoadCatalogFile(file, CatalogKind::Techniques, catalog));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("読み込める行がありません"), std::string::npos) << r.error;
}

TEST(ReadCatalogBytes, FilesOfUnannouncedSizeAreReadWhole) {
  std::string bytes, reason;
  ASSERT_TRUE(ReadCatalogBytes("/proc/self/status", bytes, reason)) << reason;
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\n');
}

// Root reads any file; a child that gives up root meets the refusal.
TEST(LoadCatalogFile, RefusedPermissionIsSaidInJapanese) {
  TempFolder dir;
  const fs::path file = dir.Write("waza.tdb", SjisLines({kRow1}));
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(file, fs::perms::none);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    TCatalog catalog(technique::kColumns, technique::Name);
    CatalogLoadResult r = catalogtest::Outcome(LoadCatalogFile(file, CatalogKind::Techniques, catalog));
    const std::string message = r.ok ? "loaded" : r.error;
    if (write(pipeFds[1], message.data(), message.size()) < 0) _exit(4);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(message.find("読み取りが許可されていません"), std::string::npos) << message;
  EXPECT_FALSE(HasEnglish(message, file)) << message;
}

// A UTF-8 catalog gives exactly the rows of the same text in code page 932:
// with or without a byte-order mark, with CR LF line ends, with characters
// whose code page 932 form is special (～ U+FF5E, ① and ｶ half-width).
TEST(LoadCatalogFile, Utf8CatalogGivesTheRowsOfItsShiftJisTwin) {
  const auto lines = {"打 0 チョップ -1 0 胸 *", "投 6 ボディスラム～① -2 1 ｾﾅｶ チョップ", "Judo 0 abc -1 0 x *"};
  TempFolder dir;
  TCatalog twin(technique::kColumns, technique::Name);
  ASSERT_TRUE(catalogtest::Outcome(LoadCatalogFile(dir.Write("sjis.tdb", SjisLines(lines)), CatalogKind::Techniques, twin)).ok);
  ASSERT_EQ(twin.RowCount(), 3);
  std::string crlf;
  for (const char* l : lines) crlf += std::string(l) + "\r\n";
  const std::pair<const char*, std::string> cases[] = {
      {"no BOM", Utf8Lines(lines)}, {"BOM", "\xEF\xBB\xBF" + Utf8Lines(lines)}, {"BOM, CR LF", "\xEF\xBB\xBF" + crlf}};
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    TCatalog catalog(technique::kColumns, technique::Name);
    CatalogLoadResult r = catalogtest::Outcome(LoadCatalogFile(dir.Write("utf8.tdb", text), CatalogKind::Techniques, catalog));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.report.utf8);
    EXPECT_EQ(r.notice, "");
    ASSERT_EQ(catalog.RowCount(), twin.RowCount());
    for (int r = 0; r < twin.RowCount(); ++r)
      for (int k = 0; k < technique::kColumns; ++k) EXPECT_EQ(catalog.At(r, k), twin.At(r, k)) << r << "," << k;
  }
}

// Shift-JIS text is never converted, whatever bytes it holds; an ASCII-only
// file needs no conversion either.
TEST(ParseCatalogText, ShiftJisAndAsciiTextIsTakenAsItIs) {
  const std::string sjisText = SjisLines({"打 0 チョップ -1 0 胸 *", "関 1 ｱｲｳ表 -1 0 腕 *"}) + "\x81\x40 1 a -1 0 b *\n";
  CatalogParseReport report;
  TCatalog catalog(technique::kColumns, technique::Name);
  ParseCatalogText(sjisText, CatalogKind::Techniques, catalog, report);
  EXPECT_FALSE(report.utf8);
  ASSERT_EQ(catalog.RowCount(), 3);
  EXPECT_EQ(catalog.At(1, technique::Name), sjis::Literal("ｱｲｳ表"));
  EXPECT_EQ(catalog.At(2, technique::Category), "\x81\x40");

  CatalogParseReport ascii;
  TCatalog plain(technique::kColumns, technique::Name);
  ParseCatalogText("a 0 b -1 0 c *\n", CatalogKind::Techniques, plain, ascii);
  EXPECT_FALSE(ascii.utf8);
  EXPECT_EQ(plain.RowCount(), 1);
}

TEST(ParseCatalogText, RowLinesAndLongNoticesAreCapped) {
  std::string text = SjisLines({kRow1});
  for (int i = 0; i < 8; ++i) text += "x\n";
  text += SjisLines({kRow2});
  std::vector<int> rowLines;
  CatalogParseReport report;
  report.rowLines = &rowLines;
  TCatalog catalog(technique::kColumns, technique::Name);
  ParseCatalogText(text, CatalogKind::Techniques, catalog, report);
  EXPECT_EQ(rowLines, (std::vector<int>{1, 10}));
  EXPECT_EQ(report.shortLineCount, 8);
  EXPECT_EQ(CatalogNotice("waza.tdb", report),
            "カタログファイル waza.tdb の 2, 3, 4, 5, 6 行目ほか 3 行は項目が足りないため読み込みませんでした。");
}

}  // namespace
