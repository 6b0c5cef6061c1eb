// montegura-make-templates: makes the ready wrestlers that
// "テンプレートから新規作成..." offers (data/templates/*.rsp), each built as
// a user builds one, step by step through the editor's operations on the
// shipped catalogs, then written as a save writes it. A template that
// leaves the consistency check with any finding stops the run.
//
//   montegura-make-templates CATALOG_DIR OUT_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/DataFiles.h"
#include "check/CheckConsistency.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "record/Techniques.h"
#include "record/Totals.h"

namespace {

namespace fs = std::filesystem;
using editor::TextField;

struct Recipe {
  const char* file;  // the name the chooser lists: style, then the stated total
  const char* ringName;
  const char* realName;
  const char* catchCopy;
  int attributes[4];  // ST, DX, IQ, HT
  std::vector<int> styles;
  int martialArtKind;  // with style 6
  std::vector<std::pair<const char*, int>> traits;  // level 0: none
  std::vector<std::pair<int, int>> wrestlingSkills;  // index, level
  std::vector<std::pair<const char*, int>> generalSkills;
  std::vector<std::pair<int, const char*>> techniques;  // category, name
  std::vector<const char*> quirks;
};

// Built once, on first call. using namespace rules brings in the wrestling skill indices such as
// kForm.
const std::vector<Recipe>& Recipes() {
  using namespace rules;
  static const std::vector<Recipe> recipes = {
      {"打撃系_ストライカー", "ブレイカー剛", "剛田 拓海", "一撃必倒", {12, 12, 10, 12}, {2}, 0,
       {{"痛覚鈍麻", 0}, {"短気", 0}}, {{kForm, 11}, {kStrikes, 12}, {kBreakfalls, 11}},
       {{"ランニング", 0}}, {{0, "チョップ"}, {0, "エルボー"}, {0, "逆水平チョップ"}, {0, "ドロップキック"}, {0, "ラリアット"}},
       {"試合前に必ず胸を三度叩く"}},
      {"投げ技系_スープレックス職人", "マシン原田", "原田 健", "人間投げっぱなし工場", {13, 11, 10, 12}, {1}, 0,
       {{"怪力", 1}, {"自信過剰", 0}}, {{kForm, 11}, {kThrows, 12}, {kBreakfalls, 11}},
       {{"重量挙げ", 0}}, {{1, "ボディスラム"}, {1, "ブレーンバスター"}, {1, "バックドロップ"}, {1, "パイルドライバー"}},
       {"投げる前に観客をあおる"}},
      {"空中殺法系_ハイフライヤー", "スカイ翔", "空野 翔", "重力を忘れた男", {10, 13, 10, 11}, {4}, 0,
       {{"柔軟", 1}, {"衝動的", 0}}, {{kForm, 12}, {kAerial, 13}, {kBreakfalls, 12}},
       {{"軽業", 0}}, {{3, "フライングボディアタック"}, {3, "プランチャ"}, {3, "ダイビングボディプレス"}, {3, "トペスイシーダ"}},
       {"コーナーに上ると必ず客席を指さす"}},
      {"関節技系_サブミッション", "関節鬼 黒木", "黒木 修", "極めたら離さない", {11, 12, 11, 12}, {3}, 0,
       {{"持久力", 1}, {"正直", 0}}, {{kForm, 11}, {kJointLocks, 12}, {kBreakfalls, 10}},
       {{"マッサージ", 0}}, {{2, "ヘッドロック"}, {2, "アームロック"}, {2, "逆エビ固め"}, {2, "足四の字固め"}, {2, "サソリ固め"}},
       {"寝技の練習を一日も欠かさない"}},
      {"ヒール_反則王", "デビル毒島", "毒島 譲二", "リングの無法者", {12, 11, 10, 12}, {5}, 0,
       {{"危険感知", 0}, {"貪欲", 0}, {"悪評", 0}}, {{kDirtyFighting, 12}, {kForm, 10}, {kBreakfalls, 10}},
       {{"威圧", 0}}, {{9, "目潰し"}, {9, "髪つかみ"}, {9, "凶器攻撃"}, {9, "イス攻撃"}},
       {"入場時に観客へつばを吐く"}},
      {"格闘技系_空手家", "拳王 武藤", "武藤 誠", "一拳入魂", {11, 12, 10, 12}, {0, 6}, 2,
       {{"反射神経", 0}, {"名誉の掟", 0}}, {{kForm, 11}, {kKarate, 12}, {kBreakfalls, 10}},
       {{"瞑想", 0}}, {{6, "正拳突き"}, {6, "前蹴り"}, {6, "下段蹴り"}, {6, "中段回し蹴り"}},
       {"礼に始まり礼に終わる"}},
  };
  return recipes;
}

// Each failing step stops the run with its reason.
bool Ok(const editor::TStep& step, const std::string& what) {
  for (const TError& e : step.errors) std::fprintf(stderr, "%s: %s\n", what.c_str(), e.text.c_str());
  return step.errors.empty();
}

bool Build(editor::TSession& s, const Recipe& recipe) {
  TWrestler& w = s.Record();
  s.New();
  s.SetText(TextField::RingName, sjis::Literal(recipe.ringName));
  s.SetText(TextField::RealName, sjis::Literal(recipe.realName));
  s.SetText(TextField::CatchCopy, sjis::Literal(recipe.catchCopy));
  s.SetText(TextField::Promotion, sjis::Literal("もんてぐらプロレス"));
  // At most five quirks are set. This relies on the quirk text fields coming one after another
  // from Quirk1 in TextField.
  for (std::size_t i = 0; i < recipe.quirks.size() && i < 5; ++i)
    s.SetText(static_cast<TextField>(static_cast<int>(TextField::Quirk1) + static_cast<int>(i)),
              sjis::Literal(recipe.quirks[i]));
  // Each attribute's spin, a step at a time, as the user presses it.
  for (int a = 0; a < 4; ++a)
    while (w.Attr[a] != recipe.attributes[a]) {
      // The value moves by one in the recipe's direction per step: going from 10 to 12 takes two
      // steps of +1.
      const int delta = w.Attr[a] < recipe.attributes[a] ? 1 : -1;
      if (!Ok(s.StepAttribute(a, w.Attr[a] + delta, delta), "attribute")) return false;
    }
  for (int style : recipe.styles)
    if (!Ok(s.SetStyle(style, true), "style")) return false;
  // The martial art kind is set only when the recipe has style 6, and only after the styles are in
  // place.
  if (std::find(recipe.styles.begin(), recipe.styles.end(), 6) != recipe.styles.end() &&
      !Ok(s.SetMartialArtKind(recipe.martialArtKind), "martial art"))
    return false;
  for (const auto& [name, level] : recipe.traits) {
    if (!Ok(s.AddTrait(sjis::Literal(name)), name)) return false;
    // A trait level above 0 goes to the trait just added, the last row of GeneralTraits.
    if (level > 0 && !Ok(s.SetTraitLevel(w.GeneralTraits.Count() - 1, level), name)) return false;
  }
  for (const auto& [index, level] : recipe.wrestlingSkills)
    for (int guard = 0; w.WrestlingSkillLevel[index] < level && guard < 40; ++guard)
      if (!Ok(s.StepWrestlingSkill(index, w.WrestlingSkillLevel[index] + 1, true), "wrestling skill")) return false;
  for (const auto& [name, level] : recipe.generalSkills) {
    if (!Ok(s.AddSkill(sjis::Literal(name)), name)) return false;
    const int row = w.GeneralSkills.Count() - 1;
    // A recipe level of 0 stops at once, since the starting level parses to at least 0, so the
    // skill stays where AddSkill put it. Otherwise the skill rises a step at a time, with the same
    // 40-step guard.
    for (int guard = 0; guard < 40; ++guard) {
      const auto now = numtext::ParseInt(w.GeneralSkills[1][row]);
      if (!now || *now >= level) break;
      if (!Ok(s.StepSkill(row, *now + 1, true), name)) return false;
    }
  }
  // Techniques are learned last, after the attributes, styles and skills they may depend on.
  for (const auto& [category, name] : recipe.techniques)
    if (!Ok(s.LearnTechnique(category, sjis::Literal(name)), name)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: montegura-make-templates CATALOG_DIR OUT_DIR\n", stderr);
    return 2;
  }
  TCatalogs catalogs;
  if (const auto loaded = LoadCatalogs(fs::path(argv[1]), catalogs); !loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().text.c_str());
    return 2;
  }
  fs::create_directories(argv[2]);
  // One record, with its portrait buffer attached, is shared by the session for every recipe; each
  // Build starts it again with New.
  TWrestler w;
  w.Reset();
  TPortraitBuffer portrait;
  w.Portrait = &portrait;
  editor::TSession session(w, catalogs);
  int failed = 0;
  for (const Recipe& recipe : Recipes()) {
    if (!Build(session, recipe)) {
      std::fprintf(stderr, "%s: not built\n", recipe.file);
      ++failed;
      continue;
    }
    // The grand total is read as text for the file name and parsed as a number for the check.
    const std::string grand = ComputePanelTotals(w).Grand;
    const auto total = numtext::ParseFloat(grand);
    // An unparsable total is checked as 0, but no file is written when the total fails to parse or
    // the check has any finding.
    const std::vector<std::string> findings = CheckConsistency(w, catalogs.Techniques, total.value_or(0));
    for (const std::string& f : findings) std::fprintf(stderr, "%s: %s\n", recipe.file, f.c_str());
    if (!findings.empty() || !total) {
      ++failed;
      continue;
    }
    // The stated total is part of the name the chooser shows.
    const fs::path out = fs::path(argv[2]) / (std::string(recipe.file) + "_" + grand + "CP.rsp");
    std::ofstream(out, std::ios::binary) << CharacterFileBytes(w, portrait);
    // Each template written is named on standard output.
    std::printf("%s\n", out.filename().string().c_str());
  }
  // Any failed recipe makes the exit status 1, though the others are still written.
  return failed == 0 ? 0 : 1;
}
