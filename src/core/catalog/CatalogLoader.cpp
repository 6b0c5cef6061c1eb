#include "catalog/CatalogLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "catalog/CatalogText.h"

namespace {

// Field separators: space, tab, and the other blank controls.
constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {' ', '\t', '\r', '\v', '\f'}) t[c] = true;
  return t;
}();

// Bytes that end a field: the blanks and the line feed.
constexpr std::array<bool, 256> kStop = [] {
  std::array<bool, 256> t = kBlank;
  t['\n'] = true;
  return t;
}();

inline bool IsBlank(char c) { return kBlank[static_cast<unsigned char>(c)]; }

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The first blank or line feed in [p, end), or end. Eight bytes at a time:
// every such byte is below 0x21, so only words holding one are looked at
// closely. No code page 932 trail byte is below 0x40, so cutting byte-wise
// is safe.
const char* FindStop(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    while (end - p >= 8) {
      std::uint64_t x;
      std::memcpy(&x, p, 8);
      // High bit set for each byte below 0x21 (exact for the lowest one;
      // any above it is checked against the table anyway).
      std::uint64_t m = (x - kOnes * 0x21) & ~x & kHigh;
      while (m) {
        const int i = std::countr_zero(m) / 8;
        if (kStop[static_cast<unsigned char>(p[i])]) return p + i;
        m &= m - 1;
      }
      p += 8;
    }
  }
  while (p < end && !kStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

int CountLines(std::string_view text) {
  int n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    ++n;
    p = static_cast<const char*>(nl) + 1;
  }
  return n;
}

class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { ::close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

const char* FileTypeText(mode_t mode) {
  if (S_ISFIFO(mode)) return "名前付きパイプ";
  if (S_ISSOCK(mode)) return "ソケット";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
  return "特殊ファイル";
}

std::string TooLargeText() { return "64 MiB (67,108,864 バイト) を超えているため読み込みません"; }

std::string JoinNumbers(const std::vector<int>& numbers, std::size_t count) {
  std::string s;
  for (std::size_t i = 0; i < count && i < numbers.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(numbers[i]);
  }
  return s;
}

}  // namespace

const char* CatalogFileName(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::Traits: return "tokucho.tdb";
    case CatalogKind::Skills: return "ginou.tdb";
    case CatalogKind::Techniques: return "waza.tdb";
  }
  return "";
}

int CatalogColumns(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::Traits: return trait::kColumns;
    case CatalogKind::Skills: return skill::kColumns;
    case CatalogKind::Techniques: return technique::kColumns;
  }
  return 0;
}

namespace {

// Cuts the catalog's own text `text` into rows. Lines numbered in `dropped`
// (ascending) were not converted and are passed over without a word.
void ParseRows(std::string_view text, CatalogKind kind, TCatalog& catalog, CatalogParseReport& report,
               const std::vector<int>& dropped) {
  const int columns = CatalogColumns(kind);
  // A row takes at least two bytes per column, so a file of blank lines
  // does not reserve room for rows it cannot hold.
  const int maxRows = static_cast<int>(text.size() / (2 * static_cast<std::size_t>(columns)));
  catalog.Reserve(catalog.RowCount() + std::min(CountLines(text), maxRows));
  std::string_view fields[technique::kColumns];
  auto nextDropped = dropped.begin();
  int lineNumber = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  // Fields and line ends are found in one pass; the rest of a line after
  // its last needed field is passed over.
  for (;;) {
    int n = 0;
    for (;;) {
      while (p < end && IsBlank(*p)) ++p;
      if (p == end || *p == '\n') break;
      if (n == columns) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!p) p = end;
        break;
      }
      const char* start = p;
      p = FindStop(p, end);
      fields[n++] = std::string_view(start, static_cast<std::size_t>(p - start));
    }
    if (p == end) break;  // no line feed: not a row
    ++p;
    ++lineNumber;
    if (nextDropped != dropped.end() && *nextDropped == lineNumber) {
      ++nextDropped;
      continue;
    }
    if (n < columns) {
      ++report.skippedLines;
      if (n > 0) {
        if (report.shortLines.size() < CatalogParseReport::kMaxListed) report.shortLines.push_back(lineNumber);
        ++report.shortLineCount;
      }
      continue;
    }
    if (kind == CatalogKind::Techniques && fields[technique::Prerequisites] == "*")
      fields[technique::Prerequisites].remove_suffix(1);  // empty, still inside the text
    catalog.AppendOwnRow(fields);
    if (report.rowLines) report.rowLines->push_back(lineNumber);
  }
}

