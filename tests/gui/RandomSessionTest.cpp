// Random user sessions on the real window: a short fixed-seed run in every
// test run, the long run on request (scripts/soak.sh), and checks that the
// driver itself reaches the deep cascades and reduces a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "RandomSession.h"
#include "app/TForm1.h"
#include "model/RuleTables.h"
#include "model/TWrestler.h"

namespace rs = randomsession;

namespace {

// Plays the seeded session in a child; on failure reduces it and fails
// with the seed and the reduced sequence.
void PlaySession(uint64_t seed, int count, unsigned timeoutSeconds) {
  std::cout << "random session: seed " << seed << ", " << count << " actions" << std::endl;
  const std::vector<rs::Action> actions = rs::Generate(seed, count);
  const rs::Outcome outcome = rs::RunInChild(actions, {}, false, timeoutSeconds);
  if (outcome.failedAt < 0) return;
  std::vector<rs::Action> failing(actions.begin(), actions.begin() + outcome.failedAt + 1);
  const auto fails = [](const std::vector<rs::Action>& a) { return rs::FailsInChild(a); };
  // A failure after the last New rarely needs what came before it.
  for (size_t i = failing.size(); i-- > 0;) {
    if (failing[i].kind != rs::Kind::NewCharacter) continue;
    std::vector<rs::Action> tail(failing.begin() + static_cast<long>(i) + 1, failing.end());
    if (fails(tail)) failing = std::move(tail);
    break;
  }
  FAIL() << rs::Report(seed, "at action " + std::to_string(outcome.failedAt + 1) + ": " + outcome.failure,
                       rs::Minimize(failing, fails));
}

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

}  // namespace

// The child's side of RunInChild; does nothing unless asked to replay.
TEST(RandomSession, DISABLED_Replay) {
  if (!rs::ReplayFromEnvironment()) GTEST_SKIP() << "no session to replay";
}

constexpr uint64_t kSeed = 20261212;
constexpr int kActions = 1500;

TEST(RandomSession, FixedSeedSessionKeepsTheSheetSound) { PlaySession(kSeed, kActions, 600); }

// Run by scripts/soak.sh: MONTEGURA_SOAK_ACTIONS actions (100,000 unless
// set) from MONTEGURA_SOAK_SEED (the clock unless set).
TEST(RandomSession, DISABLED_LongSession) {
  const uint64_t clock = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  PlaySession(EnvNumber("MONTEGURA_SOAK_SEED", clock % 1000000007u),
              static_cast<int>(EnvNumber("MONTEGURA_SOAK_ACTIONS", 100000)), 24 * 3600);
}

// A driver that never reaches the cascades would pass every session, so
// the fixed session must learn techniques through the picker, learn
// general skills and traits, move the attributes
// and tick the styles. (Removal through the warning window is rarer; the
// long sessions reach it.)
TEST(RandomSession, FixedSeedSessionReachesTheCascades) {
  int mostTechniques = 0, pruned = 0, pickerOks = 0, skills = 0, traits = 0, attributeSpread = 0, styles = 0;
  int before = 0;
  const auto count = [](TForm1& f) {
    int n = 0;
    for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) n += f.Wrestler->Techniques[c].Count();
    return n;
  };
  const auto observe = [&](TForm1& f, const rs::Action& a) {
    const int now = count(f);
    mostTechniques = std::max(mostTechniques, now);
    if (a.kind == rs::Kind::SpinStep && now < before) ++pruned;
    if (a.kind == rs::Kind::LearnTechnique && now > before) ++pickerOks;
    skills = std::max(skills, f.Wrestler->GeneralSkills.Count());
    traits = std::max(traits, f.Wrestler->GeneralTraits.Count());
    for (int a : f.Wrestler->Attr) attributeSpread = std::max(attributeSpread, std::abs(a - 10));
    int ticked = 0;
    for (bool on : f.Wrestler->Styles) ticked += on;
    styles = std::max(styles, ticked);
    before = now;
  };
  rs::RegisterPlant("observe", observe);
  const rs::Outcome outcome = rs::Run(rs::Generate(kSeed, kActions), "observe");
  EXPECT_LT(outcome.failedAt, 0) << outcome.failure;
  EXPECT_GE(mostTechniques, 10);
  EXPECT_GE(pickerOks, 10);
  // With every control in play the fixed session no longer steps a skill
  // below a learned technique; the long sessions report how often they
  // prune, and the prune cascade has its own window tests.
  std::cout << "techniques pruned by a step: " << pruned << std::endl;
  EXPECT_GE(skills, 10);
  EXPECT_GE(traits, 3);
  EXPECT_GE(attributeSpread, 2);
  EXPECT_GE(styles, 2);
}

