// Layout of the page controls and the three trait pages: mandatory traits,
// general traits and quirks.
#include "app/LayoutHelpers.h"
#include "app/TForm1.h"

using namespace app::layout;

namespace {

// Creates a named empty page and appends it as the next tab of `pages`, so tabs appear in call
// order; the page is returned so the caller can keep it and put controls on it.
QWidget* AddPage(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = Named(new QWidget, name);
  pages->addTab(page, caption);
  return page;
}

}  // namespace

// The three tab controls and their pages must exist before the page builders run, because each
// builder puts its controls on a TabSheet created here; the closing setCurrentWidget calls then
// choose the page each control shows first.
void TForm1::BuildPages() {
  PageControl1 = Place(new QTabWidget(ClientArea), "PageControl1", 216, 208, 457, 217);
  TabSheet1 = AddPage(PageControl1, "TabSheet1", QStringLiteral("特徴"));
  TabSheet6 = AddPage(PageControl1, "TabSheet6", QStringLiteral("技能"));
  TabSheet9 = AddPage(PageControl1, "TabSheet9", QStringLiteral("技"));

  // Both inner tab controls use the same geometry inside their outer page, so the trait pages and
  // the skill pages share one frame size.
  PageControl2 = Place(new QTabWidget(TabSheet1), "PageControl2", 8, 0, 433, 185);
  TabSheet2 = AddPage(PageControl2, "TabSheet2", QStringLiteral("必須特徴"));
  TabSheet3 = AddPage(PageControl2, "TabSheet3", QStringLiteral("通常特徴"));
  TabSheet4 = AddPage(PageControl2, "TabSheet4", QStringLiteral("癖"));

  PageControl3 = Place(new QTabWidget(TabSheet6), "PageControl3", 8, 0, 433, 185);
  TabSheet7 = AddPage(PageControl3, "TabSheet7", QStringLiteral("プロレス技能"));
  TabSheet8 = AddPage(PageControl3, "TabSheet8", QStringLiteral("一般技能"));

  BuildMandatoryTraitsPage();
  BuildGeneralTraitsPage();
  BuildQuirksPage();
  BuildWrestlingSkillsPage();
  BuildGeneralSkillsPage();
  BuildTechniquesPage();

  PageControl1->setCurrentWidget(TabSheet1);
  PageControl2->setCurrentWidget(TabSheet2);
  PageControl3->setCurrentWidget(TabSheet7);
}

void TForm1::BuildMandatoryTraitsPage() {
  QWidget* p = TabSheet2;
  GroupBox4 = Place(new QGroupBox(QStringLiteral("ｽﾀｲﾙ"), p), "GroupBox4", 16, 8, 217, 137);

  // One row per left-column style box: the object name, the caption, and the member that receives
  // the new box.
  struct Style {
    const char *name, *caption;
    ui::TCheckBox** target;
  };
  const Style left[] = {{"CheckBox1", "ｽﾀﾝﾀﾞｰﾄﾞ", &CheckBox1}, {"CheckBox2", "投げ技", &CheckBox2},
                        {"CheckBox3", "打撃技", &CheckBox3},     {"CheckBox4", "関節技", &CheckBox4},
                        {"CheckBox5", "空中殺法", &CheckBox5},   {"CheckBox6", "ヒール", &CheckBox6}};
  // Stacked 20 px apart from y 16, the six boxes land at 16, 36, 56, 76, 96 and 116, which fits
  // inside the 137-high group.
  int top = 16;
  for (const Style& s : left) {
    *s.target = Place(new ui::TCheckBox(QString::fromUtf8(s.caption), GroupBox4), s.name, 8, top, 97, 17);
    top += 20;
  }
  // The fighting box and its kind choice form a second column at x 120 in the same group.
  CheckBox7 = Place(new ui::TCheckBox(QStringLiteral("格闘技"), GroupBox4), "CheckBox7", 120, 14, 81, 17);
  RadioGroup1 = Place(new ui::TRadioGroup(QStringLiteral("格闘技種別"),
                                          {QStringLiteral("格闘"), QStringLiteral("ﾎﾞｸｼﾝｸﾞ"), QStringLiteral("空手"),
                                           QStringLiteral("ﾚｽﾘﾝｸﾞ"), QStringLiteral("柔道")},
                                          GroupBox4),
                      "RadioGroup1", 120, 32, 81, 89);
  RadioGroup1->setEnabled(false);

  // Right of the style group: caption, then the control at x 320.
  AddLabel(p, "PrestigeLabel", QStringLiteral("威厳ﾚﾍﾞﾙ"), 248, 12);
  // The level box is read-only, so UpDown7, which is attached to it, is the only way to change it.
  Edit25 = AddEdit(p, "Edit25", 320, 8, 33, "1", kReadOnly);
  UpDown7 = AddUpDown(p, "UpDown7", Edit25, 1, 8, 1);

  AddLabel(p, "PromotionSizeLabel", QStringLiteral("団体規模"), 248, 40);
  ComboBox1 = Place(new ui::TComboBox(p), "ComboBox1", 320, 36, 97, 21);
  // Entries are added in this order, so an item's index follows the order of these six entries.
  for (const char* item : {"超弱小団体", "弱小団体", "中規模団体", "大団体", "巨大団体", "フリー"})
    ComboBox1->addItem(QString::fromUtf8(item));

  AddLabel(p, "AdjustmentLabel", QStringLiteral("加減"), 248, 68);
  Label66 = AddLabel(p, "Label66", QStringLiteral("5 CP"), 320, 68);

  AddLabel(p, "BulkLabel", QStringLiteral("巨体"), 248, 96);
  // Computed figures are shown in read-only boxes that also carry kNoTab.
  Edit26 = AddEdit(p, "Edit26", 320, 92, 33, "0", kReadOnly | kNoTab);
  AddLabel(p, "BulkUnitLabel", QStringLiteral("LV"), 357, 96);

  AddLabel(p, "MandatoryTotalLabel", QStringLiteral("CP総計"), 248, 124);
  Edit27 = AddEdit(p, "Edit27", 320, 120, 33, "-5", kReadOnly | kNoTab);
  AddLabel(p, "MandatoryTotalUnitLabel", QStringLiteral("CP"), 357, 124);
}

