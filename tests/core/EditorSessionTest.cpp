// The editor's operations: each user step's whole cascade on the record,
// and the parts it says to show, in order, with errors where they come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/DataFiles.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/Sjis.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"

namespace {

using editor::Part;
using editor::TStep;
using editor::TUpdate;

// Converts a UTF-8 literal with sjis::Literal, so that names typed here compare equal to the
// catalog rows and record texts the session reads.
std::string J(const char* utf8) { return sjis::Literal(utf8); }

// Flattens a step into the names of its updates, in order and keeping repeats. Each expectation
// therefore pins both the order of the cascade and how often a part is shown. Parts that carry an
// index get it appended: a DX cost update reads "AttributeCost(1)".
std::vector<std::string> Names(const TStep& step) {
  std::vector<std::string> names;
  for (const TUpdate& u : step.updates) {
    std::string n = editor::PartName(u.part);
    if (u.part == Part::AttributeCost || u.part == Part::AttributeValue || u.part == Part::TechniqueList ||
        u.part == Part::SelectTrait || u.part == Part::SelectSkill || u.part == Part::SelectTechnique ||
        u.part == Part::WrestlingSkillSpin || u.part == Part::SkillSpin)
      n += "(" + std::to_string(u.arg) + ")";
    names.push_back(n);
  }
  return names;
}

// Loads the shipped catalogs for each test and builds the session over this fixture's record.
// catalogs and record are declared before session, so both exist when the session is built from
// them.
class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCatalogs(std::filesystem::path(MONTEGURA_DATA_DIR), catalogs).ok());
    // Each test starts from a new character: DX 10, 50 kg and nothing learned. The worked numbers
    // below rely on these values.
    New();
  }
  void New() { session.New(); }
  TWrestler& w() { return record; }
  // A step of skill `index` as a user pressing up `times` times from 0.
  void RaiseSkill(int index, int times) {
    // Reads the current level before each press, as the spin would. The first press from 0 buys
    // the default level (8 for Strikes at DX 10), and each later press adds one, so 7 presses end
    // at 14.
    for (int i = 0; i < times; ++i) {
      const int from = record.WrestlingSkillLevel[index];
      session.StepWrestlingSkill(index, from + 1, true);
    }
  }
  // Counts the techniques learned in one category of the record.
  int LearnedCount(int category) const { return record.Techniques[category].Count(); }

  TCatalogs catalogs;
  TWrestler record;
  editor::TSession session{record, catalogs};
};

// Moves a portrait pixel, DX and Move away from a new character's values, so New has to both reset
// the record and repaint the portrait.
TEST_F(EditorSession, NewShowsEveryPartInTheWindowsOrder) {
  TPortraitBuffer portrait;
  portrait.SetPixel(100, 100, {1, 2, 3});
  record.Portrait = &portrait;
  record.Attr[rules::DX] = 15;
  record.Move = 99;
  const TStep step = session.New();
  TWrestler fresh;
  fresh.Reset();
  EXPECT_EQ(record, fresh);
  // White inside a black frame.
  EXPECT_EQ(portrait.Pixel(100, 100), (TPortraitRaster::Rgb{255, 255, 255}));
  // Points on the left edge, the top-left corner and the far right and bottom edges are black;
  // (1,1) just inside the frame is white.
  for (auto [x, y] : {std::pair{0, 0}, {192, 5}, {7, 216}, {0, 100}})
    EXPECT_EQ(portrait.Pixel(x, y), (TPortraitRaster::Rgb{0, 0, 0})) << x << "," << y;
  EXPECT_EQ(portrait.Pixel(1, 1), (TPortraitRaster::Rgb{255, 255, 255}));
  // New shows each part once, in this order, ending with the checked state.
  EXPECT_EQ(Names(step), (std::vector<std::string>{
                             "PersonalData", "Attributes", "SpeedAndMove", "ActiveDefences", "DamageResistance",
                             "MandatoryTraits", "MandatoryTotal", "GeneralTraits", "Quirks",
                             "WrestlingSkillTotal", "WrestlingSkillLevels", "GeneralSkills",
                             "FirstTechniqueCategory", "GrandTotal", "Portrait", "Checked"}));
}

