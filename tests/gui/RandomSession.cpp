// Drawing random sessions and playing their actions on the real window.
#include "RandomSession.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <random>

#include "app/TForm1.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "model/TWrestler.h"
#include "platform/Messages.h"

namespace randomsession {

namespace {

// A function-local static starts as SaveAndReopenThroughWindow; SetSaveReopen replaces it, and
// Play reads whatever is current.
SaveReopen& SaveReopenHook() {
  static SaveReopen hook = SaveAndReopenThroughWindow;
  return hook;
}

struct Target {
  Kind kind;
  std::string name;
  int weight;
};

// Everything a user can act on, with how often a session does it.
std::vector<Target> AllTargets() {
  // 23 spins: UpDown9 to UpDown20 weigh 6 each and the other eleven weigh 8. Example: i = 9 gives
  // 6, i = 21 gives 8.
  std::vector<Target> t;
  for (int i = 1; i <= 23; ++i) {
    const int weight = i >= 9 && i <= 20 ? 6 : 8;  // the twelve skills share their weight
    t.push_back({Kind::SpinStep, "UpDown" + std::to_string(i), weight});
  }
  for (int i = 1; i <= 7; ++i) t.push_back({Kind::CheckBoxClick, "CheckBox" + std::to_string(i), 2});
  t.push_back({Kind::RadioClick, "RadioGroup1", 3});
  t.push_back({Kind::ComboChoose, "ComboBox1", 4});
  t.push_back({Kind::ComboChoose, "ComboBox2", 8});
  t.push_back({Kind::ListDoubleClick, "ListBox1", 8});
  t.push_back({Kind::ListDoubleClick, "ListBox2", 10});
  t.push_back({Kind::GridClick, "StringGrid1", 4});
  t.push_back({Kind::GridClick, "StringGrid2", 8});
  t.push_back({Kind::GridClick, "StringGrid3", 10});
  t.push_back({Kind::Button, "BitBtn2", 3});
  t.push_back({Kind::Button, "Button1", 3});
  t.push_back({Kind::Button, "Button3", 5});
  t.push_back({Kind::LearnTechnique, "Button2", 16});
  t.push_back({Kind::NewCharacter, "New1", 1});
  t.push_back({Kind::SaveAndReopen, "SaveAndReopen", 4});
  return t;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::SpinStep: return "spin";
    case Kind::CheckBoxClick: return "check box";
    case Kind::RadioClick: return "radio";
    case Kind::ComboChoose: return "drop-down";
    case Kind::ListDoubleClick: return "double click";
    case Kind::GridClick: return "grid click";
    case Kind::Button: return "button";
    case Kind::LearnTechnique: return "learn";
    case Kind::NewCharacter: return "new";
    case Kind::SaveAndReopen: return "save and reopen";
  }
  return "?";
}

// The data folder is found relative to the fixtures path given by the MONTEGURA_FIXTURES macro.
QString DataFolder() { return QStringLiteral(MONTEGURA_FIXTURES "/../../data"); }

void ClickAt(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at); }

// Scrolls first so the line's rectangle is inside the viewport before its centre is clicked.
void ClickLine(ui::TListBox* list, int i) {
  list->scrollToItem(list->item(i));
  ClickAt(list->viewport(), list->visualItemRect(list->item(i)).center());
}

}  // namespace

// Describe uses the same parity rules that Play applies. Example: SpinStep with b = 7 gives "spin
// UpDown3 up". LearnTechnique with b = 6 has 6 % 4 = 2, so it gives "(line a, OK)"; b % 4 of 1
// gives OK alone, and 0 gives Cancel.
std::string Action::Describe() const {
  std::string s = std::string(KindName(kind)) + " " + target;
  switch (kind) {
    case Kind::SpinStep: return s + (b % 2 ? " up" : " down");
    case Kind::RadioClick:
    case Kind::ComboChoose: return s + " item " + std::to_string(a);
    case Kind::ListDoubleClick: return s + " line " + std::to_string(a);
    case Kind::GridClick: return s + " row " + std::to_string(a);
    case Kind::Button: return s + (b % 2 ? " (warning: OK)" : " (warning: Cancel)");
    case Kind::LearnTechnique: {
      if (b % 4 >= 2) return s + " (line " + std::to_string(a) + ", OK)";
      return s + (b % 4 ? " (OK alone)" : " (Cancel)");
    }
    case Kind::NewCharacter: return s + (a % 2 ? " (unsaved changes: 破棄)" : " (unsaved changes: キャンセル)");
    default: return s;
  }
}

