// Record equality: what "the character is unchanged" means to undo and to
// the unsaved-changes question.
#include <algorithm>
#include <iterator>

#include "model/TWrestler.h"

namespace {

template <class T, std::size_t N>
bool SameArray(const T (&a)[N], const T (&b)[N]) {
  return std::equal(std::begin(a), std::end(a), std::begin(b));
}

}  // namespace

// Every field but Portrait. A field added to TWrestler must be added here;
// the equality test changes each field in turn and expects a difference.
bool TWrestler::operator==(const TWrestler& o) const {
  return Background == o.Background && SameArray(Attr, o.Attr) &&
         SameArray(AttrCP, o.AttrCP) && BasicSpeed == o.BasicSpeed && Move == o.Move && RingName == o.RingName &&
         RealName == o.RealName && CatchCopy == o.CatchCopy && Dodge == o.Dodge && Parry == o.Parry &&
         GeneralTraits == o.GeneralTraits && TraitNotes == o.TraitNotes && SameArray(Quirks, o.Quirks) &&
         GeneralSkills == o.GeneralSkills && SameArray(DR, o.DR) && SameArray(Styles, o.Styles) &&
         MartialArtKind == o.MartialArtKind && Prestige == o.Prestige && Promotion == o.Promotion &&
         PromotionSize == o.PromotionSize && Adjustment == o.Adjustment && Bulk == o.Bulk && Height == o.Height &&
         Weight == o.Weight && Birthplace == o.Birthplace && SameArray(WrestlingSkillLevel, o.WrestlingSkillLevel) &&
         SameArray(WrestlingSkillCP, o.WrestlingSkillCP) && SameArray(Techniques, o.Techniques);
}