// The code page 932 text of the UTF-8 lines of `text`, line for line; a
// line that cannot be converted becomes empty and is listed in `dropped`.
std::string ConvertUtf8Text(std::string_view text, CatalogParseReport& report, std::vector<int>& dropped) {
  catalogtext::Utf8LineConverter converter;
  std::string out, converted, bad;
  out.reserve(text.size());
  int lineNumber = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    const char* nl = static_cast<const char*>(found);
    const std::string_view line(p, static_cast<std::size_t>(nl - p));
    p = nl + 1;
    ++lineNumber;
    if (IsAscii(line)) {
      out += line;
    } else if (converter.Convert(line, converted, bad)) {
      out += converted;
    } else {
      if (report.unconverted.size() < CatalogParseReport::kMaxListed)
        report.unconverted.push_back({lineNumber, bad});
      ++report.unconvertedCount;
      dropped.push_back(lineNumber);
    }
    out += '\n';
  }
  return out;
}

// Strips what precedes and ends the rows (a byte-order mark, a DOS
// end-of-file mark and what follows it) and tells whether the rest is UTF-8.
std::string_view RowText(std::string_view text, CatalogParseReport& report) {
  // A DOS end-of-file mark ends the text, as text-mode reading does.
  if (auto mark = text.find('\x1a'); mark != std::string_view::npos) {
    if (text.find_first_not_of(" \t\r\n\x1a", mark) != std::string_view::npos)
      report.endMarkLine = CountLines(text.substr(0, mark)) + 1;
    text = text.substr(0, mark);
  }
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = text.substr(0, kBom.size()) == kBom;
  if (bom) text.remove_prefix(kBom.size());
  report.utf8 = bom || catalogtext::IsNonAsciiUtf8(text);
  return text;
}

void ParseText(std::string_view text, std::string* owned, CatalogKind kind, TCatalog& catalog,
               CatalogParseReport& report) {
  if (catalog.ColumnCount() != CatalogColumns(kind))
    throw std::invalid_argument("ParseCatalogText: the catalog's columns do not match the kind");
  text = RowText(text, report);
  std::vector<int> dropped;
  if (report.utf8) {
    ParseRows(catalog.AdoptText(ConvertUtf8Text(text, report, dropped)), kind, catalog, report, dropped);
  } else if (owned) {
    // The catalog takes the file's bytes as they are; the rows are views
    // into them.
    const std::size_t skip = static_cast<std::size_t>(text.data() - owned->data());
    const std::size_t size = text.size();
    ParseRows(catalog.AdoptText(std::move(*owned)).substr(skip, size), kind, catalog, report, dropped);
  } else {
    ParseRows(catalog.AdoptText(std::string(text)), kind, catalog, report, dropped);
  }
}

}  // namespace

void ParseCatalogText(std::string_view text, CatalogKind kind, TCatalog& catalog, CatalogParseReport& report) {
  ParseText(text, nullptr, kind, catalog, report);
}

void AdoptCatalogText(std::string&& text, CatalogKind kind, TCatalog& catalog, CatalogParseReport& report) {
  std::string owned = std::move(text);
  ParseText(owned, &owned, kind, catalog, report);
}

void ParseCatalogText(std::string_view text, CatalogKind kind, TCatalog& catalog, int* skipped) {
  CatalogParseReport report;
  ParseCatalogText(text, kind, catalog, report);
  if (skipped) *skipped = report.skippedLines;
}

