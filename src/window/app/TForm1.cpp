#include "app/TForm1.h"

#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/Recovery.h"
#include "app/UndoHistory.h"
#include "editor/Session.h"
#include "platform/WindowStyle.h"
#include "catalog/DataFiles.h"
#include "catalog/SelectionLists.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "dialogs/TPasswordDlg.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "record/GeneralTraits.h"
#include "platform/Messages.h"

#ifndef MONTEGURA_DATA_INSTALL_DIR
#define MONTEGURA_DATA_INSTALL_DIR ""
#endif

TForm1::TForm1() {
  // 1. Controls.
  BuildControls();
  // 2. Window strings.
  CurrentFileName.clear();
  SectionSeparator.clear();
  HelpViewerPath.clear();
  // 3. Catalogs.
  LoadCatalogs();
  // 4. The record, drawing on the picture box.
  Wrestler = std::make_unique<TWrestler>();
  Wrestler->Portrait = Image1;
  Session = std::make_unique<editor::TSession>(*Wrestler, Catalogs);
  // 5. The window's rule tables are the record's (model/RuleTables.h).
  // 6. First items of the martial-art kind and the promotion size.
  RadioGroup1->SetItemIndex(0);
  ComboBox1->SetItemIndex(0);
  // 7. Column widths. The CP columns are wider than the classic 40 and
  // 32 px, into room their grids had or gained, so that "-10 CP", "16.0CP"
  // and "10.0" read whole in the window's font (a cell loses 1 px to the
  // grid line and 3 px a side to the text margins).
  StringGrid1->SetColWidths({96, 40, 52});
  StringGrid2->SetColWidths({96, 40, 49});
  StringGrid3->SetColWidths({160, 34, 40, 80, 32, 50});
  // 8. Technique headings.
  const char* headings[] = {"技名", "(LV)", "(威力)", "箇所", "LV", "威力"};
  for (int c = 0; c < 6; ++c) StringGrid3->SetCell(c, 0, sjis::Literal(headings[c]));
  // 9. Selection lists.
  ListBox1->SetItems(BuildTraitList(TraitCatalog));
  for (int i = 0; i < ListBox1->count(); ++i)
    if (IsDisadvantage(TraitCatalog, ListBox1->ItemText(i))) ListBox1->SetLineColour(i, ui::DisadvantageColour());
  ListBox2->SetItems(BuildSkillList(SkillCatalog));
  // 10. The category tables are shared constants as well.
  // 11. The character file's separator line.
  SectionSeparator = "----From/ToHere----";
  // 12. Help.
  FindHelpViewer();
  // 13. A new character on every panel.
  ResetAndShowAll();
  NoteStartState();
  MarkSaved();
}

TForm1::~TForm1() {
  // Children losing the focus while they go must not reach the undo glue.
  disconnect(&ui::TUserActions::Instance(), nullptr, this, nullptr);
}

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("もんてぐら  -- GURPS ロープ★スパーク　キャラクターエディタ"));
  setFont(ui::WindowFont());
  // A fixed single border: system menu and minimise only.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  ClientArea = new QWidget(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setFixedSize(688, 434);
  setCentralWidget(ClientArea);

  BuildMenus();
  BuildPersonalData();
  BuildAttributes();
  BuildDefence();
  BuildGrandTotal();
  BuildPortrait();
  BuildPages();
  BuildCheckStatus();
  BuildFileChoosers();

  // The window is exactly as large as the menu bar plus the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();

  // Handlers last: the initial texts above fire nothing.
  ConnectHandlers();
}

namespace {

// The folders the program's shipped files are looked for in (see
// catalog/DataFiles.h), with the program's own folder as Qt knows it.
std::vector<std::filesystem::path> ProgramDataFolders() {
  return DataSearchFolders(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                           MONTEGURA_DATA_INSTALL_DIR);
}

}  // namespace

void TForm1::LoadCatalogs() {
  const CatalogPaths paths = FindCatalogs(ProgramDataFolders());
  const Result<TCatalogLoad> loaded = ::LoadCatalogs(paths, Catalogs);
  if (!loaded) {
    startupFailed_ = true;
    ShowError(loaded.error());
    // Leave every catalog empty so the rest of the creation stays sound.
    TraitCatalog.Clear();
    SkillCatalog.Clear();
    TechniqueCatalog.Clear();
    return;
  }
  // The effects are a help, not a catalog: a file that cannot be read
  // leaves the tooltips without them (the catalog checker says why).
  if (!LoadEffectsFile(paths.traits.parent_path() / kEffectsFileName, Effects)) Effects = TEffects();
  const std::string notices = loaded->notice;
  // What was skipped is said once, when the window is up.
  if (!notices.empty())
    QTimer::singleShot(0, this, [this, notices] { ui::ShowMessageUtf8(notices, this); });
}

// The manual is found by the same search as the catalogs. The program that
// opens HTML is left to the desktop when help is asked for, so start-up
// spawns no process to look it up and HelpViewerPath stays empty.
void TForm1::FindHelpViewer() {
  const std::filesystem::path templates = FindDataFile("templates", ProgramDataFolders());
  TemplateFolder = QFile::decodeName(templates.c_str());
  const std::filesystem::path manual = FindDataFile("manual.html", ProgramDataFolders());
  HelpDocumentPath = QFile::decodeName(manual.c_str());
  HelpViewerPath.clear();
}

void TForm1::UseDialogs(TOKRightDlg* okRight, TOKBottomDlg* okBottom, TPasswordDlg* password, TAboutBox* about) {
  okRightDlg_ = okRight;
  okBottomDlg_ = okBottom;
  passwordDlg_ = password;
  aboutBox_ = about;
}

TOKRightDlg* TForm1::OKRightDlg() {
  if (!okRightDlg_) okRightDlg_ = new TOKRightDlg(this);
  return okRightDlg_;
}

TOKBottomDlg* TForm1::OKBottomDlg() {
  if (!okBottomDlg_) okBottomDlg_ = new TOKBottomDlg(this);
  return okBottomDlg_;
}

TPasswordDlg* TForm1::PasswordDlg() {
  if (!passwordDlg_) passwordDlg_ = new TPasswordDlg(this);
  return passwordDlg_;
}

TAboutBox* TForm1::AboutBox() {
  if (!aboutBox_) aboutBox_ = new TAboutBox(this);
  return aboutBox_;
}

void TForm1::ShowError(const TError& error) { ui::ShowMessageUtf8(error.text, this); }

void TForm1::showEvent(QShowEvent* e) {
  if (!centred_ && !e->spontaneous()) {
    centred_ = true;
    ui::CenterOnScreen(this);
  }
  QMainWindow::showEvent(e);
}
