// The attributes group: the four attribute spins and the move display.
//
// A spin step or a box losing the focus calls the editor's operation
// (editor/SessionAttributes.cpp holds the cascades) and shows the step.
// The refreshes below show the attributes and what they derive: speed and
// move, the active defences and the damage resistance.
#include <cstdio>
#include <string>

#include "app/TForm1.h"
#include "editor/Session.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"

namespace {

std::string FormatTwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

int Delta(ui::UpDownButton button) { return button == ui::UpDownButton::Up ? 1 : -1; }

}  // namespace

void TForm1::UpDown3Click(ui::UpDownButton b) { ShowStep(Session->StepAttribute(rules::ST, UpDown3->Position(), Delta(b))); }
void TForm1::UpDown4Click(ui::UpDownButton b) { ShowStep(Session->StepAttribute(rules::DX, UpDown4->Position(), Delta(b))); }
void TForm1::UpDown5Click(ui::UpDownButton b) { ShowStep(Session->StepAttribute(rules::IQ, UpDown5->Position(), Delta(b))); }
void TForm1::UpDown6Click(ui::UpDownButton b) { ShowStep(Session->StepAttribute(rules::HT, UpDown6->Position(), Delta(b))); }

// The value box lost the focus: the record takes the spin's value again.
void TForm1::Edit7Exit() { ShowStep(Session->ResyncAttribute(rules::ST, UpDown3->Position())); }
void TForm1::Edit8Exit() { ShowStep(Session->ResyncAttribute(rules::DX, UpDown4->Position())); }
void TForm1::Edit9Exit() { ShowStep(Session->ResyncAttribute(rules::IQ, UpDown5->Position())); }
void TForm1::Edit10Exit() { ShowStep(Session->ResyncAttribute(rules::HT, UpDown6->Position())); }

// A new move (from any refresh) re-derives dodge and parry.
void TForm1::Edit17Change() { ShowStep(Session->MoveShown(Edit17->Ascii())); }

void TForm1::ShowAttributes() {
  TWrestler& w = *Wrestler;
  ui::TUpDown* spins[] = {UpDown3, UpDown4, UpDown5, UpDown6};
  for (int i = 0; i < 4; ++i) spins[i]->SetPosition(w.Attr[i]);
  ComputeAttributeCosts(w);
  ui::TEdit* cps[] = {Edit11, Edit12, Edit13, Edit14};
  for (int i = 0; i < 4; ++i) cps[i]->SetAscii(numtext::FormatInt(w.AttrCP[i]));
  Edit15->SetAscii(numtext::FormatInt(AttributeCPTotal(w)));
  Label17->SetAscii(ThrustDamageText(w.Attr[rules::ST], ThrustDice, ThrustAdds));
}

void TForm1::ShowSpeedAndMove() {
  Edit16->SetAscii(FormatTwoDecimals(Wrestler->BasicSpeed));
  Edit17->SetAscii(numtext::FormatInt(Wrestler->Move));  // a new move fires Edit17Change
}

void TForm1::ShowActiveDefences() {
  Edit19->SetAscii(numtext::FormatInt(Wrestler->Dodge));
  Edit20->SetAscii(numtext::FormatInt(Wrestler->Parry));
}

void TForm1::ShowDamageResistance() {
  Edit22->SetAscii(numtext::FormatInt(Wrestler->DR[0]));
  Edit23->SetAscii(numtext::FormatInt(Wrestler->DR[1]));
  Edit24->SetAscii(numtext::FormatInt(Wrestler->DR[2]));
}
