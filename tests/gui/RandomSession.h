// Random user sessions on the real main window: a driver that plays long
// random sequences of user actions (spin presses, check boxes, drop-downs,
// list double clicks, grid clicks, delete buttons, the technique picker and
// the warning window, New) and checks, after every action, that the sheet
// still agrees with the record and the record with a fresh computation.
//
// Actions are plain values: what to act on is fixed when the action is
// drawn, and the arguments that depend on the sheet (a list line, a grid
// row, a picker line) are taken modulo what the sheet offers when the action
// is played. Any subsequence of a session therefore replays on a fresh
// window, which is what the minimiser needs.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm1;
class QWidget;
class TWrestler;

namespace randomsession {

enum class Kind {
  SpinStep,         // a press on the upper (b odd) or lower arrow of `target`
  CheckBoxClick,    // a click on check box `target`
  RadioClick,       // a click on item a of radio group `target`
  ComboChoose,      // item a of drop-down `target`, chosen with the keyboard
  ListDoubleClick,  // a double click on line a of list `target`
  GridClick,        // a click on data row a of grid `target`
  Button,           // a click on `target`; a warning window is answered OK when b is odd
  LearnTechnique,   // "追加": the picker answered with line a and OK (b % 4 >= 2), OK alone (1), Cancel (0)
  NewCharacter,     // File > New; "変更を保存しますか？" answered 破棄 (a odd) or キャンセル
  SaveAndReopen,    // Save As into the session folder, then Open of that file
};

struct Action {
  Kind kind;
  std::string target;  // objectName of the control
  uint32_t a = 0, b = 0;
  std::string Describe() const;
};

// Targets whose handlers are still empty slots: a press on them moves the
// control but not the record, so "the sheet shows the record" cannot hold.
// Drawing skips them. Empty now that every handler exists.
const std::vector<std::string>& PendingTargets();

// A seeded session of `count` actions, drawn without the pending targets.
std::vector<Action> Generate(uint64_t seed, int count);

// The save-and-reopen step: saves the shown character, opens it again
// through the window and returns a description of any difference between
// the record (and portrait) before and after; empty when none. The default
// is SaveAndReopenThroughWindow; an empty hook makes the step do nothing.
using SaveReopen = std::function<std::string(TForm1& form, const QString& folder)>;
void SetSaveReopen(SaveReopen hook);

// Save As (the chooser answered with `folder`/session.rsp, character type)
// and Open of the same file, as a user does them from the File menu.
std::string SaveAndReopenThroughWindow(TForm1& form, const QString& folder);

// The fields in which two records differ, by name; empty when equal.
std::string RecordDifference(const TWrestler& a, const TWrestler& b);

// One real main window built in a fresh folder holding the shipped
// catalogs, shown and active, with every message answered.
class Driver {
 public:
  Driver();
  ~Driver();

  TForm1& Form() { return *form_; }

  // Plays one action; modal windows it opens are answered as the action
  // says, any other modal window is closed and reported.
  void Play(const Action& action);

  // Every broken invariant, one per line; empty when the sheet is sound.
  std::string CheckInvariants();

  // Messages shown so far (refusals are part of normal play).
  int MessageCount() const { return messageCount_; }
  // "変更を保存しますか？" questions answered so far, and how many キャンセル.
  int QuestionCount() const { return questionCount_; }
  int CancelCount() const { return cancelCount_; }

 private:
  void PlaySpin(const Action& act);
  void PlayButton(const Action& act);
  void ShowPageOf(QWidget* w);

  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;
  std::unique_ptr<TForm1> form_;
  int messageCount_ = 0;
  int questionCount_ = 0, cancelCount_ = 0;
  const Action* current_ = nullptr;  // the action under way, for the question answerer
  bool cancelled_ = false;           // the action's question was answered キャンセル
  bool stMovedByWeight_ = false;     // since the last New: ST-based skill CP may lag
  std::string unexpected_;  // modal windows nobody asked for
};

// The outcome of playing a sequence: the index of the action after which
// an invariant broke (-1 when none) and the description.
struct Outcome {
  int failedAt = -1;
  std::string failure;
};

// A fault planted by tests of the driver itself: runs after every action,
// before the check. Named, so that a child process can find it.
using Plant = std::function<void(TForm1&, const Action&)>;
void RegisterPlant(const std::string& name, Plant plant);

// Plays `actions` on a fresh window in this process, checking after every
// action; stops at the first failure.
Outcome Run(const std::vector<Action>& actions, const std::string& plant = {});

// The same in a fresh child process (this test program, replaying through
// RandomSession.DISABLED_Replay), so that a crash, a sanitizer report or a
// hang (no end within `timeoutSeconds`) is a failure at the action under
// way. `quiet` silences the child's output.
Outcome RunInChild(const std::vector<Action>& actions, const std::string& plant, bool quiet, unsigned timeoutSeconds);

// The child's side: plays the session named by the environment
// (MONTEGURA_REPLAY, MONTEGURA_REPLAY_PLANT) and leaves the outcome in
// MONTEGURA_REPLAY_RESULT. False when no replay was asked for.
bool ReplayFromEnvironment();

// True when RunInChild fails.
bool FailsInChild(const std::vector<Action>& actions, const std::string& plant = {});

// Delta debugging: a shortest-found subsequence of `actions` on which
// `fails` still holds (`fails(actions)` must hold).
std::vector<Action> Minimize(std::vector<Action> actions, const std::function<bool(const std::vector<Action>&)>& fails);

// The report of a failing session: seed, failure and the reduced sequence.
std::string Report(uint64_t seed, const std::string& failure, const std::vector<Action>& reduced);

}  // namespace randomsession
