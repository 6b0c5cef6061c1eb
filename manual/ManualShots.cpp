// Screenshots for the manual, made from the real window: builds the editor
// on Qt's offscreen platform with the shipped catalogs, builds the first
// wrestler of the manual step by step as a user would (clicks, spin arrows,
// typing, double clicks, the technique picker) and saves each step's
// picture as a small PNG into the folder given on the command line.
//   manual_shots OUTPUT_FOLDER          (scripts/manual-shots.sh runs it)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/TForm1.h"
#include "dialogs/TFindingsWindow.h"
#include "dialogs/TOKRightDlg.h"
#include "platform/Messages.h"

namespace {

QDir out;
int failures = 0;

void Fail(const char* what) {
  std::fprintf(stderr, "manual_shots: %s\n", what);
  ++failures;
}

// 256 colours are plenty for a window and keep each file small.
void Save(const QPixmap& shot, const char* name) {
  QApplication::processEvents();
  const QImage image = shot.toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  const QString path = out.filePath(QString::fromLatin1(name));
  if (!image.save(path, "PNG", 0)) Fail(name);  // 0: the smallest file
  std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Type(QWidget* w, const QString& text) {
  w->setFocus(Qt::MouseFocusReason);
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Press(ui::TUpDown* spin, bool up, int times = 1) {
  const QPoint at(spin->width() / 2, up ? 3 : spin->height() - 3);
  for (int i = 0; i < times; ++i) {
    QTest::mousePress(spin, Qt::LeftButton, {}, at);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
  }
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

void ShowTab(QTabWidget* tabs, QWidget* page) {
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
  Settle();
}

bool DoubleClickLine(ui::TListBox* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() != text) continue;
    list->scrollToItem(list->item(i));
    const QPoint at = list->visualItemRect(list->item(i)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
  }
  Fail(qPrintable(QStringLiteral("no line ") + text));
  return false;
}

void ChooseItem(ui::TComboBox* combo, int position) {
  combo->setFocus(Qt::OtherFocusReason);
  while (combo->currentIndex() < position) QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > position) QTest::keyClick(combo, Qt::Key_Up);
}

// Learns `name` through 追加 and the picker; `shot` names a picture of the
// picker with the line selected.
void Learn(TForm1& form, const QString& name, const char* shot = nullptr) {
  QTimer::singleShot(50, [&form, name, shot] {
    auto* picker = qobject_cast<TOKRightDlg*>(QApplication::activeModalWidget());
    if (!picker) return Fail("no technique picker");
    const auto found = picker->ListBox1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
      Fail(qPrintable(QStringLiteral("not offered: ") + name));
      return picker->CancelBtn->click();
    }
    picker->ListBox1->setCurrentItem(found.front());
    if (shot) Save(picker->grab(), shot);
    picker->OKBtn->click();
  });
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: manual_shots OUTPUT_FOLDER\n"), 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
  out = QDir(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());  // before the folder changes
  if (!out.exists() && !QDir().mkpath(out.path())) return std::fprintf(stderr, "cannot make %s\n", argv[1]), 1;
  QDir::setCurrent(QStringLiteral(MONTEGURA_DATA_DIR));  // the shipped catalogs
  ui::SetMessageAnswerer([](const QString& text) { Fail(qPrintable(QStringLiteral("message: ") + text)); });

  TForm1 form;
  if (form.StartupFailed()) return 1;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.activateWindow();
  Settle();
  Save(form.grab(), "start.png");

  // The File menu with its shortcuts.
  form.File1->popup(form.mapToGlobal(QPoint(0, form.MainMenu1->height())));
  Settle();
  Save(form.File1->grab(), "file-menu.png");
  form.File1->hide();

  // 1. Personal data.
  Type(form.Edit1, QStringLiteral("雷電タケル"));
  Type(form.Edit2, QStringLiteral("山本武"));
  Type(form.Edit3, QStringLiteral("稲妻の打撃王"));
  Type(form.Edit4, QStringLiteral("ロープ★プロレス"));
  Press(form.UpDown1, true, 15);  // 178 cm
  Type(form.Edit18, QStringLiteral("大阪府"));
  Type(form.Memo1, QStringLiteral("空手道場で育った打撃の申し子。"));
  form.Edit1->setFocus();

  // 2. Attributes: ST 14 (the weight follows to 65 kg, the least for ST
  // 14), DX 13, HT 12; then the weight up to 75 kg.
  Press(form.UpDown3, true, 4);
  Press(form.UpDown4, true, 3);
  Press(form.UpDown6, true, 2);
  Press(form.UpDown2, true, 10);
  Settle();
  Save(form.GroupBox1->grab(), "personal.png");
  Save(form.ClientArea->grab(QRect(344, 8, 337, 185)), "attributes.png");

  // 3. Mandatory traits: the strikes style, prestige 2, a mid-sized promotion.
  Click(form.CheckBox3);
  Press(form.UpDown7, true);
  ChooseItem(form.ComboBox1, 2);
  Settle();
  Save(form.PageControl1->grab(), "mandatory.png");

  // 4. General traits: combat reflexes, toughness 1, a bad temper.
  ShowTab(form.PageControl2, form.TabSheet3);
  DoubleClickLine(form.ListBox1, QStringLiteral("反射神経"));
  DoubleClickLine(form.ListBox1, QStringLiteral("頑強"));
  DoubleClickLine(form.ListBox1, QStringLiteral("短気"));
  Save(form.PageControl1->grab(), "traits.png");

  // 5. Quirks.
  ShowTab(form.PageControl2, form.TabSheet4);
  const QString quirks[] = {QStringLiteral("試合前に必ず四股を踏む"), QStringLiteral("甘党"),
                            QStringLiteral("観客に手を振りすぎる"), QStringLiteral("大阪弁が抜けない"),
                            QStringLiteral("試合後は必ず銭湯")};
  ui::TEdit* quirkEdits[] = {form.Edit30, form.Edit31, form.Edit32, form.Edit33, form.Edit34};
  for (int i = 0; i < 5; ++i) Type(quirkEdits[i], quirks[i]);
  form.Edit30->setFocus();
  Save(form.PageControl1->grab(), "quirks.png");

  // 6. Wrestling skills: strikes 13, form 12, breakfalls 12 (default 11 at DX 13).
  ShowTab(form.PageControl1, form.TabSheet6);
  Press(form.UpDown9, true, 3);
  Press(form.UpDown13, true, 2);
  Press(form.UpDown14, true, 2);
  Save(form.PageControl1->grab(), "wrestling-skills.png");
  Save(form.grab().copy(form.StatusBar1->geometry()), "status-clean.png");

  // 7. General skills: running.
  ShowTab(form.PageControl3, form.TabSheet8);
  DoubleClickLine(form.ListBox2, QStringLiteral("ランニング"));
  Save(form.PageControl1->grab(), "general-skills.png");

  // 8. Techniques: a chop, then the back-hand chop built on it, a drop kick.
  ShowTab(form.PageControl1, form.TabSheet9);
  Learn(form, QStringLiteral("チョップ"), "picker.png");
  Learn(form, QStringLiteral("逆水平チョップ"));
  Learn(form, QStringLiteral("ドロップキック"));
  Save(form.PageControl1->grab(), "techniques.png");
  Save(form.grab(), "finished.png");

  // 9. What the live check shows when rules are broken: ST up to 17, and
  // brawling learned up to the main skills' level.
  Press(form.UpDown3, true, 3);
  ShowTab(form.PageControl1, form.TabSheet6);
  ShowTab(form.PageControl3, form.TabSheet7);
  Press(form.UpDown16, true);
  Save(form.grab().copy(form.StatusBar1->geometry()), "status-findings.png");
  QTest::mouseClick(form.CheckStatus, Qt::LeftButton, {}, QPoint(10, form.CheckStatus->height() / 2));
  Settle();
  if (TFindingsWindow* list = form.findChild<TFindingsWindow*>()) {
    list->resize(560, 150);
    Settle();
    Save(list->grab(), "check-list.png");
  } else {
    Fail("no findings window");
  }
  if (form.LiveFindings.size() != 2) Fail("the broken wrestler should have two findings");
  std::printf("findings: %zu\n", form.LiveFindings.size());

  ui::SetMessageAnswerer({});
  return failures == 0 ? 0 : 1;
}
