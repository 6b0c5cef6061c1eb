// The save-and-reopen step of random sessions: Save As and Open through the
// File menu, and what differs between the record before and after.
#include <QDir>
#include <QImage>
#include <sstream>

#include "RandomSession.h"
#include "app/TForm1.h"
#include "model/TWrestler.h"
#include "platform/FileChooser.h"

namespace randomsession {

namespace {

// Element-wise == over two built-in arrays; N is deduced from both arguments, so arrays of
// different lengths do not compile.
template <class T, std::size_t N>
bool SameArray(const T (&a)[N], const T (&b)[N]) {
  return std::equal(std::begin(a), std::end(a), std::begin(b));
}

}  // namespace

// Each differing field's name is followed by one space, in the order checked below; for example, a
// change to Attr alone gives "Attr ".
std::string RecordDifference(const TWrestler& a, const TWrestler& b) {
  std::ostringstream out;
  const auto field = [&out](const char* name, bool same) {
    if (!same) out << name << " ";
  };
  field("SkillOfCategory", SameArray(a.SkillOfCategory, b.SkillOfCategory));
  field("CategoryOfSkill", SameArray(a.CategoryOfSkill, b.CategoryOfSkill));
  field("AttributeCostTable", SameArray(a.AttributeCostTable, b.AttributeCostTable));
  field("ThrustDice", SameArray(a.ThrustDice, b.ThrustDice));
  field("ThrustAdds", SameArray(a.ThrustAdds, b.ThrustAdds));
  field("Background", a.Background == b.Background);
  field("Attr", SameArray(a.Attr, b.Attr));
  field("AttrCP", SameArray(a.AttrCP, b.AttrCP));
  field("BasicSpeed", a.BasicSpeed == b.BasicSpeed);
  field("Move", a.Move == b.Move);
  field("RingName", a.RingName == b.RingName);
  field("RealName", a.RealName == b.RealName);
  field("CatchCopy", a.CatchCopy == b.CatchCopy);
  field("Dodge", a.Dodge == b.Dodge);
  field("Parry", a.Parry == b.Parry);
  field("GeneralTraits", a.GeneralTraits == b.GeneralTraits);
  field("TraitNotes", a.TraitNotes == b.TraitNotes);
  field("Quirks", SameArray(a.Quirks, b.Quirks));
  field("GeneralSkills", a.GeneralSkills == b.GeneralSkills);
  field("DR", SameArray(a.DR, b.DR));
  field("Styles", SameArray(a.Styles, b.Styles));
  field("MartialArtKind", a.MartialArtKind == b.MartialArtKind);
  field("Prestige", a.Prestige == b.Prestige);
  field("Promotion", a.Promotion == b.Promotion);
  field("PromotionSize", a.PromotionSize == b.PromotionSize);
  field("Adjustment", a.Adjustment == b.Adjustment);
  field("Bulk", a.Bulk == b.Bulk);
  field("Height", a.Height == b.Height);
  field("Weight", a.Weight == b.Weight);
  field("Birthplace", a.Birthplace == b.Birthplace);
  field("WrestlingSkillLevel", SameArray(a.WrestlingSkillLevel, b.WrestlingSkillLevel));
  field("WrestlingSkillCP", SameArray(a.WrestlingSkillCP, b.WrestlingSkillCP));
  field("Techniques", SameArray(a.Techniques, b.Techniques));
  std::string s = out.str();
  // Covers a difference that the record's == sees but no named field shows, so such a difference
  // is never reported as equal.
  if (s.empty() && !(a == b)) s = "a field the comparison above does not name";
  return s;
}

std::string SaveAndReopenThroughWindow(TForm1& form, const QString& folder) {
  // The record and portrait are copied before saving. The portrait is converted to RGB32 both here
  // and after the reopen, so the comparison is pixel by pixel in one format.
  const TWrestler before = *form.Wrestler;
  const QImage picture = form.Image1->Picture().convertToFormat(QImage::Format_RGB32);
  const QString path = QDir(folder).filePath(QStringLiteral("session.rsp"));
  int choosers = 0;
  // Every chooser gets the same path and type 1, and each call is counted: Save As and Open should
  // ask once each.
  ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser&) {
    ++choosers;
    return ui::TFileChooser::Answer{path, 1};
  });
  form.SaveAs1->trigger();
  std::string problems;
  // Checked between the two steps, so a Save As that leaves changes pending is told apart from an
  // Open that does.
  if (form.HasUnsavedChanges()) problems += "unsaved changes right after Save As; ";
  form.Open1->trigger();
  // Cleared before returning, since the answerer captures the local path and counter by reference.
  ui::TFileChooser::SetAnswerer({});
  if (choosers != 2) problems += "the chooser was asked " + std::to_string(choosers) + " times, not twice; ";
  if (form.HasUnsavedChanges()) problems += "unsaved changes right after Open; ";
  if (const std::string d = RecordDifference(before, *form.Wrestler); !d.empty()) problems += "record fields " + d + "; ";
  if (form.Image1->Picture().convertToFormat(QImage::Format_RGB32) != picture) problems += "the portrait differs; ";
  // Problems are joined with "; ". The string is empty when the record, portrait and unsaved state
  // all came back as expected.
  return problems;
}

}  // namespace randomsession
