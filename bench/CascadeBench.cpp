// The heaviest cascades on the maximal character, driven through the real
// window's controls as a user drives them (offscreen). Each step is timed
// until the window has repainted; prints one line per cascade:
//   cascade <name> <median ms> <90th percentile ms> <samples>
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MaximalCharacter.h"
#include "app/TForm1.h"
#include "io/CharacterFile.h"
#include "model/Sjis.h"
#include "record/Techniques.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"

namespace {

constexpr int kSamples = 101;

// Wall time, or with CASCADE_CLOCK=cpu the main thread's processor time,
// which a loaded machine inflates far less (for profiling; the budgets
// judge wall time).
class Clock {
 public:
  void start() { start_ = Now(); }
  qint64 nsecsElapsed() const { return Now() - start_; }

 private:
  static qint64 Now() {
    static const bool cpu = qgetenv("CASCADE_CLOCK") == "cpu";
    timespec ts{};
    clock_gettime(cpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
  }
  qint64 start_ = 0;
};

double Ms(const std::function<void()>& step) {
  Clock t;
  t.start();
  step();
  QApplication::processEvents();  // layout and paint of what the step changed
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void Report(const char* name, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  const double p90 = samples[samples.size() * 9 / 10];
  std::printf("cascade\t%s\t%.3f\t%.3f\t%zu\n", name, median, p90, samples.size());
  std::fflush(stdout);
}

// The same refreshes an Open runs, for the maximal record put back.
void ShowWholeRecord(TForm1& f) {
  f.ShowPersonalData();
  f.ShowAttributes();
  f.ShowSpeedAndMove();
  f.ShowActiveDefences();
  f.ShowDamageResistance();
  f.ShowMandatoryTraits();
  f.ShowMandatoryTotal();
  f.ShowGeneralTraits();
  f.ShowQuirks();
  f.ShowWrestlingSkillTotal();
  f.ShowWrestlingSkillLevels();
  f.ShowGeneralSkills();
  f.ComboBox2->SetItemIndex(0);
  f.ShowTechniqueList(f.CategoryOfListIndex[0]);
  f.UpdateGrandTotal();
  QApplication::processEvents();
}

// CASCADE_ONLY=<group> runs one group (steps, prune, new, open, category),
// for profiling one of them.
bool Wanted(const char* group) {
  const QByteArray only = qgetenv("CASCADE_ONLY");
  return only.isEmpty() || only == group;
}

void Press(ui::TUpDown* spin, bool up) {
  const QPoint at(spin->width() / 2, up ? 3 : spin->height() - 3);
  QTest::mousePress(spin, Qt::LeftButton, {}, at);
  QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
}

void ShowPage(QTabWidget* tabs, QWidget* page) {
  if (tabs->currentWidget() != page) QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
  QTemporaryDir dir;
  bench::WriteBenchCatalogs(MONTEGURA_DATA_DIR, dir.path().toStdString());
  QDir::setCurrent(dir.path());
  int messages = 0;
  ui::SetMessageAnswerer([&](const QString&) { ++messages; });
  // New and Open ask about the unsaved maximal character: 破棄.
  ui::SetQuestionAnswerer([](const QString&, const QStringList&) { return 1; });

  TForm1 form;
  if (form.StartupFailed()) return 1;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  bench::BuildMaximalCharacter(*form.Wrestler, form.Catalogs);
  const TWrestler maximal = *form.Wrestler;
  const auto restore = [&] {
    *form.Wrestler = maximal;
    ShowWholeRecord(form);
  };
  restore();

  std::vector<double> samples;
  // The live check that follows every action: the consistency check and
  // the status line's new text. At its worst every technique of nine
  // categories names an unlearned technique and then the last learned one,
  // and stands above it: 360 full searches and 360 findings.
  {
    TWrestler worst = maximal;
    auto& last = worst.Techniques[9];
    const std::string prerequisites = sjis::Literal("無い技,") + last[kTechName][last.Count() - 1];
    for (int c = 0; c < 9; ++c)
      for (int i = 0; i < worst.Techniques[c].Count(); ++i) {
        worst.Techniques[c][kTechPrerequisites][i] = prerequisites;
        worst.Techniques[c][kTechLevelAdjust][i] = "2";
      }
    *form.Wrestler = worst;
    for (int i = 0; i < kSamples; ++i) samples.push_back(Ms([&] { form.UpdateLiveCheck(); }));
    if (form.LiveFindings.size() < 360) return std::fprintf(stderr, "the live check missed findings\n"), 1;
    Report("live check, 360 prerequisites", samples);
    restore();
    samples.clear();
    for (int i = 0; i < kSamples; ++i) samples.push_back(Ms([&] { form.UpdateLiveCheck(); }));
    Report("live check, maximal character", samples);
  }

  // Attribute steps, with the skill page in front as after a skill edit.
  ShowPage(form.PageControl1, form.TabSheet6);
  samples.clear();
  for (auto [name, spin] : {std::pair{"DX step (up, down)", form.UpDown4}, std::pair{"ST step (up, down)", form.UpDown3}}) {
    if (!Wanted("steps")) break;
    samples.clear();
    restore();
    for (int i = 0; i < kSamples; ++i) {
      samples.push_back(Ms([&] { Press(spin, true); }));
      samples.push_back(Ms([&] { Press(spin, false); }));
    }
    Report(name, samples);
  }

  // A wrestling-skill step down that prunes: strikes 20 -> 19 drops every
  // learned strike that needs 20; the list shows the strikes.
  ShowPage(form.PageControl3, form.TabSheet7);
  samples.clear();
  for (int i = 0; i < kSamples && Wanted("prune"); ++i) {
    restore();
    const int before = form.Wrestler->Techniques[0].Count();
    samples.push_back(Ms([&] { Press(form.UpDown9, false); }));
    if (form.Wrestler->Techniques[0].Count() >= before) return std::fprintf(stderr, "the step pruned nothing\n"), 1;
  }
  if (Wanted("prune")) Report("wrestling-skill step that prunes", samples);

  samples.clear();
  for (int i = 0; i < kSamples && Wanted("new"); ++i) {
    restore();
    samples.push_back(Ms([&] { form.New1->trigger(); }));
    if (form.Wrestler->Techniques[0].Count() != 0) return std::fprintf(stderr, "New did not run\n"), 1;
  }
  if (Wanted("new")) Report("New", samples);

  // Open of the maximal character's file through the File menu, the
  // chooser answered with its name.
  const QString file = dir.filePath(QStringLiteral("maximal.rsp"));
  {
    QFile out(file);
    const std::string bytes = CharacterFileBytes(maximal, *form.Image1);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
      return std::fprintf(stderr, "cannot write the maximal character's file\n"), 1;
  }
  ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser&) { return ui::TFileChooser::Answer{file, 1}; });
  samples.clear();
  for (int i = 0; i < kSamples && Wanted("open"); ++i) {
    form.New1->trigger();
    QApplication::processEvents();
    samples.push_back(Ms([&] { form.Open1->trigger(); }));
    if (!(*form.Wrestler == maximal)) return std::fprintf(stderr, "Open did not give the maximal character\n"), 1;
  }
  ui::TFileChooser::SetAnswerer({});
  if (Wanted("open")) Report("Open, chooser answered by a stand-in", samples);