TEST_F(EditorSession, DexterityStepRunsTheWholeCascade) {
  // Strikes learned far enough for a level-6 technique, Running learned.
  RaiseSkill(rules::kStrikes, 7);  // 0 -> default 8 (DX 10 - 2), then up to 14
  ASSERT_EQ(record.WrestlingSkillLevel[rules::kStrikes], 14);
  ASSERT_TRUE(session.AddSkill(J("ランニング")).updates.size() > 0);
  // Running's level is read from the level list ([1]) at the first general skill row, so it can be
  // compared after the DX step.
  const int runningLevel = numtext::ParseInt(record.GeneralSkills[1][0]).value();

  // Raises DX from 10 to 11, which costs 10 CP. Strikes, bought at DX 10 - 2 and then raised,
  // follows the attribute one for one, from 14 to 15.
  const TStep up = session.StepAttribute(rules::DX, 11, +1);
  EXPECT_EQ(record.Attr[rules::DX], 11);
  EXPECT_EQ(record.AttrCP[rules::DX], 10);
  EXPECT_EQ(record.WrestlingSkillLevel[rules::kStrikes], 15);
  // Running is based on ST: it stays, and brings its level into the speed.
  EXPECT_EQ(numtext::ParseInt(record.GeneralSkills[1][0]).value(), runningLevel);
  // The speed is 21 quarters plus an eighth of the unchanged Running level.
  EXPECT_FLOAT_EQ(record.BasicSpeed, 21 * 0.25f + static_cast<float>(runningLevel * 0.125));
  EXPECT_EQ(record.Parry, 10);  // 2 * 15 / 3
  // The general skills are redone before speed and move, and the wrestling skills before the
  // defences that read them. The technique list comes last, with -1 rather than a category index.
  EXPECT_EQ(Names(up), (std::vector<std::string>{"AttributeCost(1)", "AttributeTotal", "GeneralSkills",
                                                 "SpeedAndMove", "WrestlingSkillLevels", "ActiveDefences",
                                                 "TechniqueList(-1)"}));
}

// The drop kick is learned at exactly the level it needs. One DX down takes Strikes from 8 to 7,
// and the technique goes with it.
TEST_F(EditorSession, DexterityDownDropsTechniquesTheSkillNoLongerReaches) {
  RaiseSkill(rules::kStrikes, 1);  // default level 8
  ASSERT_EQ(record.WrestlingSkillLevel[rules::kStrikes], 8);
  ASSERT_TRUE(session.LearnTechnique(0, J("ドロップキック")).Shows(Part::TechniqueList));  // needs 8
  ASSERT_EQ(LearnedCount(0), 1);
  session.StepAttribute(rules::DX, 9, -1);
  EXPECT_EQ(record.WrestlingSkillLevel[rules::kStrikes], 7);
  EXPECT_EQ(LearnedCount(0), 0);
}

TEST_F(EditorSession, StrengthStepFitsTheWeightAndShowsThePersonalData) {
  // A new character weighs 50 kg, below what ST 15 allows.
  record.Attr[rules::ST] = 15;
  // ST 15 is set only long enough to ask WeightRange and is then put back, so the session itself
  // takes ST from 10 to 15 in one call.
  const Result<TWeightRange> range = WeightRange(record);
  record.Attr[rules::ST] = 10;
  ASSERT_TRUE(range.ok());
  ASSERT_LT(50, range->min);
  const TStep step = session.StepAttribute(rules::ST, 15, +1);
  // The weight moves up to the lowest weight ST 15 allows, and the bulk is recomputed from that
  // weight.
  EXPECT_EQ(record.Weight, range->min);
  EXPECT_EQ(record.Bulk, BulkFromWeight(record.Weight));
  EXPECT_EQ(Names(step), (std::vector<std::string>{"AttributeCost(0)", "AttributeTotal", "ThrustDamage",
                                                   "TechniqueList(-1)", "GeneralSkills", "FittedWeight"}));
}

