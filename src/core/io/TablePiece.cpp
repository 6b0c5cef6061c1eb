/*
 * Turns a wrestler into text for online play tables: a chat palette of dice commands, a piece
 * name, parameters and a memo. Record texts arrive in Shift-JIS and pass through OneLineUtf8,
 * which makes each one a single line of UTF-8; labels are UTF-8 literals. ChatPalette and
 * PlaySections both list attributes, skills and learned techniques. Both take technique level and
 * power from the catalog through TechniqueLevel and TechniqueDamage. When a value is missing, the
 * palette leaves the line out and the sections show a dash. PlayMemo appends the sections to
 * ProfileMemo.
 */
#include "io/TablePiece.h"

#include <cstdio>

#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/Sjis.h"
#include "record/Techniques.h"

namespace piece {

// Indexed by wrestling skill number; unlike the tables in the anonymous namespace, these are
// visible outside the file.
const char* const kWrestlingSkillNames[12] = {"プロレス／型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技",
                                              "プロレス打撃技", "プロレス受身",   "邪道戦闘",         "格闘",
                                              "ボクシング",     "空手",           "レスリング",       "柔道"};
const char* const kCategoryNames[10] = {"打撃技", "投げ技",       "関節技", "空中殺法",     "格闘技",
                                        "ボクシング技", "空手技", "レスリング技", "柔道技", "邪道技"};
const char* const kStyleNames[7] = {"スタンダード", "投げ技", "打撃技", "関節技", "空中殺法", "ヒール", "格闘技"};
// Indexed by MartialArtKind 0 to 4, and shown only beside style 6.
const char* const kMartialArtKindNames[5] = {"格闘", "ボクシング", "空手", "レスリング", "柔道"};
const char* const kPromotionSizeNames[6] = {"超弱小団体", "弱小団体", "中規模団体", "大団体", "巨大団体", "フリー"};

namespace {

// Listed in the order of the Attr indexes that ChatPalette walks.
const char* const kAttributeLabels[4] = {"体力(ST)", "敏捷(DX)", "知力(IQ)", "生命(HT)"};

// BCDice's GURPS tables a wrestler meets in the ring.
const TPaletteLine kTables[] = {{"CRT", "【クリティカル表】"},
                                {"HCRT", "【頭部打撃クリティカル表】"},
                                {"FMB", "【ファンブル表】"},
                                {"HIT", "【命中部位表】"}};

// A success roll: level 12 gives "3D6<=12".
std::string Success(int32_t level) { return "3D6<=" + std::to_string(level); }
std::string Label(const std::string& utf8) { return "【" + utf8 + "】"; }

void AddTechniques(std::vector<TPaletteLine>& out, const TWrestler& w, const TCatalog& techniques) {
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    for (int n = 0; n < t.Count(); ++n) {
      const std::string name = OneLineUtf8(t[kTechName][n]);
      // A technique gives up to two lines, a roll and a power, and nothing at all without a
      // catalog row.
      if (const auto level = TechniqueLevel(w, techniques, c, n)) out.push_back({Success(*level), Label(name)});
      if (const auto damage = TechniqueDamage(w, techniques, c, n)) out.push_back({*damage, Label(name) + "威力"});
    }
  }
}

}  // namespace

std::string OneLineUtf8(const std::string& sjisBytes) {
  std::string s = sjis::ToUtf8Lossy(sjisBytes);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

std::vector<TPaletteLine> ChatPalette(const TWrestler& w, const TCatalog& techniques) {
  std::vector<TPaletteLine> out;
  for (int i = 0; i < 4; ++i) out.push_back({Success(w.Attr[i]), Label(kAttributeLabels[i])});
  out.push_back({Success(w.Dodge), Label("よけ")});
  out.push_back({Success(w.Parry), Label("受け")});
  // The base damage line appears only when ThrustDamage has text, meaning ST is 0 to 20.
  if (const std::string thrust = ThrustDamage(w); !thrust.empty()) out.push_back({thrust, Label("基本致傷力")});
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (w.WrestlingSkillLevel[i] != 0) out.push_back({Success(w.WrestlingSkillLevel[i]), Label(kWrestlingSkillNames[i])});
  const auto& skills = w.GeneralSkills;
  for (int i = 0; i < skills.Count(); ++i) {
    // Level 0 is a skill stepped back to not learned.
    const auto level = numtext::ParseInt(skills[1][i]);
    if (level && *level != 0) out.push_back({Success(*level), Label(OneLineUtf8(skills[0][i]))});
  }
  AddTechniques(out, w, techniques);
  // The fixed dice tables always come last.
  out.insert(out.end(), std::begin(kTables), std::end(kTables));
  return out;
}

std::string ChatPaletteText(const TWrestler& w, const TCatalog& techniques) {
  std::string text;
  for (const TPaletteLine& line : ChatPalette(w, techniques)) {
    // Lines are joined by '\n' with no newline at the end.
    if (!text.empty()) text += '\n';
    text += line.Text();
  }
  return text;
}

std::string PieceName(const TWrestler& w) {
  // Ring name first, then real name. An empty name or one of only spaces (control bytes count, as
  // they became spaces) falls through to the literal below.
  for (const std::string* name : {&w.RingName, &w.RealName}) {
    const std::string utf8 = OneLineUtf8(*name);
    if (utf8.find_first_not_of(' ') != std::string::npos) return utf8;
  }
  return "レスラー";
}

std::string BasicSpeedText(const TWrestler& w) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(w.BasicSpeed));
  return buf;
}