void TForm1::BuildGeneralTraitsPage() {
  QWidget* p = TabSheet3;
  // 11 px wider than the classic 201, up to 4 px short of the trait list,
  // for the CP column (TForm1.cpp).
  StringGrid1 = Place(new ui::TStringGrid(3, 30, 0, p), "StringGrid1", 0, 8, 212, 97);
  StringGrid1->SetRowHeight(16);

  BitBtn2 = Place(new QPushButton(QStringLiteral("削除"), p), "BitBtn2", 0, 110, 57, 23);

  // The level adjuster, disabled until a trait row is chosen.
  Label37 = AddLabel(p, "Label37", QStringLiteral("調節"), 68, 114);
  Edit28 = AddEdit(p, "Edit28", 96, 110, 33, "0", kReadOnly);
  UpDown8 = AddUpDown(p, "UpDown8", Edit28, 0, 100, 0);
  // The x position comes from the up-down's actual place plus its width and a 4 px gap, so the
  // unit label follows wherever AddUpDown put it. WidenForTexts then sizes the label to fit either
  // of its two texts.
  Label39 = AddLabel(p, "Label39", QStringLiteral("LV"), UpDown8->x() + kUpDownWidth + 4, 114);
  WidenForTexts(Label39, {"LV", "CP"});
  for (QWidget* w : std::initializer_list<QWidget*>{Label37, Edit28, UpDown8, Label39}) w->setEnabled(false);

  Label38 = AddLabel(p, "Label38", QStringLiteral("CP総計"), 68, 138);
  Edit29 = AddEdit(p, "Edit29", 112, 134, 49, "0", kReadOnly | kNoTab);

  ListBox1 = Place(new ui::TListBox(p), "ListBox1", 216, 8, 81, 145);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // long names are cut, not scrolled

  Label65 = AddLabel(p, "Label65", QStringLiteral("特徴備考"), 304, 8);
  Memo3 = Place(new ui::TMemo(p), "Memo3", 304, 24, 113, 129);
}

void TForm1::BuildQuirksPage() {
  QWidget* p = TabSheet4;
  GroupBox5 = Place(new QGroupBox(QStringLiteral("癖"), p), "GroupBox5", 8, 4, 305, 145);
  // Parallel arrays: the member slot and the object name at the same index belong together.
  ui::TEdit** quirks[] = {&Edit30, &Edit31, &Edit32, &Edit33, &Edit34};
  const char* names[] = {"Edit30", "Edit31", "Edit32", "Edit33", "Edit34"};
  // Five full-width boxes 24 px apart from y 18, at 18, 42, 66, 90 and 114, inside the 145-high
  // group.
  for (int i = 0; i < 5; ++i) *quirks[i] = AddEdit(GroupBox5, names[i], 8, 18 + 24 * i, 289);

  AddLabel(p, "QuirkCPLabel", QStringLiteral("癖CP"), 328, 22);
  Edit35 = AddEdit(p, "Edit35", 328, 38, 33, "-5", kReadOnly | kNoTab);
  AddLabel(p, "QuirkCPUnitLabel", QStringLiteral("CP"), 365, 42);
}
