#include "io/CharacterFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>

#include "record/MandatoryTraits.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "os/Files.h"

namespace {

constexpr int kRows = TPortraitRaster::kHeight;

// ---- writing ---------------------------------------------------------------

class Writer {
 public:
  void Line(std::string_view s) {
    out_.append(s);
    out_.push_back('\n');
  }
  void Separator() { Line(kSectionSeparator); }
  // A text line that reads like a separator gets a trailing blank, which
  // the reader keeps for such a line, so the sections stay as they were.
  void TextLine(std::string_view s) {
    Line(s);
    if (s == kSectionSeparator) out_.insert(out_.size() - 1, " ");
  }
  // Columns joined by single spaces; an empty column in a placeholder
  // position becomes "*".
  void Columns(std::initializer_list<std::string_view> cols) {
    bool first = true;
    for (std::string_view c : cols) {
      if (!first) out_.push_back(' ');
      out_.append(c);
      first = false;
    }
    out_.push_back('\n');
  }
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

std::string_view OrStar(const std::string& s) { return s.empty() ? std::string_view("*") : std::string_view(s); }

void WritePortrait(std::string& out, const TPortraitRaster& portrait, TTransferProgress* progress) {
  if (progress) progress->Begin(kRows);
  std::size_t at = out.size();
  out.resize(at + kPortraitBytes);
  for (int y = 0; y < kRows; ++y, at += TPortraitRaster::kRowBytes) {
    if (progress) progress->Row(y);
    portrait.ReadRow(y, reinterpret_cast<uint8_t*>(&out[at]));
  }
  if (progress) progress->End();
}

// ---- reading ---------------------------------------------------------------

class LineReader {
 public:
  explicit LineReader(std::string_view data) : data_(data) {}
  // The next line with its line feed (the file's last line may lack one).
  std::optional<std::string_view> Next() {
    if (pos_ >= data_.size()) return std::nullopt;
    const std::size_t nl = data_.find('\n', pos_);
    const std::size_t end = nl == std::string_view::npos ? data_.size() : nl + 1;
    std::string_view line = data_.substr(pos_, end - pos_);
    pos_ = end;
    ++line_;
    return line;
  }
  int Line() const { return line_; }  // number of the line Next returned last
  std::string_view Rest() const { return data_.substr(pos_); }
  // Whether a separator line lies ahead, without reading up to it.
  bool SeparatorAhead() const {
    std::string_view rest = Rest();
    const std::string line = std::string(kSectionSeparator) + "\n";
    return rest.substr(0, line.size()) == line || rest.find("\n" + line) != std::string_view::npos;
  }
  // Passes over every line left, counting them.
  void SkipToEnd() {
    const std::string_view rest = Rest();
    line_ += static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
    if (!rest.empty() && rest.back() != '\n') ++line_;
    pos_ = data_.size();
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

// Every byte of value 0x20 or below at the end goes, the line feed too.
// Shift-JIS trail bytes are never in that range.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  return std::string(s);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The whitespace-separated tokens of a line, without an allocation per
// line: the first kKept are kept (no line has more columns than eight), all
// are counted.
class Tokens {
 public:
  static constexpr std::size_t kKept = 9;
  explicit Tokens(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && IsSpace(s[i])) ++i;
      const std::size_t start = i;
      while (i < s.size() && !IsSpace(s[i])) ++i;
      if (i == start) continue;
      if (count_ < kKept) kept_[count_] = s.substr(start, i - start);
      ++count_;
    }
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t k) const { return k < kKept ? kept_[k] : std::string_view(); }