std::string ThrustDamage(const TWrestler& w) {
  const int st = w.Attr[rules::ST];
  return st >= 0 && st <= 20 ? ThrustDamageText(st) : std::string();
}

std::vector<std::string> StyleTexts(const TWrestler& w) {
  std::vector<std::string> out;
  for (int i = 0; i < 7; ++i) {
    if (!w.Styles[i]) continue;
    out.push_back(kStyleNames[i]);
    if (i == 6 && w.MartialArtKind >= 0 && w.MartialArtKind <= 4)
      out.back() += std::string("（") + kMartialArtKindNames[w.MartialArtKind] + "）";
  }
  return out;
}

std::string ProfileMemo(const TWrestler& w) {
  std::string memo;
  auto line = [&memo](const std::string& label, const std::string& value) {
    // A value that is empty or only spaces adds no line. The height and weight line always has
    // text, so it always appears.
    if (value.find_first_not_of(' ') == std::string::npos) return;
    if (!memo.empty()) memo += '\n';
    memo += label + value;
  };
  line("", OneLineUtf8(w.CatchCopy));
  line("本名：", OneLineUtf8(w.RealName));
  line("所属団体：", OneLineUtf8(w.Promotion));
  line("身長／体重：", std::to_string(w.Height) + "cm／" + std::to_string(w.Weight) + "kg");
  std::string styles;
  // Style texts are joined with a separator placed only between items.
  for (const std::string& s : StyleTexts(w)) styles += (styles.empty() ? "" : "、") + s;
  line("スタイル：", styles);
  return memo;
}

std::vector<TPieceParam> PieceParams(const TWrestler& w) {
  using std::to_string;
  // A fixed order of twelve parameters; the damage value is empty when ST is outside 0 to 20.
  return {{"ST", to_string(w.Attr[rules::ST])},
          {"DX", to_string(w.Attr[rules::DX])},
          {"IQ", to_string(w.Attr[rules::IQ])},
          {"HT", to_string(w.Attr[rules::HT])},
          {"基本移動力", BasicSpeedText(w)},
          {"移動力", to_string(w.Move)},
          {"よけ", to_string(w.Dodge)},
          {"受け", to_string(w.Parry)},
          {"防護点(基本)", to_string(w.DR[0])},
          {"防護点(通常)", to_string(w.DR[1])},
          {"防護点(関節)", to_string(w.DR[2])},
          {"基本致傷力", ThrustDamage(w)}};
}

std::vector<TPlaySection> PlaySections(const TWrestler& w, const TCatalog& techniques) {
  std::vector<TPlaySection> out;
  TPlaySection traits{"特徴", {}};
  for (int i = 0; i < w.GeneralTraits.Count(); ++i) {
    const std::string level = OneLineUtf8(w.GeneralTraits[1][i]);
    // The level prefix is added only when a level is present; a trait with no level shows only its
    // CP.
    std::string value = level.empty() ? std::string() : "レベル" + level + " ";
    traits.entries.push_back({OneLineUtf8(w.GeneralTraits[0][i]), value + OneLineUtf8(w.GeneralTraits[2][i]) + "CP"});
  }
  TPlaySection quirks{"癖", {}};
  for (int i = 0; i < 5; ++i)
    if (const std::string q = OneLineUtf8(w.Quirks[i]); q.find_first_not_of(' ') != std::string::npos)
      quirks.entries.push_back({"癖" + std::to_string(i + 1), q});
  TPlaySection skills{"技能", {}};
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (w.WrestlingSkillLevel[i] != 0)
      skills.entries.push_back({kWrestlingSkillNames[i], std::to_string(w.WrestlingSkillLevel[i])});
  for (int i = 0; i < w.GeneralSkills.Count(); ++i) {
    const auto level = numtext::ParseInt(w.GeneralSkills[1][i]);
    if (level && *level != 0) skills.entries.push_back({OneLineUtf8(w.GeneralSkills[0][i]), std::to_string(*level)});
  }
  TPlaySection learned{"技", {}};
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& t = w.Techniques[c];
    for (int n = 0; n < t.Count(); ++n) {
      const auto level = TechniqueLevel(w, techniques, c, n);
      const auto damage = TechniqueDamage(w, techniques, c, n);
      // A missing level or power shows as "-", so the technique is still listed, unlike in the
      // palette.
      std::string value = std::string(kCategoryNames[c]) + " " + (level ? std::to_string(*level) : "-") + "LV 威力" +
                          damage.value_or("-");
      if (const std::string where = OneLineUtf8(t[kTechLocation][n]); !where.empty()) value += " 部位" + where;
      learned.entries.push_back({OneLineUtf8(t[kTechName][n]), value});
    }
  }
  // Sections with no entries are dropped; the rest keep this order.
  for (TPlaySection* s : {&traits, &quirks, &skills, &learned})
    if (!s->entries.empty()) out.push_back(std::move(*s));
  return out;
}

std::string PlayMemo(const TWrestler& w, const TCatalog& techniques) {
  std::string memo = ProfileMemo(w);
  for (const TPlaySection& s : PlaySections(w, techniques)) {
    // Each section title goes on its own line, followed by one "label value" line per entry.
    memo += (memo.empty() ? "" : "\n") + std::string("【") + s.title + "】";
    for (const TPieceParam& e : s.entries) memo += "\n" + e.label + " " + e.value;
  }
  return memo;
}

}  // namespace piece
