// The printable character sheet: a small Shift-JIS HTML document.
#pragma once

#include <ostream>
#include <string>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

struct THtmlSheetInput {
  const TWrestler& wrestler;
  const TCatalog& techniques;
  // The background and trait-notes lines as shown.
  const TStringList& background;
  const TStringList& traitNotes;
  // The grand total text, e.g. "-10.0".
  std::string grandTotal;
};

// Record texts are HTML-escaped (& < > "); the literals are written as they
// are. A learned technique without a catalog row gets empty level and
// power cells.
std::string HtmlSheetBytes(const THtmlSheetInput& in);
void WriteHtmlSheet(std::ostream& out, const THtmlSheetInput& in);

// `bytes` with & < > " replaced by their character references.
std::string HtmlEscaped(std::string_view bytes);