// Each call aims outside what the session accepts: DX 21, ST -1, attribute index 4, IQ 30, style
// 7, rows and categories a new character lacks, wrestling skill 12 and a negative promotion size.
TEST_F(EditorSession, StepsOutsideTheirRangeChangeNothing) {
  const TWrestler before = record;
  const TStep steps[] = {
      session.StepAttribute(rules::DX, 21, +1), session.StepAttribute(rules::ST, -1, -1),
      session.StepAttribute(4, 10, +1),         session.ResyncAttribute(rules::IQ, 30),
      session.SetStyle(7, true),                session.SetTraitLevel(0, 2),
      session.RemoveTrait(0),                   session.RemoveSkill(0),
      session.StepSkill(0, 3, true),            session.StepWrestlingSkill(12, 1, true),
      session.LearnTechnique(10, J("チョップ")), session.RemoveTechnique(0, 0, true),
      session.SetLevelAdjustment(0, 0, 2),      session.SetPowerAdjustment(0, 0, 2),
      session.SetPromotionSize(-1)};
  // Every refused call returns an empty step, and the record stays equal, field for field, to the
  // copy.
  for (const TStep& step : steps) EXPECT_TRUE(step.Empty());
  EXPECT_EQ(record, before);
}

TEST_F(EditorSession, WeightStepMovesStrengthThatNoLongerFits) {
  // 130 kg is beyond what ST 10 holds, so ST is raised until it fits and is priced from the cost
  // table; the bulk becomes 2.
  const TStep step = session.StepWeight(130);
  EXPECT_EQ(record.Weight, 130);
  EXPECT_EQ(record.Bulk, 2);
  EXPECT_GT(record.Attr[rules::ST], 10);
  EXPECT_EQ(record.AttrCP[rules::ST], rules::kAttributeCostTable[record.Attr[rules::ST]]);
  EXPECT_EQ(Names(step), (std::vector<std::string>{"Bulk", "MandatoryTotal", "Attributes", "TechniqueList(-1)"}));
  // A weight the ST already holds moves nothing else.
  EXPECT_EQ(Names(session.StepWeight(129)), (std::vector<std::string>{"Bulk", "MandatoryTotal"}));
}

TEST_F(EditorSession, BoxesThatLoseTheFocusStoreWhatTheSpinsHold) {
  record.Weight = 210;  // fitted beyond the spin's 200
  // Storing from the box takes the spin's 200 and shows nothing.
  EXPECT_TRUE(session.SetWeightFromBox(200).Empty());
  EXPECT_EQ(record.Weight, 200);
  EXPECT_EQ(record.Bulk, 0);  // the bulk level follows only a spin step
  EXPECT_TRUE(session.SetHeight(181).Empty());
  EXPECT_EQ(record.Height, 181);
  // A resync stores HT 12 and shows only its cost, the total and its value at index 3; there is no
  // cascade.
  EXPECT_EQ(Names(session.ResyncAttribute(rules::HT, 12)),
            (std::vector<std::string>{"AttributeCost(3)", "AttributeTotal", "AttributeValue(3)"}));
  EXPECT_EQ(record.Attr[rules::HT], 12);
  EXPECT_EQ(record.BasicSpeed, 5.0f);  // no speed from a box leaving the focus
}

TEST_F(EditorSession, MandatoryTraitsStoreAndShowTheirTotal) {
  // Style 2 changes only the mandatory total. Style 6 also shows the martial-art kinds first.
  EXPECT_EQ(Names(session.SetStyle(2, true)), (std::vector<std::string>{"MandatoryTotal"}));
  EXPECT_EQ(Names(session.SetStyle(6, true)), (std::vector<std::string>{"MartialArtKinds", "MandatoryTotal"}));
  EXPECT_TRUE(record.Styles[2] && record.Styles[6]);
  // Setting the kind shows nothing; -1 is not stored, so kind 3 remains.
  EXPECT_TRUE(session.SetMartialArtKind(3).Empty());
  EXPECT_TRUE(session.SetMartialArtKind(-1).Empty());
  EXPECT_EQ(record.MartialArtKind, 3);
  // Prestige and promotion size are stored directly.
  session.SetPrestige(4);
  session.SetPromotionSize(2);
  EXPECT_EQ(record.Prestige, 4);
  EXPECT_EQ(record.PromotionSize, 2);
}

