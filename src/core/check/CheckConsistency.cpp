/*
 * Checks a wrestler sheet against the construction rules and reports each violation as a Finding
 * with a message, detail figures and advice. WithAdvice runs four rule groups in a fixed order:
 * attribute limit, disadvantage limit, main-skill rules, then technique prerequisites. Findings
 * strips the advice for the menu command. LiveFindings keeps the advice and adds a budget finding,
 * and RunLiveCheck parses the total text before calling it. The budget helpers parse and describe
 * the budget field, and CheckConsistency reduces the findings to their messages.
 */
#include "check/CheckConsistency.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "record/Techniques.h"

namespace check {

const char* const kNoViolations = "違反箇所は発見されませんでした";

unsigned MainSkills(const TWrestler& w) {
  using namespace rules;
  // Bit k is set when wrestling skill k is a main skill, so kWrestlingSkillCount must fit in the
  // bits of unsigned.
  unsigned set = 0;
  auto add = [&set](int k) { set |= 1u << k; };
  if (w.Styles[0]) add(kForm);
  // Styles 1 to 4 each add their own skill plus kForm. Style 0 adds only kForm and style 5 only
  // kDirtyFighting.
  if (w.Styles[1]) add(kThrows), add(kForm);
  if (w.Styles[2]) add(kStrikes), add(kForm);
  if (w.Styles[3]) add(kJointLocks), add(kForm);
  if (w.Styles[4]) add(kAerial), add(kForm);
  if (w.Styles[5]) add(kDirtyFighting);
  // MartialArtKind is an offset from kFirstMartialArtSkill. A value outside the range, such as -1,
  // adds nothing, so style 6 alone can leave the set empty.
  if (w.Styles[6] && w.MartialArtKind >= 0 && w.MartialArtKind <= kJudo - kFirstMartialArtSkill)
    add(kFirstMartialArtSkill + w.MartialArtKind);
  return set;
}

const char* WrestlingSkillCaption(int k) {
  static const char* const captions[rules::kWrestlingSkillCount] = {
      "プロレス/型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技", "プロレス打撃技", "プロレス受身",
      "邪道戦闘",    "格闘",           "ﾎﾞｸｼﾝｸﾞ",         "空手",           "ﾚｽﾘﾝｸﾞ",         "柔道"};
  // A k outside the table gives an empty caption instead of a read past the array.
  return k >= 0 && k < rules::kWrestlingSkillCount ? captions[k] : "";
}

}  // namespace check