// Names listed here are left out of Generate's draw; the list is empty, so every target can be
// drawn.
const std::vector<std::string>& PendingTargets() {
  static const std::vector<std::string> pending;
  return pending;
}

std::vector<Action> Generate(uint64_t seed, int count) {
  std::vector<Target> targets;
  const auto& pending = PendingTargets();
  for (const Target& t : AllTargets())
    if (std::find(pending.begin(), pending.end(), t.name) == pending.end()) targets.push_back(t);
  std::vector<int> weights;
  // New comes about once in three hundred actions, so a character grows.
  for (const Target& t : targets) weights.push_back(t.kind == Kind::NewCharacter ? t.weight : 2 * t.weight);
  // A fixed engine and seed make the same seed and count give the same actions with a given
  // standard library.
  std::mt19937_64 rng(seed);
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  std::vector<Action> actions;
  actions.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Target& t = targets[static_cast<size_t>(pick(rng))];

    // The call order is fixed: the pick, then a, then b, then one more draw for spins. Changing it
    // changes every later action for a seed. a and b each lie in 0..999.
    Action act{t.kind, t.name, static_cast<uint32_t>(rng() % 1000), static_cast<uint32_t>(rng() % 1000)};
    // Skills climb a little more often than they fall, so sessions reach
    // the levels that open the harder techniques.
    if (act.kind == Kind::SpinStep) act.b = rng() % 10 < 6 ? 1 : 0;
    actions.push_back(act);
  }
  return actions;
}

void SetSaveReopen(SaveReopen hook) { SaveReopenHook() = std::move(hook); }

// The three .tdb files are copied into a temporary folder, which becomes the working directory, so
// everything the window reads or writes stays there until the destructor restores oldDir_.
Driver::Driver() : dir_(std::make_unique<QTemporaryDir>()) {
  for (const char* name : {"tokucho.tdb", "ginou.tdb", "waza.tdb"})
    QFile::copy(DataFolder() + "/" + name, dir_->filePath(QString::fromLatin1(name)));
  oldDir_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  ui::SetMessageAnswerer([this](const QString&) { ++messageCount_; });
  // "変更を保存しますか？" before New: 破棄 or キャンセル as the action says.
  // Nothing else may ask; Save As and Open after a save have nothing to ask.
  ui::SetQuestionAnswerer([this](const QString& text, const QStringList& buttons) {
    ++questionCount_;
    // The last button is the cancelling answer; for three buttons this is index 2.
    const int cancel = static_cast<int>(buttons.size()) - 1;
    // Any other question, or one asked outside a New action, is recorded as unexpected and
    // cancelled.
    if (text != QStringLiteral("変更を保存しますか？") || buttons.size() != 3 || !current_ ||
        current_->kind != Kind::NewCharacter) {
      unexpected_ += "unexpected question \"" + text.toStdString() + "\"" +
                     (current_ ? " during " + current_->Describe() : std::string()) + "\n";
      cancelled_ = true;
      return cancel;
    }
    // Odd a chooses 破棄, matching Describe. Even a cancels and marks the action as cancelled, which
    // Play then checks.
    if (current_->a % 2) return 1;  // 破棄
    cancelled_ = true;
    ++cancelCount_;
    return cancel;
  });
  // The window is created only after the answerers and the working directory are set, so anything
  // it reads or asks at start-up goes through them.
  form_ = std::make_unique<TForm1>();
  form_->show();
  if (!QTest::qWaitForWindowExposed(form_.get())) unexpected_ += "the window was never shown\n";
  form_->activateWindow();
  if (!QTest::qWaitForWindowActive(form_.get())) unexpected_ += "the window never became active\n";
}

