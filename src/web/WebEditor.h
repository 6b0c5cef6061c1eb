// The browser page's editor: the record, its portrait, the catalogs and the
// editor session, driven by one call per user step. Every call takes and
// gives plain JSON text (UTF-8), so the page computes nothing the core
// computes: it sends the step's inputs, gets back the parts to show again
// (editor/Step.h) and the values to show them with.
//
// Plain C++: the WebAssembly bindings (Bindings.cpp) wrap it, and a native
// test drives the same calls, so a step log recorded by the page replays
// here into the same file bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/Catalog.h"
#include "catalog/Effects.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"
#include "model/StringList.h"
#include "model/TWrestler.h"
#include "record/Totals.h"

namespace web {

class TWebEditor {
 public:
  TWebEditor();

  // The three catalogs from their files' bytes (tokucho, ginou, waza). The
  // answer: {"ok":bool,"error":text,"notice":text}.
  std::string LoadCatalogs(std::string traits, std::string skills, std::string techniques);

  // The effects file (kouka.txt) from its bytes: the "効果:" lines of the
  // choices' tips. Bytes it cannot take leave no effects, as in the window.
  // Read when a tip first needs them: the page gives them at start-up,
  // when nothing it shows needs them yet.
  void LoadEffects(std::string bytes);

  // The budget box's text (kept by the page, as the window keeps it in its
  // settings, never in the character): the live check counts going over it
  // and the view gives the remainder.
  void SetBudget(const std::string& text);

  // The two selection lists: {"traits":[..], "disadvantages":[bool per trait],
  // "skills":[{"text":..,"heading":bool}]}.
  std::string Lists() const;

  // One user step: {"op":NAME, ...inputs}. Gives the step:
  // {"updates":[{"part":NAME,"arg":n,"values":[a,b,c]}], "errors":[text],
  //  "refused":text (a typed text code page 932 cannot hold), "confirm":[names] ...}
  // Every call that reached an operation is appended to the log.
  std::string Step(const std::string& json);

  // Open with the file's bytes as they are (Step's "Open" takes them in
  // base64); logged as that step.
  std::string OpenBytes(const std::string& bytes);

  // What the sheet shows now (UTF-8 texts): see View() in WebEditor.cpp.
  // `sections` names the parts of it wanted, comma-separated (personal,
  // notes, attributes, defences, mandatory, traits, quirks, wrestling,
  // skills, techniques, totals, check, status, and techniques:N for the
  // rows of technique category N alone); empty gives them all. A step
  // that changed a few parts of the sheet asks for theirs alone: with a
  // large character the texts and lists left out are most of a view.
  std::string View(const std::string& sections = std::string()) const;

  // Queries that change nothing.
  std::string Query(const std::string& json) const;

  // The file and the exports, as bytes.
  std::string SaveBytes() const;  // the character file, as the desktop writes it
  std::string HtmlSheet() const;      // Shift-JIS HTML, as the desktop exports it
  std::string HtmlSheetText() const;  // the same sheet in UTF-8, to be shown in the page
  std::string CcfoliaJson() const;
  std::string TextStatblock() const;
  std::string CharacterJson() const;
  std::string UdonariumZip(std::string& error) const;
  // The portrait as 193 x 217 RGBA for a canvas.
  std::string PortraitRgba() const;

  // The steps taken since the log was last cleared, as a JSON array of the
  // calls given to Step (the equivalence test replays them natively).
  std::string Log() const;
  void ClearLog() {
    log_.clear();
    openedFiles_.clear();
  }

  // True while the character differs from what was last made new, opened or
  // saved (the title's "*").
  bool Unsaved() const;
  void MarkSaved();

  TWrestler& Record() { return record_; }
  const TPortraitBuffer& Portrait() const { return portrait_; }

 private:
  struct State {
    TWrestler record;
    TPortraitBuffer portrait;
  };
  editor::TStep Open(const std::string& bytes, std::string& notice, std::string* warning = nullptr);
  editor::TStep Run(const std::string& op, const struct Args& a, std::string& refused,
                    std::vector<std::string>& confirm, bool& logged);
  std::string Describe(const editor::TStep& step) const;
  // The larger sections of View().
  void ViewTraits(nlohmann::json& v) const;
  void ViewSkills(nlohmann::json& v) const;
  void ViewTechniques(nlohmann::json& v) const;
  nlohmann::json TechniqueRows(int category) const;
  void ViewCheck(nlohmann::json& v, const TPanelTotals& totals) const;
  // The effects, read from their bytes on first use.
  const TEffects& Effects() const;
  // The two selection lists of the catalogs, built on first use (the page
  // draws them after it is ready for input).
  const TStringList& TraitList() const;
  const TStringList& SkillList() const;

  TCatalogs catalogs_;
  std::string effectsBytes_;
  mutable std::optional<TEffects> effects_;
  std::optional<double> budget_;
  mutable std::optional<TStringList> traitList_, skillList_;
  TWrestler record_;
  TPortraitBuffer portrait_;
  std::unique_ptr<editor::TSession> session_;
  // Undo and redo: states before each step that changed the character.
  std::deque<State> undo_, redo_;
  std::string typingIn_;  // the text box whose typing is one open step
  State saved_;
  bool restoredUnsaved_ = false;
  std::vector<std::string> log_;
  std::vector<std::string> openedFiles_;  // the bytes of each Open in the log
  // The background and the trait notes in UTF-8, made again only when the
  // lines changed: with hundreds of lines they are most of a view's text.
  struct TLinesText {
    TStringList lines;
    std::string text;
  };
  const std::string& LinesText(const TStringList& lines, TLinesText& cache) const;
  mutable TLinesText backgroundText_, notesText_;
};

}  // namespace web
