// What a choice means before it is made: the texts of the tooltips over the
// trait list, the skill list, the technique picker and the wrestling-skill
// boxes. Each is worked out by running the very operation the window runs
// (on a scratch copy of the record where the operation changes it), so the
// figures shown are the figures the choice gives. Texts are UTF-8, lines
// separated by "\n"; an empty text means there is nothing to tell.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "catalog/Effects.h"
#include "model/TWrestler.h"

// A line of the trait list (code page 932 name): its kind, its cost and its
// level range in words, and what taking it now gives.
std::string DescribeTraitChoice(const TCatalog& traits, const std::string& name);

// A line of the skill list: the controlling attribute, the difficulty, the
// cost class and the level the skill would start at now (or that it is
// learned already, or must be learned as a wrestling skill).
std::string DescribeSkillChoice(const TWrestler& w, const TCatalog& skills, const std::string& line);

// A line of the technique picker for `category`: the required level, the
// level and damage the technique would have now, its location, and each
// prerequisite marked learned or missing.
std::string DescribeTechniqueChoice(const TWrestler& w, const TCatalog& techniques, int category,
                                    const std::string& name);

// Wrestling skill `index`: its CP, its level and its default level.
std::string DescribeWrestlingSkill(const TWrestler& w, int index);

// Style check box `style` (0..6, the record's Styles order): the main
// skills choosing it makes and its CP.
std::string DescribeStyle(int style);

// The whole tooltip of a choice: its description above, then the row's
// "効果:" line from the effects when they have one (either alone when the
// other is empty). A technique already learned is marked "修得済み" on a
// first line of its own (the picker lists it greyed).
std::string TraitChoiceTip(const TCatalog& traits, const TEffects& effects, const std::string& name);
std::string SkillChoiceTip(const TWrestler& w, const TCatalog& skills, const TEffects& effects,
                           const std::string& line);
std::string TechniqueChoiceTip(const TWrestler& w, const TCatalog& techniques, const TEffects& effects,
                               int category, const std::string& name);