namespace {

using check::Finding;
using check::Rule;

constexpr const char* kAttributeLimit = "能力値のCP総計が限界値を超えてます";
constexpr const char* kDisadvantageLimit = "不利な特徴のCP総計が-40を越えています";
constexpr const char* kNoStyle = "スタイルが選択されていません";
constexpr const char* kMainSkillSpread = "主技能間で３レベル以上の開きがあります";
constexpr const char* kNonMainAtMain = "主技能レベル以上の非主技能があります";

std::string Num(int64_t v) { return std::to_string(v); }

std::string OneDecimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A skill's name for a sentence: the page's caption in full-width letters.
const char* PlainName(int k) {
  // Same order as WrestlingSkillCaption's table but with full-width katakana, so the two tables
  // must change together.
  static const char* const names[rules::kWrestlingSkillCount] = {
      "プロレス/型", "プロレス関節技", "プロレス空中殺法", "プロレス投げ技", "プロレス打撃技", "プロレス受身",
      "邪道戦闘",    "格闘",           "ボクシング",       "空手",           "レスリング",     "柔道"};
  return k >= 0 && k < rules::kWrestlingSkillCount ? names[k] : "";
}

std::string SkillAtLevel(const TWrestler& w, int k) {
  return std::string(check::WrestlingSkillCaption(k)) + " " + Num(w.WrestlingSkillLevel[k]) + " LV";
}

void AttributeLimit(const TWrestler& w, double grandTotal, std::vector<Finding>& findings) {
  // The attribute limit rises from 120 to 150 CP once the grand total reaches 250.0.
  const bool high = grandTotal >= 250.0;
  const int64_t limit = high ? 150 : 120;
  int64_t sum = 0;
  // Summed in 64 bits so that adding the four CP values cannot overflow.
  for (int32_t cp : w.AttrCP) sum += cp;
  if (sum <= limit) return;
  const int64_t over = sum - limit;
  // Below a total of 250, a sum of at most 150 would also pass by raising the total. Example: sum
  // 130 at total 200 suggests lowering 10 CP or reaching 250, while sum 160 only suggests lowering
  // 40 CP.
  const std::string advice = !high && sum <= 150
                                 ? "能力値を " + Num(over) + " CP 下げるか、全合計を 250 CP 以上にしてください"
                                 : "能力値を " + Num(over) + " CP 下げてください（限界は " + Num(limit) + " CP）";
  findings.push_back({Rule::AttributeLimit, kAttributeLimit,
                      "能力値CP " + Num(sum) + "（ST " + Num(w.AttrCP[0]) + ", DX " + Num(w.AttrCP[1]) + ", IQ " +
                          Num(w.AttrCP[2]) + ", HT " + Num(w.AttrCP[3]) + "）> 限界値 " + Num(limit) + "（全合計 " +
                          OneDecimal(grandTotal) + " CP は 250.0 " + (high ? "以上" : "未満") + "）",
                      advice});
}

void DisadvantageLimit(const TWrestler& w, std::vector<Finding>& findings) {
  int64_t sum = 0;
  std::string traits;
  for (int i = 0; i < w.GeneralTraits.Count(); ++i) {
    // Column 2 is read as the CP cost. A row whose cost is not a number, or is zero or positive,
    // is ignored.
    const std::optional<int32_t> cp = numtext::ParseInt(w.GeneralTraits[2][i]);
    if (!cp || *cp >= 0) continue;
    sum += *cp;
    traits += (traits.empty() ? "" : ", ") + sjis::ToUtf8Lossy(w.GeneralTraits[0][i]) + " " + Num(*cp);
  }
  // Exactly -40 passes. A sum of -45 fails and advises cutting 5 CP.
  if (sum >= -40) return;
  findings.push_back(
      {Rule::DisadvantageLimit, kDisadvantageLimit, "不利な特徴 " + Num(sum) + " CP（" + traits + "）< -40",
       "不利な特徴を合わせて " + Num(-40 - sum) + " CP 分減らしてください（-40 CP まで）"});
}

// Rules 3 to 5 over the main skills of the chosen styles.
void MainSkillRules(const TWrestler& w, std::vector<Finding>& findings) {
  const unsigned main = check::MainSkills(w);
  // Even with no style, the spread and non-main rules below still run, with min still 1000 and max
  // 0.
  if (main == 0)
    findings.push_back({Rule::NoStyle, kNoStyle, "必須特徴のｽﾀｲﾙが1つもなく、主技能が決まりません",
                        "必須特徴のページでスタイルを1つ以上選んでください（選んだスタイルで主技能が決まります）"});

  // min starts at 1000 as a value above any level. minSkill and maxSkill stay -1 when there is no
  // main skill.
  int max = 0, min = 1000, minSkill = -1, maxSkill = -1;
  std::string mains, unlearned;
  for (int k = 0; k < rules::kWrestlingSkillCount; ++k)
    if (main & (1u << k)) {
      mains += (mains.empty() ? "" : ", ") + SkillAtLevel(w, k);
      if (w.WrestlingSkillLevel[k] == 0) unlearned += (unlearned.empty() ? "" : "、") + std::string(PlainName(k));
      // Ties keep the earliest skill in index order, because only a strictly greater or smaller
      // level replaces the current one.
      if (w.WrestlingSkillLevel[k] > max) max = w.WrestlingSkillLevel[k], maxSkill = k;
      if (w.WrestlingSkillLevel[k] < min) {
        min = w.WrestlingSkillLevel[k];
        minSkill = k;
      }
    }
  // A style chosen with a main skill not learned yet: say exactly that.
  const std::string learnMains =
      unlearned.empty() ? std::string()
                        : "選んだスタイルの主技能をまだ修得していません。主技能の" + unlearned + "を修得してください";
  // Example: main levels 5, 3 and 2 give 5 - 2 = 3 and are reported. With no main skill, max - min
  // is -1000, so this never fires. When a main skill is unlearned, the advice asks to learn it
  // rather than naming the lowest and highest.
  if (static_cast<int64_t>(max) - min > 2)
    findings.push_back({Rule::MainSkillSpread, kMainSkillSpread,
                        "主技能 " + mains + "：最高 " + Num(max) + " - 最低 " + Num(min) + " = " +
                            Num(static_cast<int64_t>(max) - min) + "（2 まで）",
                        !learnMains.empty() ? learnMains
                                            : std::string(PlainName(minSkill)) + "を上げるか" + PlainName(maxSkill) +
                                                  "を下げて、主技能どうしの差を 2 レベル以内にしてください"});

  // The menu reports this rule once; the figures name every such skill.
  std::string above, aboveNames;
  for (int k = 0; k < rules::kWrestlingSkillCount; ++k) {
    // Breakfalls is exempt from this rule, as are the main skills themselves.
    if (k == rules::kBreakfalls || (main & (1u << k))) continue;
    // Compared with the lowest main level: with main skills at 4 and 6, a non-main skill at 4 is
    // listed.
    if (w.WrestlingSkillLevel[k] >= min) {
      above += (above.empty() ? "" : ", ") + SkillAtLevel(w, k);
      aboveNames += (aboveNames.empty() ? "" : "、") + std::string(PlainName(k));
    }
  }
  if (above.empty()) return;
  // Without a main skill the bar is 1000 levels: only a damaged file gets there.
  const std::string bar = minSkill >= 0 ? "最低の主技能 " + SkillAtLevel(w, minSkill) : "主技能なしの基準 " + Num(min) + " LV";
  const std::string advice =
      !learnMains.empty() ? learnMains
      : minSkill >= 0     ? aboveNames + "を " + Num(min) + " LV より下げるか、主技能の" + PlainName(minSkill) +
                            "を上げてください（非主技能は主技能より低く）"
                          : "必須特徴のページでスタイルを選び直してください";
  findings.push_back({Rule::NonMainAtMainLevel, kNonMainAtMain, bar + " 以上の非主技能：" + above, advice});
}

// The prerequisite text split at every ","; an empty text gives one
// empty name.
std::vector<std::string_view> SplitNames(std::string_view text) {
  std::vector<std::string_view> names;
  for (;;) {
    // Example: "A,B" gives A and B, and "A," gives A and an empty name. Names are not trimmed.
    const std::size_t comma = text.find(',');
    names.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return names;
    text.remove_prefix(comma + 1);
  }
}

// Where each learned technique stands, found by its name without regard to
// the case of Latin letters: the first one in category and list order.
// Built once per check, so that a sheet of many techniques that each name
// prerequisites costs one pass and a lookup per name, not a pass each.
using Position = std::pair<int, int>;
std::unordered_map<std::string, Position> FirstPositions(const TWrestler& w) {
  std::unordered_map<std::string, Position> first;
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c)
    for (int i = 0; i < w.Techniques[c].Count(); ++i)
      first.try_emplace(sjis::FoldLatinCase(w.Techniques[c][kTechName][i]), c, i);
  return first;
}

