// The WebAssembly face of the page's editor (WebEditor.h): embind classes
// whose calls take and give JSON text, and bytes as Uint8Array.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "io/ShareLink.h"
#include "web/WebEditor.h"

using emscripten::val;

namespace {

// A view of `s` in the module's memory; the page copies it at once (slice),
// before the next call replaces it. (val::new_ would need eval, which the
// page's Content-Security-Policy forbids.)
std::string held;
// held is the one buffer for every call that returns bytes (SaveBytes, HtmlSheet, Udonarium,
// Portrait), so only the most recent result is valid. The string is moved into it, not copied.
val Bytes(std::string s) {
  held = std::move(s);
  return val(emscripten::typed_memory_view(held.size(), reinterpret_cast<const uint8_t*>(held.data())));
}

// Copies a JavaScript array-like into a new string. It makes a Uint8Array view over the string's
// own storage, sized from the array's length property, and the view's set() copies the elements
// in.
std::string FromArray(const val& array) {
  const std::size_t n = array["length"].as<std::size_t>();
  std::string out(n, '\0');
  val view(emscripten::typed_memory_view(n, reinterpret_cast<uint8_t*>(out.data())));
  view.call<void>("set", array);
  return out;
}

// Each method forwards to TWebEditor. Uint8Array arguments are turned into strings with FromArray,
// and byte results are returned as views made with Bytes.
class Editor {
 public:
  std::string LoadCatalogs(val traits, val skills, val techniques) {
    return e_.LoadCatalogs(FromArray(traits), FromArray(skills), FromArray(techniques));
  }
  void LoadEffects(val bytes) { e_.LoadEffects(FromArray(bytes)); }
  void SetBudget(const std::string& text) { e_.SetBudget(text); }
  std::string Lists() const { return e_.Lists(); }
  std::string Step(const std::string& json) { return e_.Step(json); }
  std::string Open(val bytes) { return e_.OpenBytes(FromArray(bytes)); }
  std::string View() const { return e_.View(); }
  std::string ViewOf(const std::string& sections) const { return e_.View(sections); }
  std::string Query(const std::string& json) const { return e_.Query(json); }
  val SaveBytes() const { return Bytes(e_.SaveBytes()); }
  val HtmlSheet() const { return Bytes(e_.HtmlSheet()); }
  std::string HtmlSheetText() const { return e_.HtmlSheetText(); }
  std::string Ccfolia() const { return e_.CcfoliaJson(); }
  std::string Text() const { return e_.TextStatblock(); }
  std::string Json() const { return e_.CharacterJson(); }
  // The answer's type tells the page the outcome: a string carrying the error when the zip could
  // not be made, a byte view otherwise.
  val Udonarium() const {
    std::string error;
    std::string zip = e_.UdonariumZip(error);
    if (!error.empty()) return val(error);
    return Bytes(zip);
  }
  val Portrait() const { return Bytes(e_.PortraitRgba()); }
  std::string Log() const { return e_.Log(); }
  void ClearLog() { e_.ClearLog(); }
  void MarkSaved() { e_.MarkSaved(); }
  bool Unsaved() const { return e_.Unsaved(); }
  std::string ShareFragment() const { return ShareLinkFragment(e_.Record(), e_.Portrait()); }

 private:
  // Mutable so const wrappers can call TWebEditor members that are not const, such as Record() in
  // ShareFragment.
  mutable web::TWebEditor e_;
};

}  // namespace

// Registers the wrapper under the JavaScript name Editor, with a default constructor. Each
// camel-case method name maps to the wrapper method it names.
EMSCRIPTEN_BINDINGS(montegura) {
  emscripten::class_<Editor>("Editor")
      .constructor<>()
      .function("loadCatalogs", &Editor::LoadCatalogs)
      .function("loadEffects", &Editor::LoadEffects)
      .function("setBudget", &Editor::SetBudget)
      .function("lists", &Editor::Lists)
      .function("step", &Editor::Step)
      .function("open", &Editor::Open)
      .function("view", &Editor::View)
      .function("viewOf", &Editor::ViewOf)
      .function("query", &Editor::Query)
      .function("saveBytes", &Editor::SaveBytes)
      .function("htmlSheet", &Editor::HtmlSheet)
      .function("htmlSheetText", &Editor::HtmlSheetText)
      .function("ccfolia", &Editor::Ccfolia)
      .function("text", &Editor::Text)
      .function("json", &Editor::Json)
      .function("udonarium", &Editor::Udonarium)
      .function("portrait", &Editor::Portrait)
      .function("log", &Editor::Log)
      .function("clearLog", &Editor::ClearLog)
      .function("markSaved", &Editor::MarkSaved)
      .function("unsaved", &Editor::Unsaved)
      .function("shareFragment", &Editor::ShareFragment);
}
