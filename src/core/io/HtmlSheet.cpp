/*
 * Builds the printable character sheet as one Shift-JIS HTML string. HtmlSheetBytes passes a
 * single Sheet through the section writers in page order, then adds the grand total: personal
 * data, attributes, mandatory traits, general traits and quirks, skills, techniques. Each writer
 * only appends. Sheet keeps three kinds of text apart: fixed literals converted from UTF-8, record
 * text already in code page 932 that is escaped, and program-made ASCII added as it is.
 * WriteHtmlSheet sends the finished bytes to a stream unchanged.
 */
#include "io/HtmlSheet.h"

#include <cstdio>

#include "record/Techniques.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/Sjis.h"

namespace {

// Builds the document from UTF-8 literals (converted to code page 932) and
// record texts (code page 932 already, escaped).
class Sheet {
 public:
  // A literal.
  Sheet& L(std::string_view utf8) {
    out_ += sjis::Literal(utf8);
    return *this;
  }
  // Record text.
  Sheet& T(std::string_view bytes) {
    out_ += HtmlEscaped(bytes);
    return *this;
  }
  // A number or other ASCII text the program made.
  Sheet& A(std::string_view ascii) {
    out_ += ascii;
    return *this;
  }
  // Mutable so HtmlSheetBytes can move the buffer out instead of copying it.
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

std::string Int(int32_t v) { return numtext::FormatInt(v); }

// Indexed by the seven Styles flags; the texts of all selected styles are concatenated.
const char* const kStyleTexts[7] = {"スタンダードスタイル　", "投げ技スタイル　", "打撃技スタイル　", "関節技スタイル　",
                                    "空中殺法スタイル　",     "ヒールスタイル　", "格闘技スタイル"};
// CP per style, parallel to kStyleTexts: indexes 1 to 4 cost 10, indexes 0, 5 and 6 cost 5.
constexpr int32_t kStyleCP[7] = {5, 10, 10, 10, 10, 5, 5};
// Indexed by MartialArtKind 0 to 4, and used only after style 6.
const char* const kKindTexts[5] = {"（格闘）", "（ボクシング）", "（空手）", "（レスリング）", "（柔道）"};
const char* const kPromotionTexts[6] = {"超弱小団体", "弱小団体", "中規模団体", "大団体", "巨大団体", "フリー"};
const char* const kSkillNames[12] = {"プロレス／型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技",
                                     "プロレス打撃技", "プロレス受身",   "邪道戦闘",         "格闘",
                                     "ボクシング",     "空手",           "レスリング",       "柔道"};
// Indexed by technique category c.
const char* const kCategoryHeadings[10] = {"打撃技", "投げ技",       "関節技", "空中殺法",     "格闘技",
                                           "ボクシング技", "空手技", "レスリング技", "柔道技", "邪道技"};

void PersonalData(Sheet& s, const THtmlSheetInput& in) {
  const TWrestler& w = in.wrestler;
  s.L("<html>\n<head>\n<title>GURPS ロープ★スパークデータ ").T(w.RingName).L("</title>\n");
  s.L("<meta HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=x-sjis\">\n");
  s.L("<meta NAME=\"Generator\" CONTENT=\"もんてぐら\">\n");
  s.L("</head>\n<body>\n");
  s.L("<h4>").T(w.CatchCopy).L("</h4>\n<h1>").T(w.RingName).L("</h1>\n");
  s.L("<h2>パーソナルデータ</h2>\n<blockquote>\n");
  s.L("<B>本名　　：</B>").T(w.RealName).L("<BR>\n");
  s.L("<B>出身地　：</B>").T(w.Birthplace).L("<BR>\n");
  s.L("<B>身長体重：</B>").A(Int(w.Height)).L(" / ").A(Int(w.Weight)).L("<BR>\n");
  s.L("<B>所属団体：</B>").T(w.Promotion).L("<BR>\n");
  s.L("<B>キャラクターの背景：</B><BR>\n<blockquote>\n");
  // Each background line is escaped and appended with nothing written between lines.
  for (const std::string& line : in.background) s.T(line);
  s.L("</blockquote>\n</blockquote>\n");
}

void Attributes(Sheet& s, const TWrestler& w) {
  const char* labels[4] = {"<B>体力（ＳＴ）：</B>", "<B>敏捷（ＤＸ）：</B>", "<B>知力（ＩＱ）：</B>",
                           "<B>生命（ＨＴ）：</B>"};
  s.L("<h2>能力値</h2>\n<blockquote>\n");
  // The fourth attribute line ends with a double break, leaving a gap before the derived values.
  for (int i = 0; i < 4; ++i)
    s.L(labels[i]).A(Int(w.Attr[i])).L("（").A(Int(w.AttrCP[i])).L(i == 3 ? " CP）<BR><BR>\n" : " CP）<BR>\n");
  const int st = w.Attr[rules::ST];
  // The damage table is consulted only for ST 0 to 20; any other ST leaves the value empty.
  s.L("<B>基本致傷力：</B>").A(st >= 0 && st <= 20 ? ThrustDamageText(st) : std::string()).L("<BR>\n");
  char speed[64];
  // Two decimals, so a speed of 5.25 prints as "5.25".
  std::snprintf(speed, sizeof speed, "%.2f", static_cast<double>(w.BasicSpeed));
  s.L("<B>基本移動力：</B>").A(speed).L("　　<B>移動力：</B>").A(Int(w.Move)).L("<BR>\n");
  s.L("<B>能動防御（よけ/受け）：</B>").A(Int(w.Dodge)).L(" / ").A(Int(w.Parry)).L("<BR>\n");
  s.L("<B>防護点（基本/通常/関節技）：</B>").A(Int(w.DR[0])).L(" / ").A(Int(w.DR[1])).L(" / ").A(Int(w.DR[2]));
  s.L("<BR>\n</blockquote>\n");
}

void MandatoryTraits(Sheet& s, const TWrestler& w) {
  s.L("<h2>ロープ★スパーク必須特徴</h2>\n<blockquote>\n");
  std::string type;
  int32_t sum = 0;
  for (int i = 0; i < 7; ++i) {
    if (!w.Styles[i]) continue;
    type += kStyleTexts[i];
    sum += kStyleCP[i];
    // The kind text follows the last style's text only when style 6 is set and the kind is 0 to 4.
    if (i == 6 && w.MartialArtKind >= 0 && w.MartialArtKind <= 4) type += kKindTexts[w.MartialArtKind];
  }
  // With styles 0 and 1 set, the sum is 5 + 10 = 15 CP.
  s.L("<B>レスラータイプ：</B>").L(type).L(" （").A(Int(sum)).L(" CP）<BR>\n");
  s.L("<B>威厳レベル：</B>").A(Int(w.Prestige)).L(" (").A(Int(5 * w.Prestige)).L(" CP)<BR>\n");
  const int size = w.PromotionSize;
  const bool known = size >= 0 && size <= 5;
  // Size 5 costs 0. Otherwise the cost is 5 × size − 15: size 0 gives −15, size 3 gives 0, and
  // size 4 gives 5. An unknown size prints an empty name but still a computed cost.
  const int32_t sizeCP = size == 5 ? 0 : 5 * size - 15;
  s.L("<B>団体規模：</B>").L(known ? kPromotionTexts[size] : "").L(" (").A(Int(sizeCP)).L(" CP)<BR>\n");
  s.L("<B>加減：</B>(").A(Int(w.Adjustment)).L(" CP)<BR>\n");
  s.L("<B>巨体レベル：</B>").A(Int(w.Bulk)).L(" (").A(Int(5 * w.Bulk)).L(" CP)<BR>\n");
  s.L("</blockquote>\n");
}

void TraitsAndQuirks(Sheet& s, const THtmlSheetInput& in) {
  const auto& traits = in.wrestler.GeneralTraits;
  s.L("<h2>一般特徴</h2>\n<blockquote>\n");
  for (int i = 0; i < traits.Count(); ++i) {
    // Row 0 is the trait name, row 1 its level, row 2 its CP. The " LV" part is written only when
    // a level is present.
    s.L("<B>").T(traits[0][i]).L("：</B> ");
    if (!traits[1][i].empty()) s.T(traits[1][i]).L(" LV");
    s.L(" (").T(traits[2][i]).L(" CP)<BR>\n");
  }
  s.L("<br>\n");
  for (const std::string& line : in.traitNotes) s.T(line).L("<BR>\n");
  s.L("</blockquote>\n");
  s.L("<h2>癖</h2>\n<blockquote>\n");
  // Exactly five quirk slots, each printed at −1 CP, even an empty one. The last has no line
  // break.
  for (int i = 0; i < 5; ++i) s.T(in.wrestler.Quirks[i]).L(i < 4 ? " (-1 CP)<BR>\n" : " (-1 CP)\n");
  s.L("</blockquote>\n");
}

void Skills(Sheet& s, const TWrestler& w) {
  s.L("<h2>プロレス技能</h2>\n<blockquote>\n");
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i) {
    // Wrestling skills at level 0 are not learned and get no line.
    if (w.WrestlingSkillLevel[i] == 0) continue;
    s.L("<B>").L(kSkillNames[i]).L("：</B> ").A(Int(w.WrestlingSkillLevel[i])).L(" LV (");
    s.A(numtext::FormatOneDecimal(w.WrestlingSkillCP[i])).L(" CP)<BR>\n");
  }
  s.L("</blockquote>\n");
  const auto& skills = w.GeneralSkills;
  s.L("<h2>一般技能</h2>\n<blockquote>\n");
  for (int i = 0; i < skills.Count(); ++i)
    s.L("<B>").T(skills[0][i]).L("：</B> ").T(skills[1][i]).L(" LV (").T(skills[2][i]).L(" CP)<BR>\n");
  s.L("</blockquote>\n");
}

void Techniques(Sheet& s, const THtmlSheetInput& in) {
  const TWrestler& w = in.wrestler;
  s.L("<h2>修得技</h2>\n<blockquote>\n");
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    // A category with no learned techniques gets neither a heading nor a table.
    if (t.Count() == 0) continue;
    s.L("<h3>").L(kCategoryHeadings[c]).L("</h3>\n<table>\n");
    s.L("<tr><th>技名</th><th>CP(LV/威)</th><th>箇所</th><th>レベル</th><th>威力</th></tr>\n");
    for (int n = 0; n < t.Count(); ++n) {
      // Both need the catalog row; without one the cells stay empty.
      const auto level = TechniqueLevel(w, in.techniques, c, n);
      const auto damage = TechniqueDamage(w, in.techniques, c, n);
      s.L("<tr><td>").T(t[kTechName][n]).L("</td><td>").T(t[kTechLevelCP][n]).L("/").T(t[kTechPowerCP][n]);
      s.L("</td><td>").T(t[kTechLocation][n]).L("</td><td>").A(level ? Int(*level) : std::string());
      s.L("</td><td>").T(damage ? *damage : std::string()).L("</td></tr>");
    }
    s.L("</table>\n");
  }
  s.L("</blockquote>\n");
}

}  // namespace

std::string HtmlEscaped(std::string_view bytes) {
  // These four bytes are never the trail byte of a double-byte character,
  // so a byte-wise replacement cannot split one.
  std::string out;
  // Only a starting size; each escaped character adds more bytes.
  out.reserve(bytes.size());
  for (char c : bytes) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlSheetBytes(const THtmlSheetInput& in) {
  Sheet s;
  PersonalData(s, in);
  Attributes(s, in.wrestler);
  MandatoryTraits(s, in.wrestler);
  TraitsAndQuirks(s, in);
  Skills(s, in.wrestler);
  Techniques(s, in);
  // grandTotal is caller-made text and goes in unescaped.
  s.L("<h2>総計ＣＰ</h2>\n<blockquote><b>総計ＣＰ：</b> ").A(in.grandTotal).L("</blockquote>\n");
  s.L("</body></html>");
  // The buffer is moved out of the Sheet, which is not used again.
  return std::move(s.Bytes());
}

void WriteHtmlSheet(std::ostream& out, const THtmlSheetInput& in) {
  const std::string bytes = HtmlSheetBytes(in);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
