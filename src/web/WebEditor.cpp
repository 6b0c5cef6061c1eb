/*
 * Implements the browser editor's JSON calls over one record, its portrait, the catalogs and an
 * editor session. Step parses a step and remembers the state before it. It then runs the operation
 * through Run, which reads inputs with the forgiving Int, Flag and Text helpers and calls the
 * session, keeps the undo history and the log, and turns the session's TStep into JSON with
 * Describe. Query and the exports only read the record. Effects and selection lists are built on
 * first use. New and opening clear the history; these steps and catalog loading mark the current
 * state saved, which Unsaved compares against.
 */
#include "web/WebEditor.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "catalog/CatalogLoader.h"
#include "catalog/SelectionLists.h"
#include "check/CheckConsistency.h"
#include "io/CcfoliaPiece.h"
#include "io/CharacterJson.h"
#include "io/HtmlSheet.h"
#include "io/ShareLink.h"
#include "io/TextStatblock.h"
#include "io/UdonariumPiece.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "model/Sjis.h"
#include "record/Attributes.h"
#include "record/Descriptions.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/Totals.h"
#include "record/WrestlingSkills.h"
#include "web/Base64.h"
#include "web/Utf8.h"

using nlohmann::json;

namespace web {

namespace {

// Most undo states kept: once a push goes over the limit the oldest is dropped, so 101 pushes
// leave the last 100.
constexpr std::size_t kUndoLimit = 100;

int Int(const json& j, const char* key, int fallback = 0) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// False unless the key holds the JSON boolean true; 1 or "true" give false.
bool Flag(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Empty when the key is missing or not a string, so a step without op matches no operation and Run
// does nothing with it.
std::string Text(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Memo text as the record's lines: split at line feeds, a carriage return
// before one dropped; a trailing line feed makes no empty last line.
std::optional<TStringList> MemoLines(const std::string& utf8) {
  // Empty text gives no lines. "a\r\nb\n" gives the lines a and b, because start passes the end
  // right after the final line feed.
  TStringList lines;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto sj = sjis::FromUtf8(line);
    // One line code page 932 cannot hold refuses the whole memo, not just that line.
    if (!sj) return std::nullopt;
    lines.Add(std::move(*sj));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Holds a reference to the json that Step owns, which outlives the Run call it is passed to.
struct Args {
  const json& j;
};

// Order matters here. The record is reset and pointed at this object's portrait before the session
// is built over record_ and catalogs_. New then fills the record, and MarkSaved takes that as the
// saved state, so a fresh editor is not unsaved.
TWebEditor::TWebEditor() {
  record_.Reset();
  record_.Portrait = &portrait_;
  session_ = std::make_unique<editor::TSession>(record_, catalogs_);
  session_->New();
  MarkSaved();
}

std::string TWebEditor::LoadCatalogs(std::string traits, std::string skills, std::string techniques) {
  json out;
  std::string notice;
  const std::pair<std::string*, CatalogKind> files[] = {
      {&traits, CatalogKind::Traits}, {&skills, CatalogKind::Skills}, {&techniques, CatalogKind::Techniques}};
  // Paired with files by index: entry i of both arrays names the same catalog.
  TCatalog* targets[] = {&catalogs_.Traits, &catalogs_.Skills, &catalogs_.Techniques};
  for (int i = 0; i < 3; ++i) {
    targets[i]->Clear();
    CatalogParseReport report;
    AdoptCatalogText(std::move(*files[i].first), files[i].second, *targets[i], report);
    const std::string n = CatalogNotice(CatalogFileName(files[i].second), report);
    // Notices are joined with line feeds, and a file without one adds nothing: notices A and B
    // give "A\nB".
    if (!n.empty()) notice += (notice.empty() ? "" : "\n") + n;
  }
  // The selection lists were built from the old catalogs; dropping them makes the next use rebuild
  // them.
  traitList_.reset();
  skillList_.reset();
  session_->New();
  MarkSaved();
  out["ok"] = true;
  out["notice"] = notice;
  return out.dump();
}

// Only stores the bytes and drops any parsed effects; Effects() parses them again when a tip next
// needs them.
void TWebEditor::LoadEffects(std::string bytes) {
  effectsBytes_ = std::move(bytes);
  effects_.reset();
}

// Parsed lazily into the mutable optional, so const queries can trigger it; LoadEffects resets it.
const TEffects& TWebEditor::Effects() const {
  if (!effects_) {
    effects_.emplace();
    effects_->Parse(effectsBytes_);
  }
  return *effects_;
}

const TStringList& TWebEditor::TraitList() const {
  if (!traitList_) traitList_ = BuildTraitList(catalogs_.Traits);
  return *traitList_;
}

const TStringList& TWebEditor::SkillList() const {
  if (!skillList_) skillList_ = BuildSkillList(catalogs_.Skills);
  return *skillList_;
}

void TWebEditor::SetBudget(const std::string& text) { budget_ = check::ParseBudget(text).budget; }

// disadvantages runs parallel to traits: entry k tells whether trait k is a disadvantage, so the
// page indexes both with one number.
std::string TWebEditor::Lists() const {
  json traits = json::array(), skills = json::array(), disadvantages = json::array();
  for (const std::string& t : TraitList()) {
    traits.push_back(U8(t));
    disadvantages.push_back(IsDisadvantage(catalogs_.Traits, t));
  }
  for (const std::string& s : SkillList()) skills.push_back({{"text", U8(s)}, {"heading", IsSkillListHeading(s)}});
  return json{{"traits", traits}, {"disadvantages", disadvantages}, {"skills", skills}}.dump();
}

std::string TWebEditor::Step(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  // Bad JSON or a non-object answers one error and no updates; it is neither run nor logged.
  if (j.is_discarded() || !j.is_object()) return json{{"updates", json::array()}, {"errors", {"bad step"}}}.dump();
  const std::string op = Text(j, "op");
  std::string refused;
  std::vector<std::string> confirm;
  bool logged = true;

  // Undo and redo move between remembered states.
  if (op == "Undo" || op == "Redo") {
    // Undo takes from undo_ and saves the current state onto redo_; Redo swaps the roles. Each
    // saved copy has its portrait pointer cleared, so it points at no portrait of this object.
    auto& from = op == "Undo" ? undo_ : redo_;
    auto& to = op == "Undo" ? redo_ : undo_;
    // Any undo or redo ends the open typing step, so the next keystroke starts a new undo point.
    typingIn_.clear();
    // With an empty history, the answer is an empty step and nothing is logged.
    if (from.empty()) return json{{"updates", json::array()}, {"errors", json::array()}}.dump();
    to.push_back({record_, portrait_});
    to.back().record.Portrait = nullptr;
    State s = std::move(from.back());
    from.pop_back();
    // portrait_ is set from the state before Restore rebuilds the record, so the record and its
    // pixels come back together.
    portrait_ = s.portrait;
    log_.push_back(j.dump());
    return Describe(session_->Restore(s.record));
  }

  // Copies taken before the operation serve to tell whether it changed anything and to become the
  // undo point.
  const TWrestler before = record_;
  const TPortraitBuffer beforePortrait = portrait_;
  // The typing key is the op plus the field number, such as SetText3. Successive edits in one box
  // share an undo point, while another box or op starts a new one.
  const std::string typing = op == "SetText" || op == "SetMemo" ? op + std::to_string(Int(j, "field")) : "";
  editor::TStep step = Run(op, Args{j}, refused, confirm, logged);
  // A new, opened or shared character starts a history of its own.
  const bool fresh = op == "New" || op == "Open" || op == "OpenShare";
  // A fresh character never pushes undo; New, Open and OpenShare clear the history inside Run
  // instead.
  const bool changed = !fresh && (!(record_ == before) || !(portrait_ == beforePortrait));
  if (changed) {
    // The state before this step is the undo point; typing on in one box
    // keeps the first one.
    if (typing.empty() || typing != typingIn_) {
      undo_.push_back({before, beforePortrait});
      undo_.back().record.Portrait = nullptr;
      while (undo_.size() > kUndoLimit) undo_.pop_front();
    }
    // Any change drops the redo states, since they branched from an older state.
    redo_.clear();
    typingIn_ = typing;
  } else if (typing.empty()) {
    typingIn_.clear();
  }
  // Run sets logged to false for refused text, confirmation requests, unknown ops and
  // RestoredUnsaved, so those stay out of the log.
  if (logged) log_.push_back(j.dump());
  // Describe's text is parsed again so refused and confirm can be added as members.
  json out = json::parse(Describe(step));
  if (!refused.empty()) out["refused"] = refused;
  if (!confirm.empty()) out["confirm"] = confirm;
  return out.dump();
}

// Dispatches on the op name. Index inputs default to -1, so a missing one fails the range checks.
// Each branch returns the session's step, or an empty step when an input is out of range.
editor::TStep TWebEditor::Run(const std::string& op, const Args& args, std::string& refused,
                              std::vector<std::string>& confirm, bool& logged) {
  using editor::TStep;
  const json& j = args.j;
  editor::TSession& s = *session_;
  if (op == "New") {
    undo_.clear();
    redo_.clear();
    TStep step = s.New();
    MarkSaved();
    return step;
  }
  if (op == "Open") {
    const std::optional<std::string> bytes = FromBase64(Text(j, "bytes"));
    if (!bytes) {
      TStep step;
      step.Fail(FormatError("bad bytes"));
      return step;
    }
    return Open(*bytes, refused);  // the notice of values brought into range
  }
  if (op == "OpenShare") {
    // The fragment's file bytes go straight to the session. A fragment that gives no bytes answers
    // its own error; bytes that do not open answer a fixed message, with no notice of changed
    // values.
    Result<std::string> bytes = ShareLinkFileBytes(Text(j, "fragment"));
    TStep step;
    if (!bytes) {
      step.Fail(bytes.error());
      return step;
    }
    Result<editor::TOpened> opened = s.Open(*bytes, portrait_);
    if (!opened) {
      step.Fail(FormatError("共有リンクが壊れています。リンクを最後までコピーしたか確かめてください。"));
      return step;
    }
    undo_.clear();
    redo_.clear();
    MarkSaved();
    return opened->step;
  }
  if (op == "RestoredUnsaved") {
    // Changes brought back from the recovery store count as unsaved.
    restoredUnsaved_ = true;
    logged = false;
    return {};
  }
  // The field must be 0 to 9, the range cast to TextField. A field outside it, or text code page
  // 932 cannot hold, is refused and not logged.
  if (op == "SetText") {
    const int field = Int(j, "field");
    const auto sj = sjis::FromUtf8(Text(j, "text"));
    if (!sj || field < 0 || field > 9) {
      refused = "text";
      logged = false;
      return {};
    }
    return s.SetText(static_cast<editor::TextField>(field), *sj);
  }
  if (op == "SetMemo") {
    const auto lines = MemoLines(Text(j, "text"));
    if (!lines) {
      refused = "text";
      logged = false;
      return {};
    }
    // Field 1 is the trait notes; any other value, a missing one included, is the background.
    return s.SetMemo(Int(j, "field") == 1 ? editor::Memo::TraitNotes : editor::Memo::Background, *lines);
  }
  if (op == "SetHeight") return s.SetHeight(Int(j, "pos"));
  if (op == "SetWeightFromBox") return s.SetWeightFromBox(Int(j, "pos"));
  if (op == "StepWeight") return s.StepWeight(Int(j, "pos"));
  if (op == "StepAttribute") return s.StepAttribute(Int(j, "i"), Int(j, "pos"), Int(j, "delta"));
  if (op == "ResyncAttribute") return s.ResyncAttribute(Int(j, "i"), Int(j, "pos"));
  if (op == "SetStyle") return s.SetStyle(Int(j, "i"), Flag(j, "on"));
  if (op == "SetMartialArtKind") return s.SetMartialArtKind(Int(j, "v"));
  if (op == "SetPrestige") return s.SetPrestige(Int(j, "pos"));
  if (op == "SetPromotionSize") return s.SetPromotionSize(Int(j, "v"));
  if (op == "AddTrait") {
    const int item = Int(j, "item", -1);
    // item indexes the trait selection list that Lists() gives, and is checked against its count;
    // out of range does nothing.
    if (item < 0 || item >= TraitList().Count()) return {};
    return s.AddTrait(TraitList()[item]);
  }
  if (op == "SetTraitLevel") return s.SetTraitLevel(Int(j, "i", -1), Int(j, "pos"));
  if (op == "RemoveTrait") return s.RemoveTrait(Int(j, "i", -1));
  if (op == "StepWrestlingSkill") return s.StepWrestlingSkill(Int(j, "i"), Int(j, "pos"), Flag(j, "up"));
  if (op == "AddSkill") {
    const int item = Int(j, "item", -1);
    if (item < 0 || item >= SkillList().Count()) return {};
    return s.AddSkill(SkillList()[item]);
  }
  if (op == "RemoveSkill") return s.RemoveSkill(Int(j, "row", -1));
  if (op == "StepSkill") return s.StepSkill(Int(j, "row", -1), Int(j, "pos"), Flag(j, "up"));
  if (op == "LearnTechnique") {
    const int c = Int(j, "c", -1);
    if (c < 0 || c >= rules::kTechniqueCategoryCount) return {};
    TStringList choices;
    // The choices are rebuilt for the record as it is now, the same way techniqueChoices lists
    // them; item is an index into that list.
    if (const Status st = TechniqueChoices(record_, catalogs_.Techniques, c, choices); !st) {
      TStep step;
      step.Fail(st.error());
      return step;
    }
    const int item = Int(j, "item", -1);
    if (item < 0 || item >= choices.Count()) return {};
    return s.LearnTechnique(c, choices[item]);
  }
  if (op == "RemoveTechnique") {
    const int c = Int(j, "c", -1), n = Int(j, "entry", -1);
    if (c < 0 || c >= rules::kTechniqueCategoryCount || n < 0 || n >= record_.Techniques[c].Count()) return {};
    const bool confirmed = Flag(j, "confirmed");
    // Without confirmed, a removal that would take other techniques with it answers their names in
    // confirm and changes nothing. A repeat with confirmed true removes them.
    if (!confirmed && s.NeedsConfirmation(c, n)) {
      for (const std::string& name : TechniquesRemovedWith(record_, record_.Techniques[c][kTechName][n]))
        confirm.push_back(U8(name));
      logged = false;
      return {};
    }
    return s.RemoveTechnique(c, n, confirmed);
  }
  if (op == "SetLevelAdjustment") return s.SetLevelAdjustment(Int(j, "c", -1), Int(j, "entry", -1), Int(j, "pos"));
  if (op == "SetPowerAdjustment") return s.SetPowerAdjustment(Int(j, "c", -1), Int(j, "entry", -1), Int(j, "pos"));
  if (op == "Portrait") {
    // Rows of RGB, 193 x 217, as the file stores them.
    const std::optional<std::string> rgb = FromBase64(Text(j, "rgb"));
    TStep step;
    // Bad base64, or a size other than exactly kPortraitBytes, leaves the portrait as it was and
    // answers an empty step.
    if (!rgb || rgb->size() != static_cast<std::size_t>(kPortraitBytes)) return step;
    for (int y = 0; y < TPortraitRaster::kHeight; ++y)
      portrait_.WriteRow(y, reinterpret_cast<const uint8_t*>(rgb->data()) + y * TPortraitRaster::kRowBytes);
    // The step shows only the portrait part. Step still sees the change through its portrait
    // comparison and makes it an undo point.
    step.Show(editor::Part::Portrait);
    return step;
  }
  // Unknown op: nothing runs and nothing is logged.
  logged = false;
  return {};
}

// Shared by the Open step and OpenBytes. On success the history and typing step are cleared and
// the opened state is marked saved. notice gets the report's changed-values message, and warning
// gets the skipped-lines one when a pointer is given.
editor::TStep TWebEditor::Open(const std::string& bytes, std::string& notice, std::string* warning) {
  Result<editor::TOpened> opened = session_->Open(bytes, portrait_);
  if (!opened) {
    editor::TStep step;
    step.Fail(opened.error());
    return step;
  }
  undo_.clear();
  redo_.clear();
  typingIn_.clear();
  MarkSaved();
  notice = opened->report.ChangedMessage();
  if (warning) *warning = opened->report.WarningMessage();
  return opened->step;
}

std::string TWebEditor::OpenBytes(const std::string& bytes) {
  std::string notice, warning;
  const editor::TStep step = Open(bytes, notice, &warning);
  // Kept even when opening failed, so a replayed log repeats that open as well. The log entry
  // holds only the index, which Log() expands.
  openedFiles_.push_back(bytes);
  log_.push_back(json{{"op", "Open"}, {"file", openedFiles_.size() - 1}}.dump());
  json out = json::parse(Describe(step));
  // The window's two messages after opening: values changed, then lines skipped.
  if (!notice.empty()) out["refused"] = notice;
  if (!warning.empty()) out["warning"] = warning;
  return out.dump();
}

// Each update becomes its part name, argument and values, in the order the step gave them; each
// error becomes its text.
std::string TWebEditor::Describe(const editor::TStep& step) const {
  json updates = json::array(), errors = json::array();
  for (const editor::TUpdate& u : step.updates)
    updates.push_back({{"part", editor::PartName(u.part)}, {"arg", u.arg}, {"values", u.values}});
  for (const TError& e : step.errors) errors.push_back(e.text);
  return json{{"updates", updates}, {"errors", errors}}.dump();
}

// Answers a read-only question named by q; malformed input or an unknown q gives the text null.
std::string TWebEditor::Query(const std::string& text) const {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "null";
  const std::string q = Text(j, "q");
  if (q == "traitAdjuster") {
    const int i = Int(j, "i", -1);
    // An index outside the record's traits answers disabled, with no range.
    if (i < 0 || i >= record_.GeneralTraits.Count()) return json{{"enabled", false}}.dump();
    const TTraitAdjuster a = TraitLevelRange(record_, catalogs_.Traits, i);
    return json{{"enabled", a.enabled}, {"min", a.min}, {"max", a.max}, {"position", a.position}, {"unit", U8(a.unit)}}
        .dump();
  }
  if (q == "techniqueChoices") {
    const int c = Int(j, "c", -1);
    TStringList choices;
    json names = json::array();
    // An out-of-range category gives an empty list; when listing fails, the empty list comes with
    // the error text.
    if (c < 0 || c >= rules::kTechniqueCategoryCount) return json{{"choices", names}}.dump();
    if (const Status st = TechniqueChoices(record_, catalogs_.Techniques, c, choices); !st)
      return json{{"choices", names}, {"error", st.error().text}}.dump();
    // tips and learned run parallel to choices, one entry per name.
    json tips = json::array(), learned = json::array();
    for (const std::string& name : choices) {
      names.push_back(U8(name));
      tips.push_back(TechniqueChoiceTip(record_, catalogs_.Techniques, Effects(), c, name));
      learned.push_back(IsTechniqueLearned(record_, name));
    }
    return json{{"choices", names}, {"tips", tips}, {"learned", learned}}.dump();
  }
  if (q == "traitTip") {
    const int i = Int(j, "item", -1);
    // An out-of-range item answers an empty JSON string, not null.
    return json(i >= 0 && i < TraitList().Count() ? TraitChoiceTip(catalogs_.Traits, Effects(), TraitList()[i]) : "").dump();
  }
  if (q == "skillTip") {
    const int i = Int(j, "item", -1);
    return json(i >= 0 && i < SkillList().Count() ? SkillChoiceTip(record_, catalogs_.Skills, Effects(), SkillList()[i])
                                                 : "")
        .dump();
  }
  if (q == "wrestlingTip") {
    const int i = Int(j, "i", -1);
    return json(i >= 0 && i < rules::kWrestlingSkillCount ? DescribeWrestlingSkill(record_, i) : "").dump();
  }
  if (q == "styleTip") return json(DescribeStyle(Int(j, "i", -1))).dump();
  // The menu's check: the rules' messages alone (no advice, no budget), as
  // the window's 整合性ﾁｪｯｸ shows them one by one; none when the grand
  // total is no number.
  if (q == "menuCheck") {
    json menu = json::array();
    // The grand total is read from its text; if it is no number, the check is skipped and the
    // answer is an empty array.
    if (const auto grand = numtext::ParseFloat(ComputePanelTotals(record_).Grand))
      for (const std::string& m : CheckConsistency(record_, catalogs_.Techniques, *grand)) menu.push_back(m);
    return menu.dump();
  }
  if (q == "budgetText") return json(check::IsBudgetTyping(Text(j, "text"))).dump();
  if (q == "convertible") {
    // The same code page 932 conversion that SetText and SetMemo refuse on.
    return json(sjis::FromUtf8(Text(j, "text")).has_value()).dump();
  }
  return "null";
}

std::string TWebEditor::SaveBytes() const { return CharacterFileBytes(record_, portrait_); }

// The grand total is computed for the current record, the same way as the panel totals the view
// gives.
std::string TWebEditor::HtmlSheet() const {
  return HtmlSheetBytes({record_, catalogs_.Techniques, record_.Background, record_.TraitNotes,
                         ComputePanelTotals(record_).Grand});
}

std::string TWebEditor::HtmlSheetText() const { return U8(HtmlSheet()); }

std::string TWebEditor::CcfoliaJson() const { return CcfoliaPieceJson(record_, catalogs_.Techniques); }
std::string TWebEditor::TextStatblock() const { return ::TextStatblock(record_, catalogs_.Techniques); }
std::string TWebEditor::CharacterJson() const { return ::CharacterJson(record_, catalogs_.Techniques); }

std::string TWebEditor::UdonariumZip(std::string& error) const {
  Result<std::string> zip = UdonariumPieceZip(record_, catalogs_.Techniques, portrait_);
  if (!zip) {
    error = zip.error().text;
    return {};
  }
  return std::move(*zip);
}

// Expands the stored RGB rows to RGBA. The string starts as all 0xff, so each alpha stays 255
// while the three colour bytes are copied: row byte 3x+1 goes to output byte 4x+1.
std::string TWebEditor::PortraitRgba() const {
  constexpr int w = TPortraitRaster::kWidth, h = TPortraitRaster::kHeight;
  std::string out(static_cast<std::size_t>(w) * h * 4, '\xff');
  uint8_t row[TPortraitRaster::kRowBytes];
  for (int y = 0; y < h; ++y) {
    portrait_.ReadRow(y, row);
    char* to = out.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      to[4 * x] = static_cast<char>(row[3 * x]);
      to[4 * x + 1] = static_cast<char>(row[3 * x + 1]);
      to[4 * x + 2] = static_cast<char>(row[3 * x + 2]);
    }
  }
  return out;
}

// Rebuilds each logged step. An Open entry carrying a file index becomes an Open step with its
// bytes in base64, the form Step's Open takes, so the whole log replays through Step.
std::string TWebEditor::Log() const {
  json a = json::array();
  for (const std::string& s : log_) {
    json step = json::parse(s);
    // A file opened by OpenBytes is kept as it is and written out here.
    if (step.value("op", "") == "Open" && step.contains("file"))
      step = {{"op", "Open"}, {"bytes", ToBase64(openedFiles_.at(step["file"].get<std::size_t>()))}};
    a.push_back(step);
  }
  return a.dump();
}
bool TWebEditor::Unsaved() const {
  // The record's equality leaves out where its portrait lives; the pixels
  // are compared on their own.
  return restoredUnsaved_ || !(saved_.record == record_ && saved_.portrait == portrait_);
}

// The current record and portrait become the saved state, and the restored flag is cleared, so
// Unsaved() stays false until something changes.
void TWebEditor::MarkSaved() {
  saved_ = {record_, portrait_};
  restoredUnsaved_ = false;
}

}  // namespace web
