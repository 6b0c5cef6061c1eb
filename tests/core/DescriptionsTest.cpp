// The words of the choice tooltips, from small catalogs: what each choice
// costs and gives, as the operation behind the choice computes it.
#include <gtest/gtest.h>

#include "model/Sjis.h"
#include "record/Descriptions.h"
#include "record/GeneralSkills.h"
#include "record/Techniques.h"

namespace {

// Catalog cells and record names are stored in the code-page encoding, so every Japanese literal
// passes through sjis::Literal before it is compared.
std::string S(const char* utf8) { return sjis::Literal(utf8); }

// Builds a trait catalog from UTF-8 rows, converting every cell, ASCII ones included.
TCatalog Traits(std::initializer_list<std::vector<const char*>> rows) {
  TCatalog c(trait::kColumns, trait::Name);
  for (const auto& r : rows) {
    std::vector<std::string> fields;
    for (const char* f : r) fields.push_back(S(f));
    c.AppendRow(fields);
  }
  return c;
}

TEST(DescriptionsTest, TraitsInWordsByKind) {
  const TCatalog traits = Traits({{"反射神経", "A", "15", "*", "*", "-"},
                                  {"肥満", "B", "-10/-15", "1", "3", "-"},
                                  {"意志薄弱", "C", "8", "*", "-1", "-"},
                                  {"名声", "D", "5,*", "*", "*", "-"},
                                  {"壊れた", "B", "x/y", "1", "2", "-"}});
  // One row for each kind from A to D, plus a B row whose cost table does not parse.
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"反射神経", "種類: 固定 (A)\nコスト: 15 CP\nレベル: なし"},
      // A shorter table repeats its last value, as pricing does.
      {"肥満", "種類: レベル別の表 (B)\nコスト: LV1 -10 CP、LV2 -15 CP、LV3 -15 CP\nレベル: 1〜3\n取得時: 1 LV、-10 CP"},
      {"意志薄弱", "種類: レベル比例 (C)\nコスト: 1レベルにつき 8 CP\nレベル: 下限なし〜-1\n取得時: -1 LV、-8 CP"},
      {"名声", "種類: CPを自由に決める (D)\nコスト: 5〜上限なし CP\nレベル: なし\n取得時: 5 CP"},
      {"壊れた", "カタログの行を読めません: 0 CP で取得され、調節できません"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeTraitChoice(traits, S(c.name)), c.expected) << c.name;
  // A name that is not in the catalog gives an empty string, not an error text.
  EXPECT_EQ(DescribeTraitChoice(traits, S("ない特徴")), "");
}

TEST(DescriptionsTest, SkillStartsWhereAddingWouldPutIt) {
  TCatalog skills(skill::kColumns, skill::Name);
  skills.AppendRow({S("登山"), "1", "1", "2", "*", S("野外")});
  // Same row as 登山 except that 7 replaces 2 in the third number, so no default level can be
  // computed for it.
  skills.AppendRow({S("謎"), "1", "1", "7", "*", S("野外")});
  TWrestler w;
  w.Attr[1] = 13;  // DX
  EXPECT_EQ(DescribeSkillChoice(w, skills, S("登山")),
            "能力値: DX\n難易度: 1 (易しい)\nコスト分類: 1 (0.5/1.0/2.0/4.0/8.0/16.0 CP、以後1レベルにつき+8.0 CP)\n"
            "今修得すると: 12 LV (0.5 CP)");
  EXPECT_NE(DescribeSkillChoice(w, skills, S("謎")).find("既定レベルを計算できません"), std::string::npos);
  EXPECT_EQ(DescribeSkillChoice(w, skills, S("@@@@ 野外系 @@@@")), "");
  // Adding the skill switches its description to the already-learned message.
  ASSERT_TRUE(*AddGeneralSkill(w, skills, S("登山")));
  EXPECT_NE(DescribeSkillChoice(w, skills, S("登山")).find("「登山」は修得済みです"), std::string::npos);
}