 private:
  std::string_view kept_[kKept];
  std::size_t count_ = 0;
};

bool IsSeparator(std::string_view line) {
  return line.size() == kSectionSeparator.size() + 1 && line.substr(0, kSectionSeparator.size()) == kSectionSeparator &&
         line.back() == '\n';
}

std::string Quoted(std::string_view bytes) { return "\"" + sjis::ToUtf8Lossy(bytes) + "\""; }

const char* const kAttributeNames[4] = {"ST", "DX", "IQ", "HT"};
const char* const kSkillNames[12] = {"プロレス／型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技",
                                     "プロレス打撃技", "プロレス受身",   "邪道戦闘",         "格闘",
                                     "ボクシング",     "空手",           "レスリング",       "柔道"};
const char* const kCategoryNames[10] = {"打撃技", "投げ技",       "関節技", "空中殺法",     "格闘技",
                                        "ボクシング技", "空手技", "レスリング技", "柔道技", "邪道技"};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  const std::string& Error() const { return error_; }
  std::vector<std::string>& Changed() { return changed_; }

  bool ReadText(TWrestler& w) {
    std::string* names[] = {&w.RingName, &w.RealName, &w.CatchCopy, &w.Promotion};
    const char* labels[] = {"リングネーム", "本名", "キャッチコピー", "所属団体"};
    for (int i = 0; i < 4; ++i) {
      auto line = Fixed(labels[i]);
      if (!line) return false;
      *names[i] = Trimmed(*line);
    }
    auto line = NumberLine("身長と体重");
    if (!line) return false;
    Numbers(*line, {{"身長", &w.Height, INT32_MIN, INT32_MAX}, {"体重", &w.Weight, INT32_MIN, INT32_MAX}});
    if (!(line = Fixed("出身地"))) return false;
    w.Birthplace = Trimmed(*line);
    if (!Fixed("区切り行")) return false;
    if (!TextSection("背景", w.Background)) return false;

    if (!(line = NumberLine("能力値"))) return false;
    Numbers(*line, {{kAttributeNames[0], &w.Attr[0], 4, 20},
                    {kAttributeNames[1], &w.Attr[1], 4, 20},
                    {kAttributeNames[2], &w.Attr[2], 4, 20},
                    {kAttributeNames[3], &w.Attr[3], 4, 20}});
    if (!(line = NumberLine("スタイルと必須特徴"))) return false;
    ReadStyles(*line, w);
    if (!Fixed("区切り行")) return false;
    if (!ListSection("一般特徴", w.GeneralTraits.lists, 3, {1})) return false;
    if (!TextSection("特徴備考", w.TraitNotes)) return false;
    for (auto& quirk : w.Quirks) {
      if (!(line = Fixed("癖"))) return false;
      quirk = Trimmed(*line);
    }
    for (int i = 0; i < rules::kWrestlingSkillCount; ++i) {
      if (!(line = NumberLine("プロレス技能"))) return false;
      ReadSkill(*line, i, w);
    }
    if (!Fixed("区切り行")) return false;
    if (!ListSection("一般技能", w.GeneralSkills.lists, 3, {})) return false;
    for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
      const std::string name = std::string("修得技（") + kCategoryNames[c] + "）";
      if (!ListSection(name.c_str(), w.Techniques[c].lists, 8, {0, 1, 2, 3, 4, 5, 6, 7})) return false;
    }
    return true;
  }

  std::string_view Rest() const { return in_.Rest(); }

 private:
  struct NumberField {
    const char* name;
    int32_t* target;
    int32_t low, high;
  };

  std::optional<std::string_view> Fixed(const char* what) {
    auto line = in_.Next();
    if (!line)
      error_ = "ファイルの形式が正しくありません: " + std::to_string(in_.Line() + 1) + "行目にあるはずの" + what +
                      "の行がなく、ファイルが終わっています。";
    return line;
  }

  // A line that holds numbers or flags in every character file: a
  // separator there means the file is something else (a file of separator
  // lines would otherwise read as a character with every value kept).
  std::optional<std::string_view> NumberLine(const char* what) {
    auto line = Fixed(what);
    if (line && IsSeparator(*line)) {
      error_ = "キャラクターファイルではありません: " + std::to_string(in_.Line()) + "行目は" + what +
               "の行のはずですが、区切り行です。";
      return std::nullopt;
    }
    return line;
  }

