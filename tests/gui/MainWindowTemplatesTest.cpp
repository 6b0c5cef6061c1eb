// The window on the shipped catalogs: a ready wrestler from a template, the
// "効果:" line in the tooltip of every catalog row, the style boxes' tips
// and the disadvantages' colour.
#include <QDirIterator>
#include <QStatusBar>

#include "SkillPagesFixture.h"
#include "catalog/Effects.h"
#include "catalog/SelectionLists.h"
#include "dialogs/TOKRightDlg.h"
#include "model/RuleTables.h"
#include "platform/WindowStyle.h"
#include "record/Techniques.h"

using guitest::Cp932;

namespace {

// The window started in a folder holding the shipped catalogs, their
// effects and the templates, as an install has them.
class MainWindowShipped : public guitest::SkillPagesFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shipped_.isValid());
    const QString data = QStringLiteral(MONTEGURA_DATA);
    for (const char* name : {"tokucho.tdb", "ginou.tdb", "waza.tdb", "kouka.txt"})
      ASSERT_TRUE(QFile::copy(data + QLatin1Char('/') + QLatin1String(name), shipped_.filePath(QLatin1String(name))));
    QDir().mkpath(shipped_.filePath(QStringLiteral("templates")));
    for (const QString& t : QDir(data + QStringLiteral("/templates")).entryList({QStringLiteral("*.rsp")}))
      ASSERT_TRUE(QFile::copy(data + QStringLiteral("/templates/") + t, shipped_.filePath(QStringLiteral("templates/") + t)));
    old_ = QDir::currentPath();
    QDir::setCurrent(shipped_.path());
    ui::SetMessageAnswerer([this](const QString& text) { messages << text; });
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    form.reset();
    QDir::setCurrent(old_);
    SkillPagesFixture::TearDown();
  }
  QStringList Templates() const {
    return QDir(shipped_.filePath(QStringLiteral("templates"))).entryList({QStringLiteral("*.rsp")}, QDir::Files, QDir::Name);
  }
  QString TemplatePath(const QString& name) const { return shipped_.filePath(QStringLiteral("templates/") + name); }

  QTemporaryDir shipped_;
  QString old_;
};

// Each template opens as a new, unnamed character that the live check
// finds nothing in, at the total its name states.
TEST_F(MainWindowShipped, TemplatesOpenAsNewCleanCharacters) {
  const QStringList templates = Templates();
  ASSERT_GE(templates.size(), 6);
  QString proposed;
  for (const QString& name : templates) {
    SCOPED_TRACE(name.toStdString());
    ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser& chooser) {
      if (proposed.isEmpty()) proposed = chooser.FileName();
      return ui::TFileChooser::Answer{TemplatePath(name), 1};
    });
    form->NewFromTemplate1->trigger();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    EXPECT_TRUE(form->SaveDialog1->FileName().isEmpty());
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_FALSE(form->windowTitle().contains(name));
    EXPECT_TRUE(form->LiveFindings.empty());
    EXPECT_EQ(form->CheckStatus->text(), QStringLiteral("整合性: 問題なし"));
    EXPECT_TRUE(name.endsWith(QStringLiteral("_") + form->Edit54->text() + QStringLiteral("CP.rsp"))) << form->Edit54->text().toStdString();
    EXPECT_FALSE(form->Edit1->text().isEmpty());
    EXPECT_TRUE(form->StatusBar1->currentMessage().startsWith(QStringLiteral("テンプレート「")));
  }
  // The chooser opened in the templates' folder.
  EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(QDir(shipped_.filePath(QStringLiteral("templates"))).absolutePath()));

  // Edited, then a template again: the question comes first, as for New.
  form->Edit1->setText(QStringLiteral("改"));
  ASSERT_TRUE(form->HasUnsavedChanges());
  AnswerQuestionsWith(QStringLiteral("キャンセル"));
  form->NewFromTemplate1->trigger();
  EXPECT_EQ(questions, QStringList{QStringLiteral("変更を保存しますか？")});
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("改"));
}