Driver::~Driver() {
  // The form is destroyed first, while the answerers and the temporary working directory are still
  // in place.
  form_.reset();
  ui::SetQuestionAnswerer({});
  ui::SetMessageAnswerer({});
  QDir::setCurrent(oldDir_);
}

// Brings the pages holding `w` to the front with clicks on their tabs.
void Driver::ShowPageOf(QWidget* w) {
  // A QTabWidget page's parent is the tab widget's internal stack, so the tab widget is the page's
  // grandparent. Inserting at the front orders the path from the outermost tabs inwards, so outer
  // pages are shown before inner ones.
  std::vector<std::pair<QTabWidget*, QWidget*>> path;
  for (QWidget* p = w; p && p != form_.get(); p = p->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
      path.insert(path.begin(), {tabs, p});
  for (auto [tabs, page] : path) {
    const int i = tabs->indexOf(page);
    // A tab is clicked only when its page is not already current, which avoids extra clicks.
    if (tabs->currentIndex() != i) ClickAt(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
  }
}

void Driver::PlaySpin(const Action& act) {
  auto* spin = form_->findChild<ui::TUpDown*>(QString::fromStdString(act.target));
  if (!spin) return;
  ShowPageOf(spin);
  // Odd b presses 3 px below the top edge (up arrow); even b presses 3 px above the bottom (down).
  const QPoint at(spin->width() / 2, act.b % 2 ? 3 : spin->height() - 3);
  QTest::mousePress(spin, Qt::LeftButton, {}, at);
  QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
}

void Driver::PlayButton(const Action& act) {
  auto* button = form_->findChild<QPushButton*>(QString::fromStdString(act.target));
  if (!button) return;
  ShowPageOf(button);
  QTest::mouseClick(button, Qt::LeftButton);
}

void Driver::Play(const Action& act) {
  // Answers the modal window the action opens, from inside its event loop.
  QTimer answerer;
  answerer.setInterval(0);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* picker = qobject_cast<TOKRightDlg*>(modal); picker && act.kind == Kind::LearnTechnique) {
      const int how = static_cast<int>(act.b % 4);
      if (how >= 2 && picker->ListBox1->count() > 0)
        ClickLine(picker->ListBox1, static_cast<int>(act.a % static_cast<uint32_t>(picker->ListBox1->count())));
      QTest::mouseClick(how == 0 ? picker->CancelBtn : picker->OKBtn, Qt::LeftButton);
    } else if (auto* warning = qobject_cast<TOKBottomDlg*>(modal); warning && act.target == "Button3") {
      QTest::mouseClick(act.b % 2 ? warning->OKBtn : warning->CancelBtn, Qt::LeftButton);
    } else {
      unexpected_ += "unexpected window " + std::string(modal->metaObject()->className()) + "\n";
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    }
  });
  answerer.start();

  // A question answered キャンセル must leave everything as it was.
  current_ = &act;
  cancelled_ = false;
  // Attr[0] is recorded before every action so that a change made by UpDown2 can be detected
  // afterwards.
  const int stBefore = form_->Wrestler->Attr[0];
  std::optional<TWrestler> before;
  QImage picture;
  QString title;
  // Only New can be cancelled by a question, so only New takes a snapshot of the record, portrait
  // and title.
  if (act.kind == Kind::NewCharacter) {
    before = *form_->Wrestler;
    picture = form_->Image1->Picture();
    title = form_->windowTitle();
  }

  switch (act.kind) {
    case Kind::SpinStep:
      PlaySpin(act);
      break;
    case Kind::CheckBoxClick:
      if (auto* box = form_->findChild<ui::TCheckBox*>(QString::fromStdString(act.target))) {
        ShowPageOf(box);
        ClickAt(box, QPoint(4, box->height() / 2));
      }
      break;
    case Kind::RadioClick:
      if (auto* group = form_->findChild<ui::TRadioGroup*>(QString::fromStdString(act.target))) {
        ShowPageOf(group);
        // The radio items are counted by probing Item(n) until it returns null.
        int n = 0;
        while (group->Item(n)) ++n;
        if (n > 0) {
          QRadioButton* item = group->Item(static_cast<int>(act.a % static_cast<uint32_t>(n)));
          ClickAt(item, QPoint(4, item->height() / 2));
        }
      }
      break;
    case Kind::ComboChoose:
      if (auto* combo = form_->findChild<ui::TComboBox*>(QString::fromStdString(act.target));
          combo && combo->count() > 0) {
        ShowPageOf(combo);
        // Keys are sent one at a time until the wanted index is reached, so each step is its own
        // user gesture.
        combo->setFocus(Qt::TabFocusReason);
        const int want = static_cast<int>(act.a % static_cast<uint32_t>(combo->count()));
        while (combo->currentIndex() < want) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > want) QTest::keyClick(combo, Qt::Key_Up);
      }
      break;
    case Kind::ListDoubleClick:
      if (auto* list = form_->findChild<ui::TListBox*>(QString::fromStdString(act.target)); list && list->count() > 0) {
        ShowPageOf(list);
        const int i = static_cast<int>(act.a % static_cast<uint32_t>(list->count()));
        list->scrollToItem(list->item(i));
        const QPoint at = list->visualItemRect(list->item(i)).center();
        // A single click selects the line before the double click.
        ClickAt(list->viewport(), at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      }
      break;
    case Kind::GridClick:
      if (auto* grid = form_->findChild<ui::TStringGrid*>(QString::fromStdString(act.target));
          grid && grid->rowCount() > 0) {
        ShowPageOf(grid);
        // The row is a modulo the row count, always in column 0; scrollTo brings it into view
        // before its centre is clicked.
        const QModelIndex index = grid->model()->index(static_cast<int>(act.a % static_cast<uint32_t>(grid->rowCount())), 0);
        grid->scrollTo(index);
        ClickAt(grid->viewport(), grid->visualRect(index).center());
      }
      break;
    case Kind::Button:
    case Kind::LearnTechnique:
      PlayButton(act);
      break;
    case Kind::NewCharacter:
      form_->New1->trigger();
      break;
    case Kind::SaveAndReopen:
      // An empty hook skips the step. A non-empty returned string describes how the record
      // differed after saving and reopening.
      if (SaveReopenHook()) {
        const std::string diff = SaveReopenHook()(*form_, dir_->path());
        if (!diff.empty()) unexpected_ += "save and reopen changed the record: " + diff + "\n";
      }
      break;
  }
  // The answerer is stopped and current_ cleared, so any later question is reported as unexpected
  // with no action named.
  answerer.stop();
  current_ = nullptr;
  // A New that went through clears the flag; a change of Attr[0] during an action on UpDown2 sets
  // it.
  if (act.kind == Kind::NewCharacter && !cancelled_) stMovedByWeight_ = false;
  if (act.target == "UpDown2" && form_->Wrestler->Attr[0] != stBefore) stMovedByWeight_ = true;
  // before is set only for New, so these checks run only when a New was cancelled. They report any
  // change to the record, portrait or title.
  if (cancelled_ && before) {
    if (const std::string d = RecordDifference(*before, *form_->Wrestler); !d.empty())
      unexpected_ += "キャンセル changed the record: " + d + "\n";
    if (form_->Image1->Picture() != picture) unexpected_ += "キャンセル changed the portrait\n";
    if (form_->windowTitle() != title) unexpected_ += "キャンセル changed the window title\n";
  }
}

}  // namespace randomsession