  // A file of many damaged lines names the first kMaxChanged and counts
  // the rest, so a hostile file cannot fill the memory with the list.
  static constexpr std::size_t kMaxChanged = 1000;
  void Changed(std::string text) {
    if (changed_.size() < kMaxChanged)
      changed_.push_back(std::to_string(in_.Line()) + "行目: " + std::move(text));
    else
      ++unlisted_;
  }

 public:
  void CloseChanged() {
    if (unlisted_ > 0) changed_.push_back("ほかに " + std::to_string(unlisted_) + " 件あります");
  }

 private:

  void SetNumber(std::optional<std::string_view> token, const NumberField& f) {
    std::optional<int32_t> v;
    if (token) v = numtext::ParseInt(*token);
    if (!v) {
      Changed(std::string(f.name) + " " + (token ? Quoted(*token) : std::string("（なし）")) + " は数値ではないため " +
              std::to_string(*f.target) + " のままにしました");
      return;
    }
    const int32_t fitted = std::clamp(*v, f.low, f.high);
    if (fitted != *v)
      Changed(std::string(f.name) + " " + std::to_string(*v) + " を範囲内の " + std::to_string(fitted) + " にしました");
    *f.target = fitted;
  }

  void Numbers(std::string_view line, std::initializer_list<NumberField> fields) {
    const Tokens tokens(line);
    std::size_t i = 0;
    for (const NumberField& f : fields) {
      SetNumber(i < tokens.size() ? std::optional(tokens[i]) : std::nullopt, f);
      ++i;
    }
  }

  void ReadStyles(std::string_view line, TWrestler& w) {
    const Tokens tokens(line);
    const std::string_view flags = tokens.empty() ? std::string_view() : tokens[0];
    std::string read;
    for (int i = 0; i < 7; ++i) {
      w.Styles[i] = i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)] == '1';
      read.push_back(w.Styles[i] ? '1' : '0');
    }
    if (flags != read) Changed("スタイル " + Quoted(flags) + " を " + read + " として読みました");
    auto at = [&](std::size_t k) { return k < tokens.size() ? std::optional(tokens[k]) : std::nullopt; };
    SetNumber(at(1), {"格闘技の種類", &w.MartialArtKind, 0, 4});
    SetNumber(at(2), {"威厳レベル", &w.Prestige, 1, 8});
    SetNumber(at(3), {"団体規模", &w.PromotionSize, 0, 5});
    // The fourth number, the bulk level, follows the weight; it is not read.
  }

  void ReadSkill(std::string_view line, int i, TWrestler& w) {
    const Tokens tokens(line);
    SetNumber(tokens.empty() ? std::nullopt : std::optional(tokens[0]), {kSkillNames[i], &w.WrestlingSkillLevel[i], 0, 100});
    std::optional<double> cp;
    if (tokens.size() > 1) cp = numtext::ParseFloat(tokens[1]);
    if (cp && (*cp > 3.0e38 || *cp < -3.0e38)) cp.reset();
    if (!cp) {
      Changed(std::string(kSkillNames[i]) + "のCP " + (tokens.size() > 1 ? Quoted(tokens[1]) : std::string("（なし）")) +
              " は数値ではないため " + numtext::FormatOneDecimal(w.WrestlingSkillCP[i]) + " のままにしました");
      return;
    }
    w.WrestlingSkillCP[i] = static_cast<float>(*cp);
  }

  // Lines up to the next separator, trimmed; a line that would trim to
  // the separator text keeps its blanks, or saving it would end the section.
  bool TextSection(const char* what, TStringList& list) {
    list.Clear();
    const int start = in_.Line() + 1;
    if (!in_.SeparatorAhead()) return Unterminated(what, start);
    while (auto line = in_.Next()) {
      if (IsSeparator(*line)) return true;
      std::string text = Trimmed(*line);
      if (text == kSectionSeparator) {
        text.assign(line->substr(0, line->size() - (line->back() == '\n' ? 1 : 0)));
      }
      list.Add(std::move(text));
    }
    return Unterminated(what, start);
  }

  // Lines up to the next separator, `width` whitespace-separated columns
  // each; "*" in a column of `stars` reads as empty.
  template <std::size_t N>
  bool ListSection(const char* what, TStringList (&lists)[N], std::size_t width, std::initializer_list<std::size_t> stars) {
    for (auto& l : lists) l.Clear();
    const int start = in_.Line() + 1;
    if (!in_.SeparatorAhead()) return Unterminated(what, start);
    while (auto line = in_.Next()) {
      if (IsSeparator(*line)) return true;
      const Tokens tokens(*line);
      if (tokens.empty()) {
        Changed(std::string(what) + "の空の行を読み飛ばしました");
        continue;
      }
      if (tokens.size() < width)
        Changed(std::string(what) + " " + Quoted(tokens[0]) + " の列が足りないため、欠けた列を空にしました");
      if (tokens.size() > width)
        Changed(std::string(what) + " " + Quoted(tokens[0]) + " の余分な列を読み飛ばしました");
      for (std::size_t k = 0; k < width; ++k) {
        std::string value = k < tokens.size() ? std::string(tokens[k]) : std::string();
        if (value == "*" && std::find(stars.begin(), stars.end(), k) != stars.end()) value.clear();
        lists[k].Add(std::move(value));
      }
    }
    return Unterminated(what, start);
  }

  // The section ends with the file: told at once, before its lines are
  // stored (a file of a million empty lines would otherwise be kept whole).
  bool Unterminated(const char* what, int start) {
    in_.SkipToEnd();
    error_ = "ファイルの形式が正しくありません: " + std::to_string(start) + "行目から始まる" + what +
                    "が区切り行で終わらないまま、ファイルが終わっています（" + std::to_string(in_.Line() + 1) +
                    "行目）。";
    return false;
  }

  LineReader in_;
  std::string error_;
  std::vector<std::string> changed_;
  std::size_t unlisted_ = 0;
};