// "変更を保存しますか？" before New: キャンセル leaves the character as it
// was, 破棄 goes on; a save and reopen through the File menu gives the same
// record back and leaves nothing unsaved.
TEST(RandomSession, UnsavedQuestionAndSaveAndReopenArePlayedAndChecked) {
  rs::Driver driver;
  TForm1& f = driver.Form();
  const auto play = [&](const rs::Action& a) {
    driver.Play(a);
    EXPECT_EQ(driver.CheckInvariants(), "") << a.Describe();
  };
  play({rs::Kind::SpinStep, "UpDown3", 0, 1});
  play({rs::Kind::NewCharacter, "New1", 0, 0});
  EXPECT_EQ(driver.QuestionCount(), 1);
  EXPECT_EQ(driver.CancelCount(), 1);
  EXPECT_EQ(f.Wrestler->Attr[0], 11);

  play({rs::Kind::SaveAndReopen, "SaveAndReopen", 0, 0});
  EXPECT_FALSE(f.HasUnsavedChanges());
  EXPECT_EQ(f.Wrestler->Attr[0], 11);
  play({rs::Kind::NewCharacter, "New1", 0, 0});  // nothing unsaved: no question
  EXPECT_EQ(driver.QuestionCount(), 1);
  EXPECT_EQ(f.Wrestler->Attr[0], 10);

  play({rs::Kind::SpinStep, "UpDown4", 0, 0});
  play({rs::Kind::NewCharacter, "New1", 1, 0});
  EXPECT_EQ(driver.QuestionCount(), 2);
  EXPECT_EQ(driver.CancelCount(), 1);
  EXPECT_EQ(f.Wrestler->Attr[1], 10);
}

// The save-and-reopen check names each field that came back different.
TEST(RandomSession, RecordDifferenceNamesTheFieldsThatDiffer) {
  struct Case {
    const char* field;
    std::function<void(TWrestler&)> change;
  };
  const Case cases[] = {
      {"Attr", [](TWrestler& w) { w.Attr[2] = 12; }},
      {"Background", [](TWrestler& w) { w.Background.Add("x"); }},
      {"GeneralTraits", [](TWrestler& w) { w.GeneralTraits.Append({"a", "", "5"}); }},
      {"Techniques", [](TWrestler& w) { w.Techniques[9].Append({"a", "0.0", "0", "0", "0", "", "", "8"}); }},
      {"WrestlingSkillCP", [](TWrestler& w) { w.WrestlingSkillCP[3] = 0.5f; }},
  };
  TWrestler a;
  a.Reset();
  EXPECT_EQ(rs::RecordDifference(a, a), "");
  for (const Case& c : cases) {
    TWrestler b = a;
    c.change(b);
    EXPECT_EQ(rs::RecordDifference(a, b), std::string(c.field) + " ");
  }
}

// A fault planted in the record after a click on the general-skill grid
// once two skills are learned is found and reduced to the three actions
// that need each other: two double clicks on the skill list and the click.
[[maybe_unused]] const bool kPlanted = (rs::RegisterPlant("skill-cp",
                                         [](TForm1& f, const rs::Action& a) {
                                           auto& skills = f.Wrestler->GeneralSkills;
                                           if (a.target == "StringGrid2" && skills.Count() >= 2) skills[2][0] = "99.0";
                                         }),
                       true);

TEST(RandomSession, AFailureIsReducedToTheActionsThatCauseIt) {
  const std::string plant = "skill-cp";
  std::vector<rs::Action> actions = rs::Generate(7, 300);
  const rs::Outcome outcome = rs::Run(actions, plant);
  ASSERT_GE(outcome.failedAt, 0);
  EXPECT_NE(outcome.failure.find("Edit50"), std::string::npos) << outcome.failure;
  actions.resize(static_cast<size_t>(outcome.failedAt) + 1);
  const auto reduced =
      rs::Minimize(actions, [&](const std::vector<rs::Action>& a) { return rs::Run(a, plant).failedAt >= 0; });
  ASSERT_EQ(reduced.size(), 3u) << rs::Report(7, outcome.failure, reduced);
  EXPECT_EQ(reduced[0].target, "ListBox2");
  EXPECT_EQ(reduced[1].target, "ListBox2");
  EXPECT_EQ(reduced[2].target, "StringGrid2");
  EXPECT_GE(rs::Run(reduced, plant).failedAt, 0);
}
