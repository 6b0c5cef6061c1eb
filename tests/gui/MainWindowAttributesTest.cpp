// The attribute spins and their cascades, pressed as a user presses them.
#include "FormFixture.h"

using guitest::Cp932;
using guitest::FormFixture;
using ui::UpDownButton;

namespace {

class MainWindowAttributes : public FormFixture {
 protected:
  // A press and release on the upper or lower arrow of `spin`.
  static void Press(ui::TUpDown* spin, UpDownButton button, int times = 1) {
    const QPoint at(spin->width() / 2, button == UpDownButton::Up ? 2 : spin->height() - 3);
    for (int i = 0; i < times; ++i) {
      QTest::mousePress(spin, Qt::LeftButton, {}, at);
      QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
    }
  }
  std::string Text(const char* name) { return Find<QLineEdit>(name)->text().toStdString(); }
};

// ST steps: its CP, the total, the damage text; the weight follows once the
// ST's range no longer holds it, and the mandatory total with the bulk.
TEST_F(MainWindowAttributes, StrengthStepsMoveCPDamageAndWeight) {
  struct Step {
    UpDownButton button;
    const char *st, *cp, *damage, *weight, *grand;
  };
  const Step steps[] = {
      {UpDownButton::Up, "11", "10", "1D-1", "50", "0.0"},  // 50 lies in 50..60
      {UpDownButton::Up, "12", "20", "1D-1", "55", "10.0"},  // the minimum of ST 12
      {UpDownButton::Down, "11", "10", "1D-1", "55", "0.0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.st);
    Press(form->UpDown3, s.button);
    EXPECT_EQ(Text("Edit7"), s.st);
    EXPECT_EQ(Text("Edit11"), s.cp);
    EXPECT_EQ(Text("Edit15"), s.cp);
    EXPECT_EQ(form->Label17->text().toStdString(), s.damage);
    EXPECT_EQ(Text("Edit6"), s.weight);
    EXPECT_EQ(form->Wrestler->Weight, std::stoi(s.weight));
    EXPECT_EQ(Text("Edit26"), "0");
    EXPECT_EQ(Text("Edit54"), s.grand);
  }
  EXPECT_EQ(form->Wrestler->Attr[0], 11);
  EXPECT_EQ(form->Wrestler->AttrCP[0], 10);

  // Up to the top: 175 CP, 2D-1, and nothing more from a further press.
  Press(form->UpDown3, UpDownButton::Up, 10);
  EXPECT_EQ(Text("Edit7"), "20");
  EXPECT_EQ(Text("Edit11"), "175");
  EXPECT_EQ(form->Label17->text(), "2D-1");
  EXPECT_EQ(Text("Edit6"), "105");
  EXPECT_EQ(Text("Edit26"), "2");
  EXPECT_EQ(Text("Edit27"), "5");
}

// DX and HT move basic speed and move, and a new move the dodge; IQ only
// its CP. The block box stays empty throughout.
TEST_F(MainWindowAttributes, DexterityAndHealthMoveSpeedAndDodge) {
  struct Step {
    ui::TUpDown* spin;
    UpDownButton button;
    const char *speed, *move, *dodge, *total;
  };
  const Step steps[] = {
      {form->UpDown4, UpDownButton::Up, "5.25", "5", "5", "10"},
      {form->UpDown6, UpDownButton::Up, "5.50", "5", "5", "20"},
      {form->UpDown6, UpDownButton::Up, "5.75", "5", "5", "30"},
      {form->UpDown4, UpDownButton::Up, "6.00", "6", "6", "40"},
      {form->UpDown5, UpDownButton::Up, "6.00", "6", "6", "50"},
      {form->UpDown4, UpDownButton::Down, "5.75", "5", "5", "40"},
      {form->UpDown6, UpDownButton::Down, "5.50", "5", "5", "30"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    Press(s.spin, s.button);
    EXPECT_EQ(Text("Edit16"), s.speed);
    EXPECT_EQ(Text("Edit17"), s.move);
    EXPECT_EQ(Text("Edit19"), s.dodge);
    EXPECT_EQ(Text("Edit15"), s.total);
    EXPECT_EQ(Text("Edit21"), "");
  }
  EXPECT_EQ(Text("Edit13"), "10");  // IQ 11
  EXPECT_EQ(Text("Edit14"), "10");  // HT 11
  EXPECT_EQ(Text("Edit20"), "0");   // no wrestling skill, no parry
}

// An attribute step moves the general skills under it; the Running skill
// under HT brings its new level into the speed.
TEST_F(MainWindowAttributes, AttributeStepsShiftTheirGeneralSkills) {
  TWrestler& w = *form->Wrestler;
  // ランニング is under HT, 登山 under DX, 応急手当 under IQ in the fixture.
  w.GeneralSkills.Append({Cp932("ランニング"), "10", "2.0"});
  w.GeneralSkills.Append({Cp932("登山"), "9", "1.0"});
  w.GeneralSkills.Append({Cp932("応急手当"), "8", "1.0"});
  form->ShowGeneralSkills();

  Press(form->UpDown6, UpDownButton::Up, 2);
  EXPECT_EQ(w.GeneralSkills[1].Items(), (std::vector<std::string>{"12", "9", "8"}));
  EXPECT_EQ(Text("Edit16"), "7.00");
  EXPECT_EQ(Text("Edit17"), "7");
  EXPECT_EQ(Text("Edit19"), "7");

  Press(form->UpDown4, UpDownButton::Down);
  Press(form->UpDown5, UpDownButton::Up);
  EXPECT_EQ(w.GeneralSkills[1].Items(), (std::vector<std::string>{"12", "8", "9"}));
  EXPECT_EQ(w.GeneralSkills[2].Items(), (std::vector<std::string>{"2.0", "1.0", "1.0"}));
}

// Leaving a value box puts the spin's value back into the record.
TEST_F(MainWindowAttributes, LeavingAValueBoxResynchronisesTheRecord) {
  Activate();
  Press(form->UpDown4, UpDownButton::Up);
  form->Wrestler->Attr[1] = 15;
  form->Wrestler->AttrCP[1] = 60;
  ClickInto(form->Edit8);
  ClickInto(form->Edit1);
  EXPECT_EQ(form->Wrestler->Attr[1], 11);
  EXPECT_EQ(form->Wrestler->AttrCP[1], 10);
  EXPECT_EQ(Text("Edit8"), "11");
  EXPECT_EQ(Text("Edit12"), "10");
  EXPECT_EQ(Text("Edit15"), "10");
}

}  // namespace