std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n), grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// Rows go to the raster whole; bytes past the end of the file read as
// 0xFF, so a short block leaves white, and the report says so.
void ReadPortrait(std::string_view block, TPortraitRaster& portrait, TTransferProgress* progress,
                  std::vector<std::string>& warnings) {
  if (block.size() < static_cast<std::size_t>(kPortraitBytes))
    warnings.push_back(std::string(kPortraitCutShort) + " (" + Grouped(kPortraitBytes) + " バイトのうち " +
                       Grouped(block.size()) + " バイト)。足りない部分は白になります。");
  if (progress) progress->Begin(kRows);
  constexpr std::size_t kRow = TPortraitRaster::kRowBytes;
  uint8_t partial[kRow];
  for (int y = 0; y < kRows; ++y) {
    if (progress) progress->Row(y);
    const std::size_t at = static_cast<std::size_t>(y) * kRow;
    if (at + kRow <= block.size()) {
      portrait.WriteRow(y, reinterpret_cast<const uint8_t*>(block.data() + at));
      continue;
    }
    std::memset(partial, 0xFF, kRow);
    if (at < block.size()) std::memcpy(partial, block.data() + at, block.size() - at);
    portrait.WriteRow(y, partial);
  }
  if (progress) progress->End();
}

}  // namespace