bool ReadCatalogBytes(const std::filesystem::path& path, std::string& bytes, std::string& reason) {
  bytes.clear();
  // Non-blocking, so that a named pipe without a writer cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    std::error_code ec;
    if (err == ENOENT && std::filesystem::is_symlink(path, ec))
      reason = "リンク先のファイルがありません";
    else
      reason = catalogtext::SystemErrorText(err);
    return false;
  }
  FileCloser closer(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = catalogtext::SystemErrorText(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = catalogtext::SystemErrorText(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = std::string("通常のファイルではありません (") + FileTypeText(st.st_mode) + ")";
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxCatalogBytes) {
    reason = TooLargeText();
    return false;
  }
  // One read of the announced size; files whose size the system does not
  // know in advance (under /proc) grow the buffer up to the limit.
  std::size_t capacity = std::max<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 64 * 1024);
  std::size_t total = 0;
  bytes.resize(capacity);
  for (;;) {
    if (total == bytes.size()) {
      if (total > kMaxCatalogBytes) {
        bytes.clear();
        reason = TooLargeText();
        return false;
      }
      bytes.resize(std::min<std::size_t>(total * 2, kMaxCatalogBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      reason = catalogtext::SystemErrorText(EIO);
      return false;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (total > kMaxCatalogBytes) {
    bytes.clear();
    reason = TooLargeText();
    return false;
  }
  bytes.resize(total);
  // The text becomes the catalog's buffer: give back the room a small or
  // unannounced file did not use.
  if (bytes.capacity() - total > total / 8 + 4096) bytes.shrink_to_fit();
  return true;
}

std::string CatalogNotice(const std::string& fileName, const CatalogParseReport& report) {
  constexpr std::size_t kShown = 5;
  std::string notice;
  auto add = [&notice](const std::string& line) {
    if (!notice.empty()) notice += "\n";
    notice += line;
  };
  const std::string file = "カタログファイル " + fileName + " の ";
  if (report.shortLineCount > 0) {
    std::string s = file + JoinNumbers(report.shortLines, kShown) + " 行目";
    if (report.shortLineCount > static_cast<int>(kShown))
      s += "ほか " + std::to_string(report.shortLineCount - static_cast<int>(kShown)) + " 行";
    add(s + "は項目が足りないため読み込みませんでした。");
  }
  for (std::size_t i = 0; i < report.unconverted.size() && i < kShown; ++i) {
    const CatalogUnconvertedLine& u = report.unconverted[i];
    std::string s = file + std::to_string(u.line) + " 行目は ";
    if (u.character.empty())
      s += "UTF-8 として正しくないため読み込みませんでした。";
    else
      s += "Shift-JIS にない文字「" + u.character + "」(" + catalogtext::CodePointLabel(u.character) +
           ") を含むため読み込みませんでした。";
    add(s);
  }
  if (report.unconvertedCount > static_cast<int>(kShown))
    add(file + "ほかに " + std::to_string(report.unconvertedCount - static_cast<int>(kShown)) +
        " 行を文字コードの変換ができず読み込みませんでした。");
  if (report.endMarkLine > 0)
    add(file + std::to_string(report.endMarkLine) +
        " 行目にある終端記号 (0x1A) より後ろは読み込みませんでした。");
  return notice;
}

Result<TCatalogLoad> LoadCatalogFile(const std::filesystem::path& path, CatalogKind kind, TCatalog& catalog,
                                     std::vector<int>* rowLines) {
  catalog.Clear();
  const std::string name = path.filename().string();
  std::string bytes, reason;
  if (!ReadCatalogBytes(path, bytes, reason))
    return FileError("カタログファイル " + name + " を読めません (" + path.string() + "): " + reason);
  TCatalogLoad load;
  load.report.rowLines = rowLines;
  AdoptCatalogText(std::move(bytes), kind, catalog, load.report);
  load.report.rowLines = nullptr;
  load.skippedLines = load.report.skippedLines;
  load.notice = CatalogNotice(path.string(), load.report);
  if (catalog.RowCount() == 0) {
    std::string text = "カタログファイル " + name + " に読み込める行がありません (" + path.string() + ")。";
    if (!load.notice.empty()) text += "\n" + load.notice;
    return FormatError(std::move(text));
  }
  return load;
}