// Every trait, skill and technique row of the shipped catalogs tells what
// it does on a line beginning "効果:".
TEST_F(MainWindowShipped, EveryCatalogRowsTooltipSaysItsEffect) {
  TEffects effects;
  ASSERT_TRUE(LoadEffectsFile("kouka.txt", effects).ok());
  auto expectEffect = [&](const QString& tip, const std::string& kind, const std::string& name) {
    const std::string* text = effects.Find(kind, name);
    ASSERT_NE(text, nullptr) << sjis::ToUtf8Lossy(name);
    EXPECT_TRUE(tip.split(QLatin1Char('\n')).contains(QStringLiteral("効果: ") + QString::fromStdString(*text)))
        << tip.toStdString();
  };
  for (int i = 0; i < form->ListBox1->count(); ++i)
    expectEffect(form->ListBox1->LineTip(i), TraitEffectKind(), form->ListBox1->ItemText(i));
  int skills = 0;
  for (int i = 0; i < form->ListBox2->count(); ++i) {
    if (IsSkillListHeading(form->ListBox2->ItemText(i))) continue;
    expectEffect(form->ListBox2->LineTip(i), SkillEffectKind(), form->ListBox2->ItemText(i));
    ++skills;
  }
  EXPECT_EQ(skills, form->SkillCatalog.RowCount());
  // Traits the list leaves out (listed "*") have their line in the file.
  for (int r = 0; r < form->TraitCatalog.RowCount(); ++r)
    EXPECT_NE(effects.Find(TraitEffectKind(), form->TraitCatalog.At(r, trait::Name)), nullptr);

  // Every technique, through the picker of its category, in reach of all.
  for (int& level : form->Wrestler->WrestlingSkillLevel) level = 20;
  form->RefreshAfterOpen();
  ShowPage(form->TabSheet9);
  int techniques = 0;
  for (int position = 0; position < rules::kTechniqueCategoryCount; ++position) {
    ChooseItem(form->ComboBox2, position);
    const int category = form->CategoryOfListIndex[position];
    AnswerModal([&](QWidget* w) {
      auto* picker = qobject_cast<TOKRightDlg*>(w);
      ASSERT_NE(picker, nullptr);
      for (int i = 0; i < picker->ListBox1->count(); ++i, ++techniques)
        expectEffect(picker->ListBox1->LineTip(i), TechniqueCategoryCode(category), picker->ListBox1->ItemText(i));
      picker->CancelBtnClick();
    });
    QTest::mouseClick(form->Button2, Qt::LeftButton);
  }
  EXPECT_EQ(techniques, form->TechniqueCatalog.RowCount());
}

// The style boxes say which main skills each makes and what it costs;
// disadvantages are drawn in their colour, their texts unchanged.
TEST_F(MainWindowShipped, StyleTipsAndDisadvantageColour) {
  EXPECT_TRUE(form->CheckBox1->toolTip().startsWith(QStringLiteral("主技能: プロレス/型\nCP: 5")));
  EXPECT_TRUE(form->CheckBox2->toolTip().startsWith(QStringLiteral("主技能: プロレス/型、プロレス投げ技\nCP: 10")));
  EXPECT_TRUE(form->CheckBox6->toolTip().startsWith(QStringLiteral("主技能: 邪道戦闘\nCP: 5")));
  EXPECT_TRUE(form->CheckBox7->toolTip().contains(QStringLiteral("格闘技種別")));

  const QColor plum = ui::DisadvantageColour();
  auto lineColour = [this](const char* name) {
    for (int i = 0; i < form->ListBox1->count(); ++i)
      if (form->ListBox1->item(i)->text() == QString::fromUtf8(name))
        return form->ListBox1->item(i)->foreground().color();
    ADD_FAILURE() << name;
    return QColor();
  };
  EXPECT_EQ(lineColour("短気"), plum);
  EXPECT_EQ(lineColour("肥満"), plum);
  EXPECT_NE(lineColour("反射神経"), plum);
  EXPECT_NE(lineColour("容貌"), plum);  // two-sided: by its level, once taken

  ShowPage(form->TabSheet3);
  DoubleClickLine(form->ListBox1, "短気");
  DoubleClickLine(form->ListBox1, "反射神経");
  EXPECT_EQ(CellText(form->StringGrid1, 0, 0), "短気");
  EXPECT_EQ(form->StringGrid1->item(0, 0)->foreground().color(), plum);
  EXPECT_EQ(form->StringGrid1->item(0, 2)->foreground().color(), plum);
  EXPECT_NE(form->StringGrid1->item(1, 0)->foreground().color(), plum);
  // Removed: the row below moves up in the ordinary colour.
  ClickRow(form->StringGrid1, 0);
  QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(CellText(form->StringGrid1, 0, 0), "反射神経");
  EXPECT_NE(form->StringGrid1->item(0, 0)->foreground().color(), plum);
}

}  // namespace