std::string CharacterFileBytes(const TWrestler& w, const TPortraitRaster& portrait, TTransferProgress* progress) {
  Writer out;
  out.Line(w.RingName);
  out.Line(w.RealName);
  out.Line(w.CatchCopy);
  out.Line(w.Promotion);
  out.Columns({numtext::FormatInt(w.Height), numtext::FormatInt(w.Weight)});
  out.Line(w.Birthplace);
  out.Separator();
  for (const std::string& l : w.Background) out.TextLine(l);
  out.Separator();
  out.Columns({numtext::FormatInt(w.Attr[0]), numtext::FormatInt(w.Attr[1]), numtext::FormatInt(w.Attr[2]),
               numtext::FormatInt(w.Attr[3])});
  std::string flags;
  for (bool s : w.Styles) flags.push_back(s ? '1' : '0');
  out.Columns({flags, numtext::FormatInt(w.MartialArtKind), numtext::FormatInt(w.Prestige),
               numtext::FormatInt(w.PromotionSize), numtext::FormatInt(w.Bulk)});
  out.Separator();
  const auto& traits = w.GeneralTraits;
  for (int i = 0; i < traits.Count(); ++i) out.Columns({traits[0][i], OrStar(traits[1][i]), traits[2][i]});
  out.Separator();
  for (const std::string& l : w.TraitNotes) out.TextLine(l);
  out.Separator();
  for (const std::string& q : w.Quirks) out.Line(q);
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    out.Columns({numtext::FormatInt(w.WrestlingSkillLevel[i]), numtext::FormatOneDecimal(w.WrestlingSkillCP[i])});
  out.Separator();
  const auto& skills = w.GeneralSkills;
  for (int i = 0; i < skills.Count(); ++i) out.Columns({skills[0][i], skills[1][i], skills[2][i]});
  out.Separator();
  for (const auto& t : w.Techniques) {
    for (int i = 0; i < t.Count(); ++i)
      // Only the prerequisites are empty in a sound record; any other empty
      // column also gets the "*" the reader takes as empty, so a damaged
      // line cannot shift its columns on the next read.
      out.Columns({OrStar(t[0][i]), OrStar(t[1][i]), OrStar(t[2][i]), OrStar(t[3][i]), OrStar(t[4][i]),
                   OrStar(t[5][i]), OrStar(t[6][i]), OrStar(t[7][i])});
    out.Separator();
  }
  WritePortrait(out.Bytes(), portrait, progress);
  return std::move(out.Bytes());
}

void WriteCharacterFile(std::ostream& out, const TWrestler& w, const TPortraitRaster& portrait,
                        TTransferProgress* progress) {
  const std::string bytes = CharacterFileBytes(w, portrait, progress);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TReadReport::ChangedMessage() const {
  if (changed.empty()) return std::string();
  std::string m = "ファイルの次の値は使えないため、変えて読み込みました:";
  for (const std::string& c : changed) m += "\n" + c;
  return m;
}

std::string TReadReport::WarningMessage() const {
  std::string m;
  for (const std::string& w : warnings) m += (m.empty() ? "" : "\n") + w;
  return m;
}

Result<TReadReport> ReadCharacterFile(std::string_view bytes, TWrestler& w, TPortraitRaster& portrait,
                                      TTransferProgress* progress) {
  TWrestler fresh;
  fresh.Reset();
  Reader reader(bytes);
  if (!reader.ReadText(fresh)) return FormatError(reader.Error());
  fresh.Portrait = w.Portrait;
  w = std::move(fresh);
  TReadReport report;
  ReadPortrait(reader.Rest(), portrait, progress, report.warnings);
  reader.CloseChanged();
  report.changed = std::move(reader.Changed());
  return report;
}

Result<TReadReport> ReadCharacterFile(std::istream& in, TWrestler& w, TPortraitRaster& portrait,
                                      TTransferProgress* progress) {
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return FileError("ファイルを読み込めませんでした。");
  return ReadCharacterFile(bytes, w, portrait, progress);
}

Result<std::string> ReadCharacterFileBytes(const std::filesystem::path& path, os::TFileStamp* stamp) {
  return os::ReadRegularFile(path, kMaxCharacterFileBytes, stamp);
}

Status RecomputeAfterOpen(TWrestler& w) {
  w.Bulk = BulkFromWeight(w.Weight);
  ComputeAttributeCosts(w);
  Status first = ComputeSpeedAndMove(w);
  Status dr = ComputeDamageResistance(w);
  ComputeActiveDefences(w);
  return first ? dr : first;
}
