#include "io/CcfoliaPiece.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "io/TablePiece.h"
#include "model/RuleTables.h"

std::string CcfoliaPieceJson(const TWrestler& w, const TCatalog& techniques) {
  using nlohmann::json;
  json params = json::array();
  for (const piece::TPieceParam& p : piece::PieceParams(w)) params.push_back({{"label", p.label}, {"value", p.value}});
  // Hit points equal HT and fatigue points ST; a new piece starts unhurt.
  const int32_t hp = w.Attr[rules::HT], fp = w.Attr[rules::ST];
  json data = {
      {"name", piece::PieceName(w)},
      {"memo", piece::PlayMemo(w, techniques)},
      // Basic speed as the window shows it, two decimals.
      {"initiative", std::round(static_cast<double>(w.BasicSpeed) * 100.0) / 100.0},
      {"status", json::array({{{"label", "HP"}, {"value", hp}, {"max", hp}},
                              {{"label", "FP"}, {"value", fp}, {"max", fp}}})},
      {"params", params},
      {"commands", piece::ChatPaletteText(w, techniques)},
  };
  // Invalid bytes cannot reach here (the texts went through the lossy
  // decoder), but never let a dump throw out of an export.
  return json{{"kind", "character"}, {"data", data}}.dump(-1, ' ', false, json::error_handler_t::replace);
}
