// The main window: every control of the sheet, the catalogs, the one
// character record, and the handlers of every control's events.
//
// Handlers keep the names of their controls and are grouped by panel: each
// file under panels/ defines one panel's (or one menu's) handlers together
// with the refreshes that copy that panel's part of the record into its
// controls. app/Refresh.cpp holds the refreshes of the whole window, the
// layout lives in app/TForm1Layout*.cpp.
#pragma once

#include <QAction>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TPortraitImage.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogLoader.h"
#include "catalog/Effects.h"
#include "check/CheckConsistency.h"
#include "model/Result.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/TWrestler.h"
#include "os/Files.h"
#include "platform/Controls.h"
#include "platform/FileChooser.h"
#include "platform/UserAction.h"

struct TCharacterState;
struct TEditingState;
struct TFileState;
class TOKRightDlg;
class TOKBottomDlg;
class TPasswordDlg;
class TAboutBox;
class QTimer;
namespace app {
class TOrphan;
class TRecoveryStore;
struct TRecovered;
}  // namespace app
class TFindingsWindow;
class QLabel;
class QStatusBar;
class QLineEdit;
class QLabel;
namespace editor {
class TSession;
struct TStep;
}  // namespace editor

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // False when a catalog could not be loaded; the message naming the file
  // has been shown and the window should not be run.
  bool StartupFailed() const { return startupFailed_; }

  // The dialogs main creates at start-up. A form used without them (as
  // tests do) creates each one the first time it needs it.
  void UseDialogs(TOKRightDlg* okRight, TOKBottomDlg* okBottom, TPasswordDlg* password, TAboutBox* about);
  TOKRightDlg* OKRightDlg();
  TOKBottomDlg* OKBottomDlg();
  TPasswordDlg* PasswordDlg();
  TAboutBox* AboutBox();

  // ---- controls --------------------------------------------------------
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction *New1, *Open1, *SaveAs1, *Save1, *I1, *N1, *Exit1;
  // Beside 画像を開く: any picture the program reads, a larger one scaled
  // down to fit the portrait (panels/PictureFit.cpp).
  QAction* I2;
  // A ready wrestler of data/templates as a new, unnamed character.
  QAction* NewFromTemplate1;
  QMenu* RecentMenu1;  // "最近使ったファイル", above Exit
  QAction *Print1, *ExportPdf1;  // the sheet on paper and as PDF
  // The wrestler for online tables and chat: CCFOLIA piece, Udonarium zip, text.
  QAction *CopyCcfolia1, *ExportUdonarium1, *CopyText1;
  QMenu* EditMenu1;
  QAction *Undo1, *Redo1;
  QMenu* Help1;
  QAction *Contents1, *About1;

  QWidget* ClientArea;  // the 688 x 434 area below the menu bar
  // Below the client area: the live check's line, "整合性: 問題なし" or the
  // number of findings; a click lists them (panels/LiveCheck.cpp).
  QStatusBar* StatusBar1 = nullptr;
  QPushButton* CheckStatus = nullptr;
  // On the status line's right: the budget (kept in the settings, empty
  // for none) and the remainder, "残り 12.5 CP" or "予算超過 7.5 CP" in the
  // warning colour (panels/Budget.cpp).
  QLineEdit* BudgetEdit = nullptr;
  QLabel* RemainingCP = nullptr;
  // "自動保存できません" with the reason as its tooltip while the recovery
  // file cannot be written; hidden otherwise (panels/Autosave.cpp).
  QLabel* AutosaveStatus = nullptr;
  // While a picture loads: "画像を読み込んでいます: FILE" and 中止, which
  // stops it (panels/PictureLoading.cpp).
  QLabel* PictureLoadStatus = nullptr;
  QPushButton* CancelPictureLoad = nullptr;

  // Personal data.
  QGroupBox* GroupBox1;
  ui::TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit18;
  ui::TUpDown *UpDown1, *UpDown2;
  ui::TMemo* Memo1;

  // Attributes.
  QGroupBox* GroupBox2;
  ui::TEdit *Edit7, *Edit8, *Edit9, *Edit10;
  ui::TUpDown *UpDown3, *UpDown4, *UpDown5, *UpDown6;
  ui::TEdit *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17;
  ui::TLabel* Label17;

  // Defence.
  QGroupBox* GroupBox3;
  ui::TEdit *Edit19, *Edit20, *Edit21, *Edit22, *Edit23, *Edit24;

  // Grand total.
  QGroupBox* GroupBox6;
  ui::TEdit* Edit54;

  // Portrait.
  QFrame* Bevel1;
  TPortraitImage* Image1;

  // Pages.
  QTabWidget *PageControl1, *PageControl2, *PageControl3;
  QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet6, *TabSheet7, *TabSheet8, *TabSheet9;

  // Mandatory traits.
  QGroupBox* GroupBox4;
  ui::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7;
  ui::TRadioGroup* RadioGroup1;
  ui::TEdit* Edit25;
  ui::TUpDown* UpDown7;
  ui::TComboBox* ComboBox1;
  ui::TLabel* Label66;
  ui::TEdit *Edit26, *Edit27;

  // General traits.
  ui::TStringGrid* StringGrid1;
  QPushButton* BitBtn2;
  ui::TLabel *Label37, *Label38, *Label39, *Label65;
  ui::TEdit *Edit28, *Edit29;
  ui::TUpDown* UpDown8;
  ui::TListBox* ListBox1;
  ui::TMemo* Memo3;

  // Quirks.
  QGroupBox* GroupBox5;
  ui::TEdit *Edit30, *Edit31, *Edit32, *Edit33, *Edit34, *Edit35;

  // Wrestling skills.
  ui::TEdit *Edit36, *Edit37, *Edit38, *Edit39, *Edit40, *Edit41;
  ui::TEdit *Edit42, *Edit43, *Edit44, *Edit45, *Edit46, *Edit47, *Edit48;
  ui::TUpDown *UpDown9, *UpDown10, *UpDown11, *UpDown12, *UpDown13, *UpDown14;
  ui::TUpDown *UpDown15, *UpDown16, *UpDown17, *UpDown18, *UpDown19, *UpDown20;

  // General skills.
  ui::TStringGrid* StringGrid2;
  ui::TListBox* ListBox2;
  QPushButton* Button1;
  ui::TEdit *Edit49, *Edit50;
  ui::TUpDown* UpDown21;

  // Techniques.
  ui::TStringGrid* StringGrid3;
  ui::TComboBox* ComboBox2;
  QPushButton *Button2, *Button3;
  ui::TLabel *Label60, *Label62;
  ui::TEdit *Edit51, *Edit52, *Edit53;
  ui::TUpDown *UpDown22, *UpDown23;

  // File choosers.
  std::unique_ptr<ui::TFileChooser> OpenPictureDialog1;
  std::unique_ptr<ui::TFileChooser> SaveDialog1;
  std::unique_ptr<ui::TFileChooser> OpenDialog1;
  std::unique_ptr<ui::TFileChooser> PdfDialog1;
  std::unique_ptr<ui::TFileChooser> UdonariumDialog1;
  std::unique_ptr<ui::TFileChooser> TemplateDialog1;
  std::unique_ptr<ui::TFileChooser> OpenPictureDialog2;

  // ---- state -----------------------------------------------------------
  TCatalogs Catalogs;
  TCatalog& TraitCatalog = Catalogs.Traits;
  TCatalog& SkillCatalog = Catalogs.Skills;
  TCatalog& TechniqueCatalog = Catalogs.Techniques;
  // What each catalog row does, from kouka.txt beside the catalogs (none
  // without it): the "効果:" lines of the choices' tooltips.
  TEffects Effects;
  // The rule tables, the same constants the record refers to.
  static constexpr const int32_t (&AttributeCostTable)[21] = rules::kAttributeCostTable;
  static constexpr const int32_t (&ThrustDice)[21] = rules::kThrustDice;
  static constexpr const int32_t (&ThrustAdds)[21] = rules::kThrustAdds;
  static constexpr const int32_t (&CategoryOfListIndex)[10] = rules::kCategoryOfListIndex;
  static constexpr const int32_t (&SkillOfCategory)[10] = rules::kSkillOfCategory;
  static constexpr const int32_t (&CategoryOfSkill)[12] = rules::kCategoryOfSkill;
  QString CurrentFileName;
  std::string SectionSeparator;
  QString HelpViewerPath;
  // Where manual.html was found at start-up (empty when nowhere).
  QString HelpDocumentPath;
  // The folder of the ready wrestlers (templates/ beside the catalogs), or
  // empty when there is none.
  QString TemplateFolder;
  std::unique_ptr<TWrestler> Wrestler;
  // The editor's operations on the record: every handler's cascade.
  std::unique_ptr<editor::TSession> Session;

  // ---- refreshes (record -> controls) ----------------------------------
  void ResetAndShowAll();
  void ShowPersonalData();
  void ShowAttributes();
  void ShowSpeedAndMove();
  void ShowActiveDefences();
  void ShowDamageResistance();
  void ShowQuirks();
  void ShowMandatoryTraits();
  void ShowMandatoryTotal();
  void ShowGeneralTraits();
  void ShowWrestlingSkillTotal();
  void ShowWrestlingSkillLevels();
  void ShowGeneralSkills();
  void ShowTechniqueList(int category);
  void UpdateGrandTotal();
  // The general-skill spin follows the selected row's level.
  void ShowSelectedSkillLevel();
  // Wrestling skill `index`'s spin shows the record's level.
  void ShowWrestlingSkillSpin(int index);
  // Shows what an editor operation changed, part by part, in its order,
  // and its errors where they came (app/Refresh.cpp).
  void ShowStep(const editor::TStep& step);
  // True while a step is being shown: the handlers its refreshes fire are
  // no user step of their own.
  bool ShowingStep() const { return showingStep_ > 0; }

  // The one place an error the core returned becomes a message box, shown
  // the way the toolkit shows a conversion error.
  void ShowError(const TError& error);
  // True when `result` failed; its error has then been shown and the
  // handler stops there.
  template <class T>
  bool Failed(const Result<T>& result) {
    if (result) return false;
    ShowError(result.error());
    return true;
  }

  // ---- handlers --------------------------------------------------------
  // Personal data, quirks, notes, totals.
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Edit18Change();
  void Edit30Change();
  void Edit31Change();
  void Edit32Change();
  void Edit33Change();
  void Edit34Change();
  void Memo1Exit();
  void Memo3Exit();
  void Edit15Change();

  // Attributes.
  void UpDown3Click(ui::UpDownButton button);
  void UpDown4Click(ui::UpDownButton button);
  void UpDown5Click(ui::UpDownButton button);
  void UpDown6Click(ui::UpDownButton button);
  void Edit7Exit();
  void Edit8Exit();
  void Edit9Exit();
  void Edit10Exit();
  void Edit17Change();

  // Mandatory traits, height and weight.
  void Edit5Exit();
  void Edit6Exit();
  void UpDown1Click(ui::UpDownButton button);
  void UpDown2Click(ui::UpDownButton button);
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void CheckBox6Click();
  void CheckBox7Click();
  void RadioGroup1Click();
  void UpDown7Click(ui::UpDownButton button);
  void ComboBox1Change();

  // General traits.
  void StringGrid1Click();
  void StringGrid1Exit();
  void BitBtn2Click();
  void UpDown8Click(ui::UpDownButton button);
  void ListBox1DblClick();

  // Wrestling skills.
  void UpDown9Click(ui::UpDownButton button);
  void UpDown10Click(ui::UpDownButton button);
  void UpDown11Click(ui::UpDownButton button);
  void UpDown12Click(ui::UpDownButton button);
  void UpDown13Click(ui::UpDownButton button);
  void UpDown14Click(ui::UpDownButton button);
  void UpDown15Click(ui::UpDownButton button);
  void UpDown16Click(ui::UpDownButton button);
  void UpDown17Click(ui::UpDownButton button);
  void UpDown18Click(ui::UpDownButton button);
  void UpDown19Click(ui::UpDownButton button);
  void UpDown20Click(ui::UpDownButton button);
  void Edit36Change();
  void Edit41Change();

  // General skills.
  void StringGrid2Click();
  void StringGrid2RowMoved(int fromIndex, int toIndex);
  void ListBox2DblClick();
  void Button1Click();
  void UpDown21Click(ui::UpDownButton button);

  // Techniques.
  void ComboBox2Change();
  void StringGrid3Click();
  void StringGrid3Exit();
  void UpDown22Click(ui::UpDownButton button);
  void UpDown23Click(ui::UpDownButton button);
  void Button2Click();
  void Button3Click();

  // Menu.
  void New1Click();
  void Open1Click();
  void SaveAs1Click();
  void Save1Click();
  void SaveDialog1TypeChange();
  void I1Click();
  void I2Click();
  void N1Click();
  void Exit1Click();
  // panels/Templates.cpp: the chooser on the templates' folder, then
  // OpenTemplate; true when the file became the new character.
  void NewFromTemplate1Click();
  bool OpenTemplate(const QString& path);
  void Contents1Click();
  void About1Click();
  void Undo1Click();
  void Redo1Click();
  // The sheet on paper (panels/PrintCommands.cpp).
  void Print1Click();
  void ExportPdf1Click();
  void CopyCcfolia1Click();
  void ExportUdonarium1Click();
  void CopyText1Click();

  // ---- live check (panels/LiveCheck.cpp) --------------------------------
  // Runs the consistency check quietly and shows the count on the status
  // line (and the list, when its window is open). Runs after every user
  // action and after New, Open and undo; never shows a message box.
  void UpdateLiveCheck();
  void CheckStatusClick();
  // The budget box's value (nullopt: none or not a number) and its remainder.
  std::optional<double> Budget() const;
  void ShowRemainder(const check::Remainder& r);
  void BudgetEditChange();
  TFindingsWindow* FindingsWindow();
  // What the status line counts, as of the last UpdateLiveCheck.
  std::vector<check::Finding> LiveFindings;

  // ---- the state New puts back (panels/StartState.cpp) ------------------
  // Notes the adjusters as built; RestoreStartState clears every list's
  // and grid's selection and puts the adjusters back so.
  void NoteStartState();
  void RestoreStartState();

  // ---- unsaved changes (WindowTitle.cpp) ---------------------------------
  // The character now is what was last made new, opened or saved.
  void MarkSaved();
  bool HasUnsavedChanges() const;
  // Asks "変更を保存しますか？" when there are unsaved changes; true to go on.
  bool ConfirmDiscard();
  void UpdateWindowTitle();

  // ---- autosave and recovery (panels/Autosave.cpp) -----------------------
  // Writes the character as a save would (typed memo lines included) to
  // this session's recovery file, or removes that file when nothing is
  // unsaved. Runs by itself after every change, within two seconds.
  void AutosaveNow();
  // At start-up: offers each recovery file of an editor that did not end
  // normally; true when one was restored.
  bool OfferRecovery();
  // The character file `name` was read or written as `bytes`: what the
  // recovery file records of it, to tell later whether it changed.
  void NoteFileIdentity(const QString& name, std::string_view bytes, const os::TFileStamp& stamp);
  // Before 上書き保存 of a restored character: asks when its file changed
  // on disk since (or that cannot be told); true to go on.
  bool ConfirmReplacingRestoredFile();

  // ---- picture loading (panels/PictureLoading.cpp) ----------------------
  // The end of a load the picture command or a drop started: the picture
  // becomes the portrait as one user action, or its message is shown.
  void PictureLoadFinished(const QString& path, const QImage& raster, const QString& error);

  // ---- file commands (panels/FileCommands.cpp) -------------------------
  // Writes the character, or the HTML sheet when the save chooser's type is
  // 2, to CurrentFileName: 0 when it was saved, 1 when not (SaveFailure
  // then says why, and the file on disk is unchanged).
  int SaveCurrentFile();
  QString SaveFailure;
  // The record's derived values, then every panel, after a file was read.
  void RefreshAfterOpen();
  // The save chooser back to the character-file type and "rsp", so that a
  // plain save never puts a sheet where a character file was.
  void ResetSaveType();
  // Reads a character file as Open does once the chooser closed (no
  // question): true when it was opened. A failure has shown its message.
  bool OpenCharacterFile(const QString& name);

  // ---- recent files (RecentFiles.cpp) ----------------------------------
  void ShowRecentFiles();
  void ShowRecentFiles(const QStringList& files);
  void NoteRecentFile(const QString& path);
  void OpenRecentFile(const QString& path);

 signals:
  // A picture load ended and the window has shown what came of it.
  void PictureLoadEnded();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // A character file dropped on the window, a picture on the portrait
  // (Drops.cpp).
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // Creation steps, in order.
  void BuildControls();
  void LoadCatalogs();
  void FindHelpViewer();

  // Layout, one area each (TForm1Layout*.cpp).
  void BuildMenus();
  void BuildFileChoosers();
  void BuildRecentFilesMenu();
  void BuildPersonalData();
  void BuildAttributes();
  void BuildDefence();
  void BuildGrandTotal();
  void BuildPortrait();
  void BuildPages();
  void BuildMandatoryTraitsPage();
  void BuildGeneralTraitsPage();
  void BuildQuirksPage();
  void BuildWrestlingSkillsPage();
  void BuildGeneralSkillsPage();
  void BuildTechniquesPage();
  void BuildCheckStatus();
  void ConnectHandlers();
  void ConnectLiveCheck();
  void ConnectBudget();
  void ConnectPictureLoading();
  // Tooltips over the lists and the skill boxes, and the grids' `+`/`-`
  // keys (ChoiceHelp.cpp).
  void ConnectChoiceHelp();

  // Undo and redo (EditMenu.cpp).
  void BuildEditMenu();
  void SetMenuShortcuts();
  void ConnectEditing();
  void UserActionBegan(QObject* source, ui::UserActionKind kind);
  void UserActionEnded(QObject* source, ui::UserActionKind kind);
  void StoreTypedMemo();
  void FinishStep();
  void StepThroughHistory(bool undo);
  void UpdateEditCommands();
  TFileState CurrentFileState() const;
  TCharacterState CurrentState() const;
  void RestoreState(const TCharacterState& state);
  std::unique_ptr<TEditingState> editing_;
  // Autosave (panels/Autosave.cpp).
  void ConnectAutosave();
  void ScheduleAutosave();
  bool RestoreRecovered(app::TOrphan& orphan, const Result<app::TRecovered>& recovered);
  void ShowAutosaveStatus(const Status& status);
  std::unique_ptr<app::TRecoveryStore> recovery_;
  QTimer* autosaveTimer_ = nullptr;
  QTimer* autosaveRetry_ = nullptr;  // while autosave cannot write
  QElapsedTimer autosaveWait_;  // since the first change not yet written

  struct TStartPart {
    QPointer<QWidget> widget;
    bool enabled = true;
    int min = 0, max = 0, position = 0;
    QString text;
  };
  std::vector<TStartPart> startState_;
  // The wrestler (file and piece name) the Udonarium name was chosen for.
  QString udonariumFor_;
  int showingStep_ = 0;
  bool startupFailed_ = false;
  bool centred_ = false;
  std::optional<QStringList> recentShown_;  // what the recent-files menu holds
  TOKRightDlg* okRightDlg_ = nullptr;
  TOKBottomDlg* okBottomDlg_ = nullptr;
  TPasswordDlg* passwordDlg_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  TFindingsWindow* findingsWindow_ = nullptr;
};
