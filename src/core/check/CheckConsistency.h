// The construction-rule check: attribute and disadvantage limits, styles,
// the main skills, and techniques against the techniques they build on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

namespace check {

// The message shown when no rule was broken.
extern const char* const kNoViolations;  // 違反箇所は発見されませんでした

// Bit k set: wrestling skill k is a main skill of the chosen styles.
unsigned MainSkills(const TWrestler& w);

// The rules, in the order the check runs them.
enum class Rule {
  AttributeLimit = 1,
  DisadvantageLimit,
  NoStyle,
  MainSkillSpread,
  NonMainAtMainLevel,
  TechniqueAbovePrerequisite,
  // The live check only: the grand total above the budget the user set.
  OverBudget,
};

// One broken rule: the message the menu command shows for it, and the
// figures that broke it (which skills at which levels, which total against
// which limit, which technique above which). Both UTF-8.
// The live check adds `advice`: what to do about it, in plain words (the
// menu command's findings leave it empty).
struct Finding {
  Rule rule;
  std::string message;
  std::string detail;
  std::string advice = {};
  bool operator==(const Finding&) const = default;
};

// Runs every rule in order and returns each finding in the order found;
// empty when nothing was broken. `grandTotal` is the sheet's grand total as
// the window shows it. Reads, never changes; cheap enough to run after
// every edit (it walks the learned techniques once per prerequisite).
//
// A learned technique without a catalog row (or with a damaged number
// text) has no level: a comparison that needs it is skipped. A general
// trait whose CP text is not an integer counts as no disadvantage.
std::vector<Finding> Findings(const TWrestler& w, const TCatalog& techniques, double grandTotal);

// The live check's findings: those of Findings, each with its advice,
// then, when `budget` is set and the grand total is above it, OverBudget.
std::vector<Finding> LiveFindings(const TWrestler& w, const TCatalog& techniques, double grandTotal,
                                  std::optional<double> budget);

// The budget box's text: empty (blanks alone) is no budget; otherwise a
// number of CP not below zero, else nullopt with `valid` false.
struct BudgetText {
  bool valid = true;
  std::optional<double> budget;
};
BudgetText ParseBudget(const std::string& text);

// What the remainder beside the grand total reads: "残り 12.5 CP", or
// "予算超過 7.5 CP" with `over` set (shown in the warning colour); empty
// without a budget.
struct Remainder {
  std::string text;
  bool over = false;
};
Remainder BudgetRemainder(std::optional<double> budget, double grandTotal);

// What the budget box takes as typed: up to five digits, then a point and
// at most one digit; empty is no budget. A keystroke that would make
// anything else is refused.
bool IsBudgetTyping(std::string_view text);

// The live check after an action, from the grand total as the sheet shows
// it: the status line's text, the findings behind it and the budget's
// remainder. A grand total that is not a number is checked no further:
// `checked` is false, the line says why, the findings and remainder are
// empty.
struct LiveCheck {
  bool checked = false;
  std::string line;  // "整合性: 問題なし", "整合性: 2 件の問題"
  std::vector<Finding> findings;
  Remainder remainder;
};
LiveCheck RunLiveCheck(const TWrestler& w, const TCatalog& techniques, std::string_view grandTotal,
                       std::optional<double> budget);

// Finding `number` (from 1) as the findings list shows it: "1. message",
// the figures on a line under it, and "→ advice" when there is advice,
// each line under the first indented by a full-width blank.
std::string FindingListText(int number, const Finding& f);
// The tooltip of that entry: message, figures and advice, a line each.
std::string FindingTip(const Finding& f);

// The caption of wrestling skill k as its page shows it (UTF-8).
const char* WrestlingSkillCaption(int k);

}  // namespace check

// The messages of check::Findings alone, in order: what the menu command
// shows one message box each for, and what the command-line check prints.
std::vector<std::string> CheckConsistency(const TWrestler& w, const TCatalog& techniques, double grandTotal);