  // Open as the user meets it: the real chooser is shown, the file list
  // comes up, the name is typed and its Open button pressed. Reported in
  // three parts: the chooser's own (from the command until it can be
  // answered), ours (from the press until Open1Click returns), and the
  // repaint of the window that follows.
  std::vector<double> chooserPart, ourPart, repaint;
  for (int i = 0; i < kSamples && Wanted("open"); ++i) {
    form.New1->trigger();
    QApplication::processEvents();
    Clock clock;
    qint64 pressed = -1;
    bool answered = false;
    std::function<void()> answer = [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
      const bool listed = model && model->rowCount(model->index(dir.path())) > 0;
      if (!dialog || !dialog->isVisible() || !listed) {
        QTimer::singleShot(1, answer);  // not up yet: look again
        return;
      }
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      if (!name || !buttons || !buttons->button(QDialogButtonBox::Open)) std::abort();
      name->setText(QStringLiteral("maximal.rsp"));
      pressed = clock.nsecsElapsed();
      answered = true;
      buttons->button(QDialogButtonBox::Open)->click();
    };
    QTimer::singleShot(0, answer);
    clock.start();
    form.Open1->trigger();
    const qint64 returned = clock.nsecsElapsed();
    QApplication::processEvents();
    const qint64 painted = clock.nsecsElapsed();
    if (!answered || !(*form.Wrestler == maximal)) return std::fprintf(stderr, "Open through the chooser failed\n"), 1;
    chooserPart.push_back(static_cast<double>(pressed) / 1e6);
    ourPart.push_back(static_cast<double>(returned - pressed) / 1e6);
    repaint.push_back(static_cast<double>(painted - returned) / 1e6);
  }
  if (Wanted("open")) {
    Report("Open, the chooser's part (shown until answered)", chooserPart);
    Report("Open, ours (from the press until Open1Click returns)", ourPart);
    Report("Open, repaint after Open1Click", repaint);
  }

  ShowPage(form.PageControl1, form.TabSheet9);
  restore();
  samples.clear();
  form.ComboBox2->setFocus();
  for (int i = 0; i < kSamples && Wanted("category"); ++i) {
    samples.push_back(Ms([&] { QTest::keyClick(form.ComboBox2, Qt::Key_Down); }));
    samples.push_back(Ms([&] { QTest::keyClick(form.ComboBox2, Qt::Key_Up); }));
  }
  if (Wanted("category")) Report("technique category switch", samples);
  ui::SetQuestionAnswerer({});
  ui::SetMessageAnswerer({});
  return 0;
}