TEST_F(EditorSession, TraitsTheRulesReadReDeriveWhatTheyFeed) {
  struct Case {
    const char* name;
    std::vector<std::string> shown;
  };
  // Each case starts from a new character, adds one trait and expects what it feeds: reflexes the
  // defences, toughness the resistance, and the two weight traits a refitted weight and the
  // mandatory traits.
  const Case cases[] = {
      {"反射神経", {"SelectTrait(0)", "GeneralTraits", "ActiveDefences"}},
      {"頑強", {"SelectTrait(0)", "GeneralTraits", "DamageResistance"}},
      // A new character's 50 kg lies outside the range two ST lower.
      {"コンパクトパワー", {"SelectTrait(0)", "GeneralTraits", "FittedWeight", "MandatoryTraits"}},
      {"肥満", {"SelectTrait(0)", "GeneralTraits", "FittedWeight", "MandatoryTraits"}},
  };
  for (const Case& c : cases) {
    New();
    EXPECT_EQ(Names(session.AddTrait(J(c.name))), c.shown) << c.name;
  }
  New();
  session.AddTrait(J("反射神経"));
  // Reflexes gives a dodge of Move + 1; with no wrestling skill, the parry is 1.
  EXPECT_EQ(record.Dodge, record.Move + 1);
  EXPECT_EQ(record.Parry, 1);
  // Removing the trait shows the defences again, and the dodge falls back to Move.
  EXPECT_EQ(Names(session.RemoveTrait(0)), (std::vector<std::string>{"GeneralTraits", "ActiveDefences"}));
  EXPECT_EQ(record.Dodge, record.Move);
  session.AddTrait(J("頑強"));
  // Setting the toughness level to 2 sets DR[1] to 2.
  EXPECT_EQ(Names(session.SetTraitLevel(0, 2)), (std::vector<std::string>{"GeneralTraits", "DamageResistance"}));
  EXPECT_EQ(record.DR[1], 2);
}

TEST_F(EditorSession, RefusalsComeBackAsTheStepsError) {
  // Running is taken twice. The second taking yields one error carrying the rules' message, and
  // the step shows only the error part.
  const TStep twice[] = {session.AddSkill(J("ランニング")), session.AddSkill(J("ランニング"))};
  EXPECT_TRUE(twice[0].Shows(Part::SpeedAndMove));
  ASSERT_EQ(twice[1].errors.size(), 1u);
  EXPECT_EQ(twice[1].errors[0].text, "「ランニング」は修得済みです");
  EXPECT_EQ(Names(twice[1]), (std::vector<std::string>{"Error"}));
  // Karate is refused as a general skill; the message points to the wrestling skill instead.
  const TStep martial = session.AddSkill(J("空手"));
  ASSERT_EQ(martial.errors.size(), 1u);
  EXPECT_EQ(martial.errors[0].text, "「空手」はプロレス技能で修得してください");
}

