// Layout of the upper half of the main window (personal data, attributes,
// defence, grand total), the portrait, the menus and the file choosers.
#include "app/LayoutHelpers.h"
#include "app/TForm1.h"

using namespace app::layout;

// Menus and their entries appear in the order they are added. Each action is stored in the member
// that ConnectHandlers later binds, so this must run before ConnectHandlers.
void TForm1::BuildMenus() {
  MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
  setMenuBar(MainMenu1);

  File1 = Named(MainMenu1->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)")), "File1");
  // Adds the captioned action to the given menu, gives it the object name, and returns it so the
  // caller can store it in its member in one expression.
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    return Named(menu->addAction(caption), name);
  };
  New1 = item(File1, "New1", QStringLiteral("新規作成(&N)"));
  NewFromTemplate1 = item(File1, "NewFromTemplate1", QStringLiteral("テンプレートから新規作成(&T)..."));
  Open1 = item(File1, "Open1", QStringLiteral("ﾌｧｲﾙを開く(&O)"));
  SaveAs1 = item(File1, "SaveAs1", QStringLiteral("名前をつけて保存(&A)"));
  Save1 = item(File1, "Save1", QStringLiteral("上書き保存(&S)"));
  Print1 = item(File1, "Print1", QStringLiteral("印刷(&P)..."));
  // Print1 is the only entry given a shortcut at this point, Ctrl+P.
  Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  ExportPdf1 = item(File1, "ExportPdf1", QStringLiteral("PDFに書き出す(&D)..."));
  CopyCcfolia1 = item(File1, "CopyCcfolia1", QStringLiteral("ココフォリア駒をコピー(&C)"));
  ExportUdonarium1 = item(File1, "ExportUdonarium1", QStringLiteral("ユドナリウム駒を書き出す(&U)..."));
  CopyText1 = item(File1, "CopyText1", QStringLiteral("テキストでコピー(&X)"));
  I1 = item(File1, "I1", QStringLiteral("画像を開く(&I)"));
  I2 = item(File1, "I2", QStringLiteral("画像を縮小して読み込む(&R)..."));
  N1 = item(File1, "N1", QStringLiteral("整合性ﾁｪｯｸ"));
  Exit1 = item(File1, "Exit1", QStringLiteral("終了(&Q)"));

  // These run after Exit1 is appended and before Help1 is added. Whatever they append therefore
  // comes after the File entries and ahead of the Help menu.
  BuildRecentFilesMenu();
  BuildEditMenu();

  Help1 = Named(MainMenu1->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")), "Help1");
  Contents1 = item(Help1, "Contents1", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  About1 = item(Help1, "About1", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  // Called last, once every action including the Help ones exists.
  SetMenuShortcuts();
}

// Each filter string is a run of caption|patterns pairs, with several patterns in one pair joined
// by ';'. Each chooser is held by a unique_ptr member, so assigning again destroys the previous
// one.
void TForm1::BuildFileChoosers() {
  using ui::TFileChooser;
  OpenPictureDialog1 = std::make_unique<TFileChooser>(
      TFileChooser::Mode::OpenPicture,
      QStringLiteral("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
                     "ｱｲｺﾝ (*.ico)|*.ico|ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)|*.emf|ﾒﾀﾌｧｲﾙ (*.wmf)|*.wmf|"
                     "PNG・JPEG・GIF (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg;*.gif"),
      this);
  // The save chooser offers the rsp format and HTML. The rsp entry lists both *.rsp and *.RSP, and
  // "rsp" is the default extension.
  SaveDialog1 = std::make_unique<TFileChooser>(
      TFileChooser::Mode::Save, QStringLiteral("ﾚｽﾗｰﾌｧｲﾙ(*.rsp)|*.rsp;*.RSP|HTML ドキュメント|*.html;*.htm"), this);
  SaveDialog1->SetDefaultExt(QStringLiteral("rsp"));
  SaveDialog1->SetOverwritePrompt(true);
  SaveDialog1->SetHideReadOnly(true);
  OpenDialog1 = std::make_unique<TFileChooser>(TFileChooser::Mode::Open,
                                               QStringLiteral("ﾚｽﾗｰﾃﾞｰﾀ(*.rsp)|*.rsp;*.RSP"), this);
  // The PDF and ZIP choosers each get a default extension and ask before overwriting an existing
  // file.
  PdfDialog1 = std::make_unique<TFileChooser>(TFileChooser::Mode::Save, QStringLiteral("PDF (*.pdf)|*.pdf"), this);
  PdfDialog1->SetDefaultExt(QStringLiteral("pdf"));
  PdfDialog1->SetOverwritePrompt(true);
  UdonariumDialog1 =
      std::make_unique<TFileChooser>(TFileChooser::Mode::Save, QStringLiteral("ZIP (*.zip)|*.zip"), this);
  UdonariumDialog1->SetDefaultExt(QStringLiteral("zip"));
  UdonariumDialog1->SetOverwritePrompt(true);
  // Every kind the program reads, the common ones first.
  OpenPictureDialog2 = std::make_unique<TFileChooser>(
      TFileChooser::Mode::OpenPicture,
      QStringLiteral("画像 (*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)|"
                     "*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf|"
                     "PNG・JPEG・GIF (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg;*.gif|"
                     "ﾋﾞｯﾄﾏｯﾌﾟ・ｱｲｺﾝ (*.bmp;*.ico)|*.bmp;*.ico|"
                     "ﾒﾀﾌｧｲﾙ (*.emf;*.wmf)|*.emf;*.wmf"),
      this);
  // This uses the same filter string as OpenDialog1 but is a separate chooser object.
  TemplateDialog1 = std::make_unique<TFileChooser>(TFileChooser::Mode::Open,
                                                   QStringLiteral("ﾚｽﾗｰﾃﾞｰﾀ(*.rsp)|*.rsp;*.RSP"), this);
}

// Place and AddEdit take x, y and width (Place also height) in the parent group box's coordinates.
// Each caption sits 16 px above its edit, and rows step by 40 (labels at 16, 56, 96, 136; edits at
// 32, 72, 112, 152).
void TForm1::BuildPersonalData() {
  GroupBox1 = Place(new QGroupBox(QStringLiteral("ﾊﾟｰｿﾅﾙﾃﾞｰﾀ"), ClientArea), "GroupBox1", 8, 8, 329, 185);
  QWidget* g = GroupBox1;

  // Left column: caption above each 121-wide edit.
  AddLabel(g, "RingNameLabel", QStringLiteral("リングネーム"), 8, 16);
  Edit1 = AddEdit(g, "Edit1", 8, 32, 121);
  AddLabel(g, "RealNameLabel", QStringLiteral("本名"), 8, 56);
  Edit2 = AddEdit(g, "Edit2", 8, 72, 121);
  AddLabel(g, "CatchCopyLabel", QStringLiteral("ｷｬｯﾁｺﾋﾟｰ"), 8, 96);
  Edit3 = AddEdit(g, "Edit3", 8, 112, 121);
  AddLabel(g, "PromotionLabel", QStringLiteral("所属団体"), 8, 136);
  Edit4 = AddEdit(g, "Edit4", 8, 152, 121);

  // Right column: height and weight side by side, birthplace, background.
  AddLabel(g, "HeightLabel", QStringLiteral("身長"), 144, 16);
  // The edit is read-only, so only the spin changes it. Its initial text "163" must match
  // UpDown1's initial value 163, within the 100 to 250 range.
  Edit5 = AddEdit(g, "Edit5", 144, 32, 33, "163", kReadOnly);
  UpDown1 = AddUpDown(g, "UpDown1", Edit5, 100, 250, 163);
  // The unit label is placed from UpDown1's actual x, plus kUpDownWidth, plus a 3 px gap, so it
  // follows wherever AddUpDown put the spin.
  AddLabel(g, "HeightUnitLabel", QStringLiteral("cm"), UpDown1->x() + kUpDownWidth + 3, 36);
  AddLabel(g, "WeightLabel", QStringLiteral("体重"), 224, 16);
  Edit6 = AddEdit(g, "Edit6", 224, 32, 33, "50", kReadOnly);
  // The weight spin runs from 30 to 200 and starts at 50, matching Edit6's text "50".
  UpDown2 = AddUpDown(g, "UpDown2", Edit6, 30, 200, 50);
  AddLabel(g, "WeightUnitLabel", QStringLiteral("Kg"), UpDown2->x() + kUpDownWidth + 3, 36);

  AddLabel(g, "BirthplaceLabel", QStringLiteral("出身地"), 144, 56);
  Edit18 = AddEdit(g, "Edit18", 144, 72, 161);
  AddLabel(g, "BackgroundLabel", QStringLiteral("背景"), 144, 96);
  // 112 + 57 ends at 169, inside the group box's height of 185.
  Memo1 = Place(new ui::TMemo(g), "Memo1", 144, 112, 161, 57);
}

void TForm1::BuildAttributes() {
  GroupBox2 = Place(new QGroupBox(QStringLiteral("能力値"), ClientArea), "GroupBox2", 344, 8, 185, 185);
  QWidget* g = GroupBox2;

  // One row bundles the caption, the object names and the three members to fill, so a single loop
  // builds all four attribute lines.
  struct Row {
    const char *label, *labelName, *value, *spin, *cp, *cpLabel;
    ui::TEdit** valueEdit;
    ui::TUpDown** upDown;
    ui::TEdit** cpEdit;
  };
  const Row rows[] = {
      {"体力(ST)", "StLabel", "Edit7", "UpDown3", "Edit11", "StCPLabel", &Edit7, &UpDown3, &Edit11},
      {"敏捷(DX)", "DxLabel", "Edit8", "UpDown4", "Edit12", "DxCPLabel", &Edit8, &UpDown4, &Edit12},
      {"知力(IQ)", "IqLabel", "Edit9", "UpDown5", "Edit13", "IqCPLabel", &Edit9, &UpDown5, &Edit13},
      {"生命(HT)", "HtLabel", "Edit10", "UpDown6", "Edit14", "HtCPLabel", &Edit10, &UpDown6, &Edit14},
  };
  // Rows start at 16 and step 24, giving tops 16, 40, 64 and 88; the next free line, 112, is where
  // the damage row below begins.
  int top = 16;
  for (const Row& r : rows) {
    // Labels sit 4 px below their edit's top so the caption text lines up with the edit's text.
    AddLabel(g, r.labelName, QString::fromUtf8(r.label), 8, top + 4);
    *r.valueEdit = AddEdit(g, r.value, 64, top, 33, "10", kReadOnly);
    *r.upDown = AddUpDown(g, r.spin, *r.valueEdit, 4, 20, 10);
    *r.cpEdit = AddEdit(g, r.cp, 120, top, 33, "0", kReadOnly | kNoTab);
    AddLabel(g, r.cpLabel, QStringLiteral("CP"), 157, top + 4);
    top += 24;
  }

  AddLabel(g, "ThrustDamageLabel", QStringLiteral("基本致傷力"), 8, 116);
  Label17 = AddLabel(g, "Label17", QStringLiteral("1D-2"), 76, 116);
  // Label17 is sized for the widest of these sample damage texts, so its text can change from the
  // initial "1D-2" without clipping.
  WidenForTexts(Label17, {"0D+0", "1D-5", "1D+0", "1D+2", "2D-1"});
  // Edit15 is one of the seven CP boxes whose Change handler ConnectHandlers binds to Edit15Change
  // for the grand total.
  Edit15 = AddEdit(g, "Edit15", 120, 112, 33, "0", kReadOnly | kNoTab);
  AddLabel(g, "AttributeTotalCPLabel", QStringLiteral("CP"), 157, 116);
  AddLabel(g, "BasicSpeedLabel", QStringLiteral("基本移動力"), 8, 140);
  Edit16 = AddEdit(g, "Edit16", 76, 136, 41, "0", kReadOnly | kNoTab);
  AddLabel(g, "MoveLabel", QStringLiteral("移動力"), 8, 162);
  Edit17 = AddEdit(g, "Edit17", 76, 158, 41, "0", kReadOnly | kNoTab);
}

void TForm1::BuildDefence() {
  GroupBox3 = Place(new QGroupBox(QStringLiteral("防御"), ClientArea), "GroupBox3", 536, 8, 145, 129);
  QWidget* g = GroupBox3;

  // Two blocks of three boxes, each box under its caption.
  struct Box {
    const char *label, *labelName, *edit;
    ui::TEdit** target;
  };
  // For each block the heading goes at top, captions at top+14 and edits at top+28. Column lefts
  // are 12 + 44*i, i.e. 12, 56 and 100. The array reference demands exactly three boxes.
  auto block = [&](const char* heading, const char* headingName, int top, const Box (&boxes)[3]) {
    AddLabel(g, headingName, QString::fromUtf8(heading), 8, top);
    for (int i = 0; i < 3; ++i) {
      int left = 12 + 44 * i;
      AddLabel(g, boxes[i].labelName, QString::fromUtf8(boxes[i].label), left, top + 14);
      *boxes[i].target = AddEdit(g, boxes[i].edit, left, top + 28, 33, "0", kReadOnly | kNoTab);
    }
  };
  const Box defences[3] = {{"よけ", "DodgeLabel", "Edit19", &Edit19},
                           {"受け", "ParryLabel", "Edit20", &Edit20},
                           {"止め", "BlockLabel", "Edit21", &Edit21}};
  const Box resistances[3] = {{"基本", "BasicDRLabel", "Edit22", &Edit22},
                              {"通常", "NormalDRLabel", "Edit23", &Edit23},
                              {"関節", "JointLockDRLabel", "Edit24", &Edit24}};
  block("能動防御", "ActiveDefenceLabel", 16, defences);
  // The second block starts at 70, so its captions sit at 84 and its edits at 98.
  block("防護点", "DamageResistanceLabel", 70, resistances);

  // The block box is never filled and wears the scroll-bar grey.
  Edit21->clear();
  // The clear above empties the "0" set at creation; then the edit's base colour is replaced with
  // grey 200,200,200 through its palette.
  QPalette pal = Edit21->palette();
  pal.setColor(QPalette::Base, QColor(200, 200, 200));
  Edit21->setPalette(pal);
}

void TForm1::BuildGrandTotal() {
  GroupBox6 = Place(new QGroupBox(QStringLiteral("全合計CP"), ClientArea), "GroupBox6", 536, 144, 145, 49);
  // The grand total starts at "-10.0" rather than "0" like the other total boxes.
  Edit54 = AddEdit(GroupBox6, "Edit54", 24, 20, 73, "-10.0", kReadOnly | kNoTab);
  AddLabel(GroupBox6, "GrandTotalCPLabel", QStringLiteral("CP"), 101, 24);
}

void TForm1::BuildPortrait() {
  Bevel1 = Place(new QFrame(ClientArea), "Bevel1", 8, 208, 193, 217);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Image1 takes exactly Bevel1's rectangle. Being created later as a sibling, it is stacked above
  // the sunken frame.
  Image1 = Place(new TPortraitImage(ClientArea), "Image1", 8, 208, 193, 217);
}
