// The mandatory-trait page and the height and weight spins, used as a user
// uses them.
#include <QRadioButton>

#include "FormFixture.h"

using guitest::Cp932;
using guitest::FormFixture;
using ui::UpDownButton;

namespace {

class MainWindowMandatoryTraits : public FormFixture {
 protected:
  static void Press(ui::TUpDown* spin, UpDownButton button, int times = 1) {
    const QPoint at(spin->width() / 2, button == UpDownButton::Up ? 2 : spin->height() - 3);
    for (int i = 0; i < times; ++i) {
      QTest::mousePress(spin, Qt::LeftButton, {}, at);
      QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
    }
  }
  static void ClickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  }
  std::string Text(const char* name) { return Find<QLineEdit>(name)->text().toStdString(); }
};

TEST_F(MainWindowMandatoryTraits, StylesPrestigeAndPromotionSetTheTotal) {
  Activate();
  struct Step {
    std::function<void()> act;
    const char *total, *grand;
  };
  const Step steps[] = {
      {[&] { ClickBox(form->CheckBox1); }, "0", "-5.0"},    // standard +5
      {[&] { ClickBox(form->CheckBox3); }, "10", "5.0"},    // strikes +10
      {[&] { ClickBox(form->CheckBox6); }, "15", "10.0"},   // heel +5
      {[&] { ClickBox(form->CheckBox3); }, "5", "0.0"},     // strikes off
      {[&] { Press(form->UpDown7, UpDownButton::Up, 2); }, "15", "10.0"},  // prestige 3
      {[&] { QTest::keyClick(form->ComboBox1, Qt::Key_End); }, "30", "25.0"},    // freelance: 0
      {[&] { QTest::keyClick(form->ComboBox1, Qt::Key_Up); }, "35", "30.0"},     // huge: +5
      {[&] { QTest::keyClick(form->ComboBox1, Qt::Key_Up); }, "30", "25.0"},     // large: 0
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(Text("Edit27"), steps[i].total);
    EXPECT_EQ(Text("Edit54"), steps[i].grand);
  }
  const TWrestler& w = *form->Wrestler;
  EXPECT_TRUE(w.Styles[0]);
  EXPECT_FALSE(w.Styles[2]);
  EXPECT_TRUE(w.Styles[5]);
  EXPECT_EQ(w.Prestige, 3);
  EXPECT_EQ(Text("Edit25"), "3");
  EXPECT_EQ(w.PromotionSize, 3);
}

// The kind is chosen only while the martial-arts style is set, costs
// nothing, and survives the style being unset.
TEST_F(MainWindowMandatoryTraits, MartialArtKindFollowsItsStyle) {
  Activate();
  ClickBox(form->CheckBox7);
  EXPECT_TRUE(form->RadioGroup1->isEnabled());
  EXPECT_EQ(Text("Edit27"), "0");
  ClickBox(form->RadioGroup1->Item(4));
  EXPECT_EQ(form->Wrestler->MartialArtKind, 4);
  EXPECT_EQ(Text("Edit27"), "0");
  ClickBox(form->CheckBox7);
  EXPECT_FALSE(form->RadioGroup1->isEnabled());
  EXPECT_FALSE(form->Wrestler->Styles[6]);
  EXPECT_EQ(form->Wrestler->MartialArtKind, 4);
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 4);
  EXPECT_EQ(Text("Edit27"), "-5");
}

TEST_F(MainWindowMandatoryTraits, HeightSpinSetsTheHeight) {
  Press(form->UpDown1, UpDownButton::Up, 2);
  Press(form->UpDown1, UpDownButton::Down);
  EXPECT_EQ(form->Wrestler->Height, 164);
  EXPECT_EQ(Text("Edit5"), "164");
}

// Weight steps set the bulk level and may move ST: from ST 10 and 50 kg
// lowering to 44 kg gives ST 9; at ST 14 (weight 65 after the ST steps)
// 80 kg gives bulk 1 and 81 kg ST 15.
TEST_F(MainWindowMandatoryTraits, WeightStepsSetBulkAndMoveStrength) {
  Press(form->UpDown2, UpDownButton::Down, 5);
  EXPECT_EQ(Text("Edit7"), "10");
  Press(form->UpDown2, UpDownButton::Down);
  EXPECT_EQ(Text("Edit6"), "44");
  EXPECT_EQ(Text("Edit7"), "9");
  EXPECT_EQ(Text("Edit11"), "-10");
  EXPECT_EQ(Text("Edit15"), "-10");
  EXPECT_EQ(form->Label17->text(), "1D-2");

  Press(form->UpDown3, UpDownButton::Up, 5);  // ST 14 carries the weight to 65
  EXPECT_EQ(Text("Edit6"), "65");
  Press(form->UpDown2, UpDownButton::Up, 14);
  EXPECT_EQ(Text("Edit6"), "79");
  EXPECT_EQ(Text("Edit26"), "0");
  Press(form->UpDown2, UpDownButton::Up);
  EXPECT_EQ(Text("Edit26"), "1");
  EXPECT_EQ(Text("Edit27"), "0");
  EXPECT_EQ(Text("Edit7"), "14");
  Press(form->UpDown2, UpDownButton::Up);
  EXPECT_EQ(Text("Edit7"), "15");
  EXPECT_EQ(Text("Edit11"), "60");
  EXPECT_EQ(form->Label17->text(), "1D+1");
  EXPECT_EQ(Text("Edit15"), "60");
  EXPECT_EQ(form->Wrestler->Attr[0], 15);
  EXPECT_EQ(form->Wrestler->Weight, 81);
  EXPECT_EQ(Text("Edit54"), "55.0");  // with the quirks' -5
}

// With "肥満" level 3 at ST 18 the weight is fitted to 210, beyond the
// spin's 200: the box shows what the record holds, and the next step down
// starts from 200.
TEST_F(MainWindowMandatoryTraits, FittedWeightBeyondTheSpinIsShownAsHeld) {
  TWrestler& w = *form->Wrestler;
  w.GeneralTraits.Append({Cp932("肥満"), "3", "-20"});
  Press(form->UpDown3, UpDownButton::Up, 8);
  EXPECT_EQ(w.Attr[0], 18);
  EXPECT_EQ(w.Weight, 210);
  EXPECT_EQ(Text("Edit6"), "210");
  EXPECT_EQ(Text("Edit26"), "2");
  Press(form->UpDown2, UpDownButton::Up);
  EXPECT_EQ(w.Weight, 210);
  Press(form->UpDown2, UpDownButton::Down);
  EXPECT_EQ(w.Weight, 199);
  EXPECT_EQ(Text("Edit6"), "199");
  EXPECT_EQ(Text("Edit7"), "17");  // 199 reaches the minimum of ST 17 (190)
}

}  // namespace