TEST_F(EditorSession, WrestlingSkillStepsFollowTheStepRule) {
  // Up from 0 buys the default level, and the spin is shown there.
  const TStep buy = session.StepWrestlingSkill(rules::kBreakfalls, 1, true);
  EXPECT_EQ(record.WrestlingSkillLevel[rules::kBreakfalls], 8);
  // Names keeps repeats, so all three showings of the defences and the damage resistance are
  // expected: before the spin, after it and after the total.
  EXPECT_EQ(Names(buy), (std::vector<std::string>{"ActiveDefences", "DamageResistance", "WrestlingSkillSpin(5)",
                                                  "ActiveDefences", "DamageResistance", "WrestlingSkillTotal",
                                                  "ActiveDefences", "DamageResistance"}));
  EXPECT_EQ(record.DR[0], 1);  // 8 / 5
  // The parry from Breakfalls at 8 is 5.
  EXPECT_EQ(record.Parry, 5);
  // Down from the default unlearns it.
  session.StepWrestlingSkill(rules::kBreakfalls, 7, false);
  EXPECT_EQ(record.WrestlingSkillLevel[rules::kBreakfalls], 0);
  // Stepping below the default returns the CP to 0, and DR[0] falls back to 0 with it.
  EXPECT_EQ(record.WrestlingSkillCP[rules::kBreakfalls], 0.0f);
  EXPECT_EQ(record.DR[0], 0);
  // The form skill feeds no defence and governs no technique.
  EXPECT_EQ(Names(session.StepWrestlingSkill(rules::kForm, 1, true)),
            (std::vector<std::string>{"ActiveDefences", "WrestlingSkillSpin(0)", "ActiveDefences",
                                      "WrestlingSkillTotal"}));
}

TEST_F(EditorSession, TechniquesWithDependentsGoOnlyWhenConfirmed) {
  RaiseSkill(rules::kStrikes, 5);  // 12
  ASSERT_FALSE(session.LearnTechnique(0, J("チョップ")).Empty());
  ASSERT_FALSE(session.LearnTechnique(0, J("逆水平チョップ")).Empty());
  // Lariat is learned after the two chops it rests on. The step shows the list and selects the new
  // row.
  const TStep third = session.LearnTechnique(0, J("ラリアット"));
  EXPECT_EQ(Names(third), (std::vector<std::string>{"TechniqueList(0)", "SelectTechnique(3)"}));
  ASSERT_EQ(LearnedCount(0), 3);
  // The first chop has dependents, so removing it needs confirmation; the lariat, last in the
  // chain, has none.
  EXPECT_TRUE(session.NeedsConfirmation(0, 0));
  EXPECT_FALSE(session.NeedsConfirmation(0, 2));
  // Unconfirmed, nothing is removed and the step is empty. Confirmed, the chop goes together with
  // both dependents, and the list is shown once.
  EXPECT_TRUE(session.RemoveTechnique(0, 0, false).Empty());
  EXPECT_EQ(LearnedCount(0), 3);
  EXPECT_EQ(Names(session.RemoveTechnique(0, 0, true)), (std::vector<std::string>{"TechniqueList(0)"}));
  EXPECT_EQ(LearnedCount(0), 0);
  // A prerequisite missing is refused with the rules' message.
  const TStep refused = session.LearnTechnique(0, J("ラリアット"));
  EXPECT_EQ(refused.errors.size(), 1u);
}

TEST_F(EditorSession, AdjustmentsShowTheSpinWhereTheRuleKeptIt) {
  RaiseSkill(rules::kStrikes, 1);
  session.LearnTechnique(0, J("チョップ"));  // level modifier -1: adjustment up to 1
  // 5 is beyond the row's limit and is cut, so the level spin is shown with the kept value,
  // followed by the list.
  EXPECT_EQ(Names(session.SetLevelAdjustment(0, 0, 5)),
            (std::vector<std::string>{"LevelSpin", "TechniqueList(0)"}));
  // A power adjustment of 2 is kept as asked; only the list is shown, and the value is stored as
  // text.
  EXPECT_EQ(Names(session.SetPowerAdjustment(0, 0, 2)), (std::vector<std::string>{"TechniqueList(0)"}));
  EXPECT_EQ(record.Techniques[0][kTechPowerAdjust][0], "2");
}

