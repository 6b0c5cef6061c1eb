// One behaviour for every view: random user sessions on the real window,
// mirrored step by step on a session of the core alone. The window's
// record must be exactly what the core's operations make of the same
// calls, and both must save the same bytes: a view that calls the
// operations (the browser page) edits the character as the window does.
//
// Only the operations a user step calls are mirrored, not the ones that
// the window's own refreshes fire while they show a step (a check box set
// from the record, a box showing a new move): those must change nothing a
// view without such events would miss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "RandomSession.h"
#include "app/TForm1.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"

namespace rs = randomsession;

namespace {

// The core alone, fed with the window's user steps.
class CoreMirror {
 public:
  explicit CoreMirror(TForm1& form) : form_(form), session_(record_, form.Catalogs) {
    record_.Portrait = &portrait_;
    session_.New();  // the window made its new character at start-up
    form.Session->SetJournal([this](editor::TSession::Replay replay) {
      if (!form_.ShowingStep()) pending_.push_back(std::move(replay));
    });
  }
  ~CoreMirror() { form_.Session->SetJournal({}); }

  // Plays what the window called since the last catch-up; the number of calls.
  int CatchUp() {
    const int n = static_cast<int>(pending_.size());
    for (auto& replay : pending_) replay(session_, portrait_);
    pending_.clear();
    return n;
  }

  // Where the window and the core disagree; empty when they agree.
  std::string Difference(bool compareFiles) const {
    std::string d = rs::RecordDifference(*form_.Wrestler, record_);
    if (!d.empty()) return "records differ: " + d;
    if (compareFiles && CharacterFileBytes(*form_.Wrestler, *form_.Image1) != CharacterFileBytes(record_, portrait_))
      return "saved files differ";
    return {};
  }

  TWrestler& Record() { return record_; }

 private:
  TForm1& form_;
  TWrestler record_;
  TPortraitBuffer portrait_;
  editor::TSession session_;
  std::vector<editor::TSession::Replay> pending_;
};

struct Mirrored {
  int actions = 0, calls = 0;
  std::string failure;
};

Mirrored PlayMirrored(uint64_t seed, int count) {
  Mirrored m;
  rs::Driver driver;
  CoreMirror core(driver.Form());
  if (std::string d = core.Difference(true); !d.empty()) {
    m.failure = "before the first action: " + d;
    return m;
  }
  const std::vector<rs::Action> actions = rs::Generate(seed, count);
  for (const rs::Action& action : actions) {
    driver.Play(action);
    m.calls += core.CatchUp();
    ++m.actions;
    // The files every few steps and at every save: a file costs more than a record.
    const bool files = m.actions % 25 == 0 || action.kind == rs::Kind::SaveAndReopen;
    if (std::string d = core.Difference(files); !d.empty()) {
      m.failure = "seed " + std::to_string(seed) + ", after action " + std::to_string(m.actions) + " (" +
                  action.Describe() + "): " + d;
      return m;
    }
  }
  if (std::string d = core.Difference(true); !d.empty()) m.failure = "at the end: " + d;
  return m;
}

}  // namespace

TEST(OneBehaviour, RandomWindowSessionsAreTheCoresOperations) {
  for (uint64_t seed : {20261213u, 7u, 4242u}) {
    const Mirrored m = PlayMirrored(seed, 1000);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    // A mirror that saw no calls would prove nothing.
    EXPECT_GT(m.calls, m.actions / 2) << "seed " << seed;
  }
}

// The comparison itself: a change made behind the operations' back is seen.
TEST(OneBehaviour, AChangeOutsideTheOperationsIsCaught) {
  rs::Driver driver;
  CoreMirror core(driver.Form());
  for (const rs::Action& action : rs::Generate(99, 30)) driver.Play(action);
  core.CatchUp();
  ASSERT_EQ(core.Difference(true), "");
  driver.Form().Wrestler->Height += 1;
  EXPECT_NE(core.Difference(false), "");
  driver.Form().Wrestler->Height -= 1;
  driver.Form().Image1->SetPixel(5, 5, {1, 2, 3});
  EXPECT_EQ(core.Difference(false), "");
  EXPECT_EQ(core.Difference(true), "saved files differ");
}

// A long mirrored session on request: MONTEGURA_SOAK_ACTIONS actions from
// MONTEGURA_SOAK_SEED (both with defaults), e.g.
//   gui_tests --gtest_also_run_disabled_tests --gtest_filter=OneBehaviour.DISABLED_LongSession
TEST(OneBehaviour, DISABLED_LongSession) {
  const char* actions = std::getenv("MONTEGURA_SOAK_ACTIONS");
  const char* seed = std::getenv("MONTEGURA_SOAK_SEED");
  const Mirrored m = PlayMirrored(seed ? std::strtoull(seed, nullptr, 10) : 1,
                                  actions ? std::atoi(actions) : 20000);
  EXPECT_TRUE(m.failure.empty()) << m.failure;
}
