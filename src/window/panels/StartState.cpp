// What New puts back besides the record: no list line or grid row stays
// selected, and every adjuster is as it was when the window was built (a
// skill's level spin at 0, the trait and technique adjusters disabled).
#include "app/TForm1.h"

namespace {

std::vector<QWidget*> AdjusterParts(TForm1& f) {
  return {f.Label37, f.Edit28, f.UpDown8,  f.Label39, f.Edit49, f.UpDown21, f.Label60,
          f.Edit51,  f.UpDown22, f.Label62, f.Edit52, f.UpDown23};
}

}  // namespace

void TForm1::NoteStartState() {
  startState_.clear();
  for (QWidget* w : AdjusterParts(*this)) {
    TStartPart part{w, w->isEnabled()};
    if (auto* spin = qobject_cast<ui::TUpDown*>(w)) part.min = spin->Min(), part.max = spin->Max(), part.position = spin->Position();
    if (auto* label = qobject_cast<ui::TLabel*>(w)) part.text = label->text();
    startState_.push_back(part);
  }
}

void TForm1::RestoreStartState() {
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{StringGrid1, StringGrid2, StringGrid3, ListBox1, ListBox2})
    view->clearSelection();
  // Set from code: no spin fires its click.
  for (const TStartPart& part : startState_) {
    if (!part.widget) continue;
    part.widget->setEnabled(part.enabled);
    if (auto* spin = qobject_cast<ui::TUpDown*>(part.widget.data())) {
      spin->SetRange(part.min, part.max);
      spin->SetPosition(part.position);
    }
    if (auto* label = qobject_cast<ui::TLabel*>(part.widget.data())) label->setText(part.text);
  }
}
