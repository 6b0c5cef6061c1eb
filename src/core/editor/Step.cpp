/*
 * Gives each Part the name of its enumerator as a string literal. The returned pointer needs no
 * freeing and stays valid for the whole run. Every Part listed in the switch has its own case.
 */
#include "editor/Step.h"

namespace editor {

const char* PartName(Part part) {
  // There is no default case, so a value that matches no enumerator leaves the switch and reaches
  // the fallback return below. One example is a Part cast from an out-of-range integer.
  switch (part) {
    case Part::AttributeCost: return "AttributeCost";
    case Part::AttributeValue: return "AttributeValue";
    case Part::AttributeTotal: return "AttributeTotal";
    case Part::ThrustDamage: return "ThrustDamage";
    case Part::Attributes: return "Attributes";
    case Part::SpeedAndMove: return "SpeedAndMove";
    case Part::ActiveDefences: return "ActiveDefences";
    case Part::DamageResistance: return "DamageResistance";
    case Part::PersonalData: return "PersonalData";
    case Part::FittedWeight: return "FittedWeight";
    case Part::Notes: return "Notes";
    case Part::MandatoryTraits: return "MandatoryTraits";
    case Part::MandatoryTotal: return "MandatoryTotal";
    case Part::Bulk: return "Bulk";
    case Part::MartialArtKinds: return "MartialArtKinds";
    case Part::Quirks: return "Quirks";
    case Part::GeneralTraits: return "GeneralTraits";
    case Part::SelectTrait: return "SelectTrait";
    case Part::WrestlingSkillSpin: return "WrestlingSkillSpin";
    case Part::WrestlingSkillLevels: return "WrestlingSkillLevels";
    case Part::WrestlingSkillTotal: return "WrestlingSkillTotal";
    case Part::GeneralSkills: return "GeneralSkills";
    case Part::SelectSkill: return "SelectSkill";
    case Part::SkillLevel: return "SkillLevel";
    case Part::SkillSpin: return "SkillSpin";
    case Part::TechniqueList: return "TechniqueList";
    case Part::FirstTechniqueCategory: return "FirstTechniqueCategory";
    case Part::SelectTechnique: return "SelectTechnique";
    case Part::LevelSpin: return "LevelSpin";
    case Part::PowerSpin: return "PowerSpin";
    case Part::GrandTotal: return "GrandTotal";
    case Part::Portrait: return "Portrait";
    case Part::Checked: return "Checked";
    case Part::Error: return "Error";
  }
  // Any Part not named above, such as a cast value, reads as "?" instead of an empty or null name.
  return "?";
}

}  // namespace editor
