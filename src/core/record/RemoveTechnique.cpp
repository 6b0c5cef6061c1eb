// Removing techniques together with those that build on them.
#include <algorithm>
#include <set>

#include "record/Techniques.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

// True when the prerequisite text names `name` (letter case ignored).
bool NamesPrerequisite(const std::string& prerequisites, std::string_view name) {
  for (const std::string& piece : SplitCommaList(prerequisites))
    if (sjis::EqualsIgnoreLatinCase(piece, name)) return true;
  return false;
}

class Remover {
 public:
  explicit Remover(TWrestler& w) : w_(w) {}

  void Remove(const std::string& x) {
    // A file may hold prerequisites that loop; a technique already being
    // removed further up is not entered again, so the loop ends.
    inProgress_.insert(x);
    for (auto& lists : w_.Techniques) {
      for (int n = lists.Count() - 1; n >= 0;) {
        const std::string name = lists[kTechName][n];
        if (!inProgress_.count(name) && NamesPrerequisite(lists[kTechPrerequisites][n], x)) Remove(name);
        // The removal may have taken entries below n too.
        n = std::min(n - 1, lists.Count() - 1);
      }
    }
    inProgress_.erase(x);
    for (auto& lists : w_.Techniques) {
      for (int n = 0; n < lists.Count(); ++n) {
        if (lists[kTechName][n] == x) {
          lists.Delete(n);
          removed_.push_back(x);
          return;
        }
      }
    }
  }

  std::vector<std::string> Removed() { return std::move(removed_); }

 private:
  TWrestler& w_;
  std::set<std::string> inProgress_;
  std::vector<std::string> removed_;
};

}  // namespace

bool HasDependents(const TWrestler& w, std::string_view name) {
  for (const auto& lists : w.Techniques)
    for (const std::string& prerequisites : lists[kTechPrerequisites])
      if (NamesPrerequisite(prerequisites, name)) return true;
  return false;
}

bool RemoveTechniqueAt(TWrestler& w, int category, int entry) {
  if (category < 0 || category >= rules::kTechniqueCategoryCount) return false;
  auto& lists = w.Techniques[category];
  if (entry < 0 || entry >= lists.Count()) return false;
  lists.Delete(entry);
  return true;
}

std::vector<std::string> RemoveTechniqueWithDependents(TWrestler& w, const std::string& name) {
  Remover remover(w);
  remover.Remove(name);
  return remover.Removed();
}

std::vector<std::string> TechniquesRemovedWith(const TWrestler& w, const std::string& name) {
  TWrestler copy = w;
  return RemoveTechniqueWithDependents(copy, name);
}
