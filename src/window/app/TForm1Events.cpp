// Every event binding of the main window, in one place.
#include "app/TForm1.h"

void TForm1::ConnectHandlers() {
  using ui::TEdit;
  using ui::TUpDown;
  // Each helper fixes both the signal and the handler's signature. change and exit take a member
  // with no arguments, while click takes one that receives a ui::UpDownButton, so a handler with
  // the wrong shape fails to compile here.
  auto change = [this](TEdit* edit, void (TForm1::*handler)()) { connect(edit, &TEdit::Change, this, handler); };
  auto exit = [this](TEdit* edit, void (TForm1::*handler)()) { connect(edit, &TEdit::Exit, this, handler); };
  auto click = [this](TUpDown* spin, void (TForm1::*handler)(ui::UpDownButton)) {
    connect(spin, &TUpDown::Click, this, handler);
  };

  // Personal data.
  change(Edit1, &TForm1::Edit1Change);
  change(Edit2, &TForm1::Edit2Change);
  change(Edit3, &TForm1::Edit3Change);
  change(Edit4, &TForm1::Edit4Change);
  change(Edit18, &TForm1::Edit18Change);
  exit(Edit5, &TForm1::Edit5Exit);
  exit(Edit6, &TForm1::Edit6Exit);
  click(UpDown1, &TForm1::UpDown1Click);
  click(UpDown2, &TForm1::UpDown2Click);
  // Memo1 is a ui::TMemo, not a TEdit, so it cannot go through the exit helper, whose parameter is
  // TEdit*; it is connected directly instead.
  connect(Memo1, &ui::TMemo::Exit, this, &TForm1::Memo1Exit);

  // Attributes.
  click(UpDown3, &TForm1::UpDown3Click);
  click(UpDown4, &TForm1::UpDown4Click);
  click(UpDown5, &TForm1::UpDown5Click);
  click(UpDown6, &TForm1::UpDown6Click);
  exit(Edit7, &TForm1::Edit7Exit);
  exit(Edit8, &TForm1::Edit8Exit);
  exit(Edit9, &TForm1::Edit9Exit);
  exit(Edit10, &TForm1::Edit10Exit);
  change(Edit17, &TForm1::Edit17Change);

  // The seven CP boxes feed the grand total.
  for (TEdit* box : {Edit15, Edit27, Edit29, Edit35, Edit48, Edit50, Edit53}) change(box, &TForm1::Edit15Change);

  // Mandatory traits.
  ui::TCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
  // This array runs parallel to boxes: index i pairs CheckBox(i+1) with CheckBox(i+1)Click. Adding
  // a trait box means growing both arrays and the hard-coded bound of 7 in the loop below.
  void (TForm1::*boxHandlers[])() = {&TForm1::CheckBox1Click, &TForm1::CheckBox2Click, &TForm1::CheckBox3Click,
                                     &TForm1::CheckBox4Click, &TForm1::CheckBox5Click, &TForm1::CheckBox6Click,
                                     &TForm1::CheckBox7Click};
  // The bound 7 must equal the length of both boxes and boxHandlers, or the loop reads past one of
  // them.
  for (int i = 0; i < 7; ++i) connect(boxes[i], &ui::TCheckBox::Click, this, boxHandlers[i]);
  connect(RadioGroup1, &ui::TRadioGroup::Click, this, &TForm1::RadioGroup1Click);
  click(UpDown7, &TForm1::UpDown7Click);
  connect(ComboBox1, &ui::TComboBox::Change, this, &TForm1::ComboBox1Change);

  // General traits.
  connect(StringGrid1, &ui::TStringGrid::Click, this, &TForm1::StringGrid1Click);
  connect(StringGrid1, &ui::TStringGrid::Exit, this, &TForm1::StringGrid1Exit);
  // BitBtn2 is wired through ui::ConnectCommand with a lambda calling its no-argument handler, the
  // same way as Button1, Button2, Button3 and the menu items below, rather than through connect.
  ui::ConnectCommand(BitBtn2, this, [this] { BitBtn2Click(); });
  click(UpDown8, &TForm1::UpDown8Click);
  connect(ListBox1, &ui::TListBox::DblClick, this, &TForm1::ListBox1DblClick);
  connect(Memo3, &ui::TMemo::Exit, this, &TForm1::Memo3Exit);

  // Quirks.
  change(Edit30, &TForm1::Edit30Change);
  change(Edit31, &TForm1::Edit31Change);
  change(Edit32, &TForm1::Edit32Change);
  change(Edit33, &TForm1::Edit33Change);
  change(Edit34, &TForm1::Edit34Change);

  // Wrestling skills.
  click(UpDown9, &TForm1::UpDown9Click);
  click(UpDown10, &TForm1::UpDown10Click);
  click(UpDown11, &TForm1::UpDown11Click);
  click(UpDown12, &TForm1::UpDown12Click);
  click(UpDown13, &TForm1::UpDown13Click);
  click(UpDown14, &TForm1::UpDown14Click);
  click(UpDown15, &TForm1::UpDown15Click);
  click(UpDown16, &TForm1::UpDown16Click);
  click(UpDown17, &TForm1::UpDown17Click);
  click(UpDown18, &TForm1::UpDown18Click);
  click(UpDown19, &TForm1::UpDown19Click);
  click(UpDown20, &TForm1::UpDown20Click);
  for (TEdit* e : {Edit36, Edit37, Edit38, Edit39, Edit40, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47})
    change(e, &TForm1::Edit36Change);
  // Edit41 sits between Edit40 and Edit42 but is left out of the shared list, so it runs its own
  // Edit41Change instead of Edit36Change; moving it into the list would drop that handler.
  change(Edit41, &TForm1::Edit41Change);

  // General skills.
  connect(StringGrid2, &ui::TStringGrid::Click, this, &TForm1::StringGrid2Click);
  // StringGrid2 also reports row moves, so a dragged row reaches StringGrid2RowMoved as well as
  // the click handler.
  connect(StringGrid2, &ui::TStringGrid::RowMoved, this, &TForm1::StringGrid2RowMoved);
  connect(ListBox2, &ui::TListBox::DblClick, this, &TForm1::ListBox2DblClick);
  ui::ConnectCommand(Button1, this, [this] { Button1Click(); });
  click(UpDown21, &TForm1::UpDown21Click);

  // Techniques.
  connect(ComboBox2, &ui::TComboBox::Change, this, &TForm1::ComboBox2Change);
  connect(StringGrid3, &ui::TStringGrid::Click, this, &TForm1::StringGrid3Click);
  connect(StringGrid3, &ui::TStringGrid::Exit, this, &TForm1::StringGrid3Exit);
  click(UpDown22, &TForm1::UpDown22Click);
  click(UpDown23, &TForm1::UpDown23Click);
  ui::ConnectCommand(Button2, this, [this] { Button2Click(); });
  ui::ConnectCommand(Button3, this, [this] { Button3Click(); });

  // Menu. Buttons and menu commands run as user actions (undo, the title).
  auto command = [this](QAction* item, void (TForm1::*handler)()) {
    // The handler pointer is captured by value, so each menu item keeps its own member and calls
    // it through ->* on this form when triggered.
    ui::ConnectCommand(item, this, [this, handler] { (this->*handler)(); });
  };
  command(New1, &TForm1::New1Click);
  command(NewFromTemplate1, &TForm1::NewFromTemplate1Click);
  command(Open1, &TForm1::Open1Click);
  command(SaveAs1, &TForm1::SaveAs1Click);
  command(Save1, &TForm1::Save1Click);
  command(Print1, &TForm1::Print1Click);
  command(ExportPdf1, &TForm1::ExportPdf1Click);
  command(CopyCcfolia1, &TForm1::CopyCcfolia1Click);
  command(ExportUdonarium1, &TForm1::ExportUdonarium1Click);
  command(CopyText1, &TForm1::CopyText1Click);
  command(I1, &TForm1::I1Click);
  command(I2, &TForm1::I2Click);
  command(N1, &TForm1::N1Click);
  command(Exit1, &TForm1::Exit1Click);
  command(Contents1, &TForm1::Contents1Click);
  command(About1, &TForm1::About1Click);
  // SaveDialog1 is dereferenced here, so BuildFileChoosers must have run before this method;
  // likewise every control named above must already exist.
  SaveDialog1->SetOnTypeChange([this](ui::TFileChooser&) { SaveDialog1TypeChange(); });
  setAcceptDrops(true);  // files from the desktop (Drops.cpp)
  // These helpers run after the direct bindings. Any slot they add to a signal already bound above
  // is run by Qt after the handler bound here, in connection order.
  ConnectEditing();
  ConnectLiveCheck();
  ConnectBudget();
  ConnectPictureLoading();
  ConnectChoiceHelp();
}