TEST(DescriptionsTest, TechniqueAsTheListWouldShowItAfterLearning) {
  TCatalog techniques(technique::kColumns, technique::Name);
  techniques.AppendRow({S("打"), "0", S("チョップ"), "-2", "0", S("胸"), ""});
  techniques.AppendRow({S("打"), "10", S("エルボー"), "-3", "1", S("頭"), S("チョップ,ラリアット")});
  techniques.AppendRow({S("打"), "12", S("ラリアット"), "-2", "0", S("首"), ""});
  TWrestler w;
  w.WrestlingSkillLevel[4] = 12;  // プロレス打撃技; ST 10 gives 1D-2
  w.Techniques[0].Append({S("チョップ"), "0.5", "0", "1", "0", S("胸"), "", "0"});
  // Prerequisites are listed one per line with their status. チョップ shows as learned because
  // category 0 already holds it.
  EXPECT_EQ(DescribeTechniqueChoice(w, techniques, 0, S("エルボー")),
            "必要レベル: 10\n今修得すると: LV 10、威力 1D+1 (0.5 CP)\n箇所: 頭\n前提:\n"
            "　チョップ … 修得済み\n　ラリアット … 未修得");
  EXPECT_EQ(DescribeTechniqueChoice(w, techniques, 0, S("ラリアット")),
            "必要レベル: 12\n今修得すると: LV 11、威力 1D+0 (0.5 CP)\n箇所: 首\n前提: なし");
  EXPECT_NE(DescribeTechniqueChoice(w, techniques, 0, S("チョップ")).find("この技は修得済みです"), std::string::npos);
  // Category 1 has no 打 rows, so the name is not found and the description is empty.
  EXPECT_EQ(DescribeTechniqueChoice(w, techniques, 1, S("チョップ")), "");  // another category's code
  // None of the descriptions above added anything to the technique list.
  EXPECT_EQ(w.Techniques[0].Count(), 1);
}

TEST(DescriptionsTest, WrestlingSkillCP) {
  TWrestler w;
  w.WrestlingSkillLevel[9] = 9;  // 空手, hard
  w.WrestlingSkillCP[9] = 2.0f;
  // The default levels, 7 for DX−3 here and 8 for DX−2 below, put DX at 10 in a
  // default-constructed TWrestler.
  EXPECT_EQ(DescribeWrestlingSkill(w, 9), "CP: 2.0\nレベル: 9\n既定レベル: 7 (DX−3)");
  EXPECT_EQ(DescribeWrestlingSkill(w, 0), "CP: 0.0\n未修得\n既定レベル: 8 (DX−2)");
  // Index 12 is past the twelve wrestling skills, so the description is empty.
  EXPECT_EQ(DescribeWrestlingSkill(w, 12), "");
}

// The whole tooltip: the description, then the row's "効果:" line; either
// alone when the other is empty; a learned technique marked on top.
TEST(DescriptionsTest, TipsEndWithTheEffectLine) {
  TCatalog traits = Traits({{"反射神経", "A", "15", "*", "*", "-"}});
  TCatalog skills(skill::kColumns, skill::Name);
  skills.AppendRow({S("登山"), "1", "1", "2", "*", S("野外")});
  TCatalog techniques(technique::kColumns, technique::Name);
  techniques.AppendRow({S("打"), "0", S("チョップ"), "-2", "0", S("胸"), ""});
  techniques.AppendRow({S("打"), "0", S("ラリアット"), "-2", "0", S("首"), ""});
  TEffects effects;
  // Each effect line is a category code, a name and a text. The 投 line does not match the 打 ラリアット
  // row, and the last line names a trait that is not in the catalog.
  effects.Parse(S("特 反射神経 よけが上がる\n能 登山 山に登る\n打 チョップ 胸を打つ\n投 ラリアット 別の分類\n"
                  "特 カタログにない 説明だけ\n"));
  TWrestler w;
  w.Reset();
  w.WrestlingSkillLevel[4] = 12;
  const std::string traitText = DescribeTraitChoice(traits, S("反射神経"));
  ASSERT_FALSE(traitText.empty());
  EXPECT_EQ(TraitChoiceTip(traits, effects, S("反射神経")), traitText + "\n効果: よけが上がる");
  EXPECT_EQ(SkillChoiceTip(w, skills, effects, S("登山")), DescribeSkillChoice(w, skills, S("登山")) + "\n効果: 山に登る");
  // No description: the effect alone; no effect: the description alone.
  ASSERT_EQ(DescribeTraitChoice(traits, S("カタログにない")), "");
  EXPECT_EQ(TraitChoiceTip(traits, effects, S("カタログにない")), "効果: 説明だけ");
  EXPECT_EQ(TraitChoiceTip(traits, TEffects(), S("反射神経")), traitText);
  EXPECT_EQ(TraitChoiceTip(traits, TEffects(), S("無い")), "");

  const std::string chop = DescribeTechniqueChoice(w, techniques, 0, S("チョップ"));
  EXPECT_EQ(TechniqueChoiceTip(w, techniques, effects, 0, S("チョップ")), chop + "\n効果: 胸を打つ");
  // The effect is looked up under the category's own code.
  EXPECT_EQ(TechniqueChoiceTip(w, techniques, effects, 0, S("ラリアット")),
            DescribeTechniqueChoice(w, techniques, 0, S("ラリアット")));
  w.Techniques[0].Append({S("チョップ"), "0.5", "0", "1", "0", S("胸"), "", "0"});
  // Once the technique is in the list, the tip gains a learned mark on its own first line, above
  // the description and the effect.
  EXPECT_EQ(TechniqueChoiceTip(w, techniques, effects, 0, S("チョップ")),
            "修得済み\n" + DescribeTechniqueChoice(w, techniques, 0, S("チョップ")) + "\n効果: 胸を打つ");
}

}  // namespace