// The first learned technique, in category and list order, that `names`
// names; only that one is compared.
std::optional<Position> FirstLearned(const std::unordered_map<std::string, Position>& first,
                                     const std::vector<std::string_view>& names) {
  std::optional<Position> found;
  for (std::string_view name : names)
    if (auto it = first.find(sjis::FoldLatinCase(name)); it != first.end() && (!found || it->second < *found))
      found = it->second;
  return found;
}

// A technique above the first learned technique it builds on.
void Prerequisites(const TWrestler& w, const TCatalog& catalog, std::vector<Finding>& findings) {
  const std::unordered_map<std::string, Position> first = FirstPositions(w);
  // TechniqueLevel is looked up once per position, because one prerequisite can be compared
  // against many techniques. A missing level is cached too.
  std::map<Position, std::optional<int32_t>> levels;  // each looked up once
  auto levelAt = [&](Position p) {
    auto it = levels.find(p);
    if (it == levels.end()) it = levels.emplace(p, TechniqueLevel(w, catalog, p.first, p.second)).first;
    return it->second;
  };
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& lists = w.Techniques[c];
    for (int i = 0; i < lists.Count(); ++i) {
      const std::vector<std::string_view> names = SplitNames(lists[kTechPrerequisites][i]);
      // An empty prerequisite text splits into one empty name, so this skips techniques with no
      // prerequisite.
      if (names.front().empty()) continue;
      const std::optional<Position> y = FirstLearned(first, names);
      if (!y) continue;
      // A technique that names itself first finds its own position and compares equal, so it is
      // never reported.
      const std::optional<int32_t> level = levelAt({c, i});
      const std::optional<int32_t> prerequisiteLevel = level ? levelAt(*y) : std::nullopt;
      // Equal levels pass, and a missing level on either side skips the pair. Example: level 3
      // over a prerequisite at 1 is reported with advice to lower it by 2.
      if (!level || !prerequisiteLevel || *level <= *prerequisiteLevel) continue;
      const std::string xName = sjis::ToUtf8Lossy(lists[kTechName][i]);
      const std::string yName = sjis::ToUtf8Lossy(w.Techniques[y->first][kTechName][y->second]);
      findings.push_back({Rule::TechniqueAbovePrerequisite,
                          "「" + xName + "」のレベルが修得前提である「" + yName + "」のレベルを上回っています",
                          "「" + xName + "」" + Num(*level) + " LV > 前提の「" + yName + "」" + Num(*prerequisiteLevel) +
                              " LV",
                          "「" + xName + "」のレベル調節を " + Num(*level - *prerequisiteLevel) + " 下げるか、「" + yName +
                              "」のレベル調節を上げてください"});
    }
  }
}

}  // namespace