TEST_F(EditorSession, ShownValuesDeriveOnlyWhenTheyChange) {
  // New showed the move; the same text again derives nothing.
  EXPECT_TRUE(session.MoveShown(numtext::FormatInt(record.Move)).Empty());
  // Move is changed directly, so showing "7" is a change to the session and it derives the dodge,
  // 7.
  record.Move = 7;
  EXPECT_EQ(Names(session.MoveShown("7")), (std::vector<std::string>{"ActiveDefences"}));
  EXPECT_EQ(record.Dodge, 7);
  // Throws shown at 0, as it is, derives nothing. At 9 the parry becomes 6, that is 2 * 9 / 3.
  EXPECT_TRUE(session.SkillLevelShown(rules::kThrows, "0").Empty());
  record.WrestlingSkillLevel[rules::kThrows] = 9;
  EXPECT_EQ(Names(session.SkillLevelShown(rules::kThrows, "9")), (std::vector<std::string>{"ActiveDefences"}));
  EXPECT_EQ(record.Parry, 6);
  // Breakfalls also feeds damage resistance: at 10, DR[2] becomes 2, that is 10 / 5.
  record.WrestlingSkillLevel[rules::kBreakfalls] = 10;
  EXPECT_EQ(Names(session.SkillLevelShown(rules::kBreakfalls, "10")),
            (std::vector<std::string>{"ActiveDefences", "DamageResistance"}));
  EXPECT_EQ(record.DR[2], 2);
}

TEST_F(EditorSession, ADamagedTraitLevelStopsTheDamageResistanceWhereTheBoxesChange) {
  // As only a damaged file can hold it: a toughness level that is no number.
  session.AddTrait(J("頑強"));
  record.GeneralTraits[1][0] = "x";
  // The step still stores level 8, but deriving the resistance fails. The step ends in the error
  // and never shows the resistance.
  const TStep step = session.StepWrestlingSkill(rules::kBreakfalls, 1, true);
  ASSERT_FALSE(step.errors.empty());
  EXPECT_EQ(record.WrestlingSkillLevel[rules::kBreakfalls], 8);
  EXPECT_EQ(step.updates.back().part, Part::Error);
  EXPECT_FALSE(step.Shows(Part::DamageResistance));
}

TEST_F(EditorSession, OpenReadsTheFileAndShowsItAsAfterOpen) {
  // A character written by the core, read back through the session.
  RaiseSkill(rules::kThrows, 3);
  session.AddTrait(J("反射神経"));
  session.SetText(editor::TextField::RingName, J("ザ・テスト"));
  TPortraitBuffer portrait;
  // The record is written to bytes and copied, then cleared by New, so Open has to bring back
  // every field.
  const std::string bytes = CharacterFileBytes(record, portrait);
  const TWrestler written = record;
  session.New();
  const Result<editor::TOpened> opened = session.Open(bytes, portrait);
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(record, written);
  // Opening shows the same sequence New shows, from the personal data to the checked state.
  const std::vector<std::string> names = Names(opened->step);
  EXPECT_EQ(names.front(), "PersonalData");
  EXPECT_EQ(names.back(), "Checked");
  // A refused file changes nothing.
  EXPECT_FALSE(session.Open("no character", portrait).ok());
  // Bytes that are no character file fail to open and leave the written record in place.
  EXPECT_EQ(record, written);
  // Undo's restore is the same showing.
  TWrestler other;
  other.Reset();
  // Restore replaces the record with the given one and shows it the same way.
  EXPECT_EQ(Names(session.Restore(other)).back(), "Checked");
  EXPECT_EQ(record, other);
}

TEST_F(EditorSession, TextsAndMemosGoStraightIntoTheRecord) {
  const std::string name = J("ジャイアント");
  // Texts and memos feed no derived part, so each of these steps is empty.
  EXPECT_TRUE(session.SetText(editor::TextField::RealName, name).Empty());
  EXPECT_TRUE(session.SetText(editor::TextField::Quirk5, name).Empty());
  TStringList lines;
  lines.Add(name);
  lines.Add("");
  // The empty line counts, so the memo holds 2 lines; the other memo stays empty.
  EXPECT_TRUE(session.SetMemo(editor::Memo::TraitNotes, lines).Empty());
  EXPECT_EQ(record.RealName, name);
  EXPECT_EQ(record.Quirks[4], name);
  EXPECT_EQ(record.TraitNotes.Count(), 2);
  EXPECT_EQ(record.Background.Count(), 0);
}

}  // namespace
