// The general-trait page: taking traits from the list with a double click,
// choosing a row, the adjuster, the delete button, and what the named
// traits move elsewhere on the sheet.
#include "FormFixture.h"

using guitest::Cp932;
using guitest::FormFixture;
using ui::UpDownButton;

namespace {

class MainWindowGeneralTraits : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    Activate();
  }

  void DoubleClickTrait(const char* name) {
    ui::TListBox* list = form->ListBox1;
    for (int i = 0; i < list->count(); ++i) {
      if (list->ItemText(i) != Cp932(name)) continue;
      const QPoint at = list->visualItemRect(list->item(i)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << "no list line " << name;
  }
  void ClickRow(int row) {
    ui::TStringGrid* grid = form->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
  }
  void Press(UpDownButton button) {
    ui::TUpDown* spin = form->UpDown8;
    const QPoint at(spin->width() / 2, button == UpDownButton::Up ? 2 : spin->height() - 3);
    QTest::mousePress(spin, Qt::LeftButton, {}, at);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
  }
  std::vector<std::string> GridRow(int row) {
    return {form->StringGrid1->Cell(0, row), form->StringGrid1->Cell(1, row), form->StringGrid1->Cell(2, row)};
  }
  bool AdjusterEnabled() {
    const bool on = form->UpDown8->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{form->Label37, form->Edit28, form->Label39})
      EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    return on;
  }
  std::string Text(const char* name) { return Find<QLineEdit>(name)->text().toStdString(); }
};

TEST_F(MainWindowGeneralTraits, CombatReflexesComesAndGoesWithDodgeAndParry) {
  DoubleClickTrait("反射神経");
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{Cp932("反射神経"), "", "15 CP"}));
  EXPECT_EQ(Text("Edit29"), "15");
  EXPECT_EQ(Text("Edit54"), "5.0");
  EXPECT_EQ(Text("Edit19"), "6");
  EXPECT_EQ(Text("Edit20"), "1");
  ClickRow(0);
  EXPECT_FALSE(AdjusterEnabled());  // a fixed-cost trait has no adjuster

  QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>(3, "")));
  EXPECT_EQ(form->Wrestler->GeneralTraits.Count(), 0);
  EXPECT_EQ(Text("Edit29"), "0");
  EXPECT_EQ(Text("Edit19"), "5");
  EXPECT_EQ(Text("Edit20"), "0");
  EXPECT_EQ(Text("Edit54"), "-10.0");
}

// The first trait lands on the row that is already current, so its
// adjuster waits for a click; a later trait moves the current row and the
// adjuster is set up at once. The grid losing the focus disables it.
TEST_F(MainWindowGeneralTraits, AdjusterFollowsTheChosenRow) {
  DoubleClickTrait("頑強");
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{Cp932("頑強"), "1 LV", "3 CP"}));
  EXPECT_FALSE(AdjusterEnabled());
  EXPECT_EQ(Text("Edit23"), "1");  // taking it adds its level to the normal DR

  ClickRow(0);
  EXPECT_TRUE(AdjusterEnabled());
  EXPECT_EQ(form->Label39->text(), "LV");
  EXPECT_EQ(Text("Edit28"), "1");
  Press(UpDownButton::Up);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{Cp932("頑強"), "2 LV", "6 CP"}));
  EXPECT_EQ(Text("Edit22"), "0");
  EXPECT_EQ(Text("Edit23"), "2");
  EXPECT_EQ(Text("Edit24"), "0");
  Press(UpDownButton::Up);
  Press(UpDownButton::Up);  // 3 is the top
  EXPECT_EQ(Text("Edit23"), "3");
  EXPECT_EQ(Text("Edit29"), "9");

  DoubleClickTrait("好戦的");  // "*,-15": CP chosen up to -15
  EXPECT_EQ(form->StringGrid1->Row(), 1);
  EXPECT_TRUE(AdjusterEnabled());
  EXPECT_EQ(form->Label39->text(), "CP");
  EXPECT_GE(form->Label39->width(), form->Label39->sizeHint().width());  // not cut to "LV"'s width
  EXPECT_EQ(form->UpDown8->Min(), -100);
  EXPECT_EQ(form->UpDown8->Max(), -15);
  EXPECT_EQ(Text("Edit28"), "-15");
  Press(UpDownButton::Up);  // already at its top
  Press(UpDownButton::Down);
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{Cp932("好戦的"), "", "-16 CP"}));
  EXPECT_EQ(Text("Edit29"), "-7");
  EXPECT_EQ(Text("Edit23"), "3");

  ClickRow(1);
  ClickInto(form->Memo3);
  EXPECT_FALSE(AdjusterEnabled());
}

// Removing "頑強" takes its level out of the normal DR again; removing the
// row the adjuster was set up for leaves it disabled.
TEST_F(MainWindowGeneralTraits, RemovingToughnessRestoresTheDamageResistance) {
  DoubleClickTrait("容貌");
  DoubleClickTrait("頑強");
  ClickRow(1);
  Press(UpDownButton::Up);
  EXPECT_EQ(Text("Edit23"), "2");
  QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(AdjusterEnabled());
  EXPECT_EQ(Text("Edit23"), "0");
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{Cp932("容貌"), "-3 LV", "-20 CP"}));
  EXPECT_EQ(GridRow(1), (std::vector<std::string>(3, "")));
}

TEST_F(MainWindowGeneralTraits, DuplicateIsRefusedWithItsMessage) {
  DoubleClickTrait("反射神経");
  DoubleClickTrait("反射神経");
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("「反射神経」は取得済みです")});
  EXPECT_EQ(form->Wrestler->GeneralTraits.Count(), 1);
  EXPECT_EQ(Text("Edit19"), "6");
  EXPECT_EQ(Text("Edit29"), "15");
}

TEST_F(MainWindowGeneralTraits, TheThirtyFirstTraitIsIgnored) {
  for (int i = 0; i < 30; ++i) form->Wrestler->GeneralTraits.Append({"t" + std::to_string(i), "", "1"});
  form->ShowGeneralTraits();
  EXPECT_EQ(Text("Edit29"), "30");
  DoubleClickTrait("反射神経");
  EXPECT_EQ(form->Wrestler->GeneralTraits.Count(), 30);
  EXPECT_EQ(GridRow(29), (std::vector<std::string>{"t29", "", "1 CP"}));
  EXPECT_EQ(Text("Edit19"), "5");
  EXPECT_EQ(Text("Edit29"), "30");
}

// A level step of "肥満" widens the weight range and carries the weight
// with it, and with the weight the bulk level and the mandatory total.
TEST_F(MainWindowGeneralTraits, ObesityLevelMovesTheWeight) {
  DoubleClickTrait("肥満");  // ST 10 at level 1: 58..71
  EXPECT_EQ(Text("Edit6"), "58");
  ClickRow(0);
  Press(UpDownButton::Up);  // level 2: 67..82
  EXPECT_EQ(Text("Edit6"), "67");
  Press(UpDownButton::Up);  // level 3: 90..110
  EXPECT_EQ(Text("Edit6"), "90");
  EXPECT_EQ(Text("Edit26"), "1");
  EXPECT_EQ(Text("Edit27"), "0");
  EXPECT_EQ(Text("Edit7"), "10");
  QTest::mouseClick(form->BitBtn2, Qt::LeftButton);  // 45..55 again
  EXPECT_EQ(Text("Edit6"), "55");
  EXPECT_EQ(Text("Edit26"), "0");
  EXPECT_EQ(Text("Edit27"), "-5");
}

}  // namespace