namespace check {

namespace {

std::vector<Finding> WithAdvice(const TWrestler& w, const TCatalog& techniques, double grandTotal) {
  std::vector<Finding> findings;
  // This call order is the order in which findings are listed.
  AttributeLimit(w, grandTotal, findings);
  DisadvantageLimit(w, findings);
  MainSkillRules(w, findings);
  Prerequisites(w, techniques, findings);
  return findings;
}

}  // namespace

std::vector<Finding> Findings(const TWrestler& w, const TCatalog& techniques, double grandTotal) {
  std::vector<Finding> findings = WithAdvice(w, techniques, grandTotal);
  // Advice is dropped here, so only LiveFindings carries it.
  for (Finding& f : findings) f.advice.clear();
  return findings;
}

std::vector<Finding> LiveFindings(const TWrestler& w, const TCatalog& techniques, double grandTotal,
                                  std::optional<double> budget) {
  std::vector<Finding> findings = WithAdvice(w, techniques, grandTotal);
  // The budget finding comes last and only when a budget is set. A total equal to the budget
  // passes.
  if (budget && grandTotal > *budget) {
    const std::string over = OneDecimal(grandTotal - *budget);
    findings.push_back({Rule::OverBudget, "全合計CPが予算を超えています",
                        "全合計 " + OneDecimal(grandTotal) + " CP > 予算 " + OneDecimal(*budget) + " CP（" + over +
                            " CP 超過）",
                        "能力値・特徴・技能・技を合わせて " + over +
                            " CP 減らすか、不利な特徴を取ってください（予算はGMが決めます）"});
  }
  return findings;
}

BudgetText ParseBudget(const std::string& text) {
  // Blank text gives a default BudgetText. This differs from {false, nullopt}, which marks text
  // that is not a non-negative number.
  if (text.find_first_not_of(" \t") == std::string::npos) return {};
  const std::optional<double> v = numtext::ParseFloat(text);
  if (!v || *v < 0) return {false, std::nullopt};
  return {true, v};
}

Remainder BudgetRemainder(std::optional<double> budget, double grandTotal) {
  if (!budget) return {};
  const double left = *budget - grandTotal;
  // Example: budget 100 and total 112.5 give "予算超過 12.5 CP" with the second member set to true.
  if (left < 0) return {"予算超過 " + OneDecimal(-left) + " CP", true};
  return {"残り " + OneDecimal(left) + " CP", false};
}

bool IsBudgetTyping(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Accepts a budget still being typed: at most 5 digits, optionally followed by a dot and one
  // more digit. "12345.6", "12." and "" pass, while "123456" and "1.23" fail.
  if (digits > 5) return false;
  std::string_view rest = text.substr(digits);
  if (rest.empty()) return true;
  if (rest.front() != '.') return false;
  rest.remove_prefix(1);
  return rest.empty() || (rest.size() == 1 && rest.front() >= '0' && rest.front() <= '9');
}

LiveCheck RunLiveCheck(const TWrestler& w, const TCatalog& techniques, std::string_view grandTotal,
                       std::optional<double> budget) {
  LiveCheck c;
  const std::optional<double> total = numtext::ParseFloat(grandTotal);
  if (!total) {
    // The menu command would stop at this; the line says why, quietly.
    c.line = "整合性: " + numtext::NotANumberMessage(grandTotal);
    return c;
  }
  // checked is set only once the total has parsed, so a failed parse leaves no findings and no
  // remainder.
  c.checked = true;
  c.findings = LiveFindings(w, techniques, *total, budget);
  c.line = c.findings.empty() ? "整合性: 問題なし" : "整合性: " + std::to_string(c.findings.size()) + " 件の問題";
  c.remainder = BudgetRemainder(budget, *total);
  return c;
}

std::string FindingListText(int number, const Finding& f) {
  // Continuation lines begin with a full-width space, so they sit indented under the number.
  std::string text = std::to_string(number) + ". " + f.message + "\n　" + f.detail;
  if (!f.advice.empty()) text += "\n　→ " + f.advice;
  return text;
}

std::string FindingTip(const Finding& f) {
  return f.message + "\n" + f.detail + (f.advice.empty() ? std::string() : "\n" + f.advice);
}

}  // namespace check

std::vector<std::string> CheckConsistency(const TWrestler& w, const TCatalog& techniques, double grandTotal) {
  std::vector<std::string> messages;
  // Only the messages are kept, since Findings has already cleared the advice.
  for (check::Finding& f : check::Findings(w, techniques, grandTotal)) messages.push_back(std::move(f.message));
  return messages;
}
