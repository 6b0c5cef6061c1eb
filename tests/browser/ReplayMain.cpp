// Replays a step log recorded by the browser page (TWebEditor::Log) on the
// native core and writes the character file the steps give:
//   web_replay DATA_DIR LOG.json OUT.rsp
// The page's file and this one must be equal byte for byte.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "web/WebEditor.h"

namespace {
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: web_replay DATA_DIR LOG.json OUT.rsp\n";
    return 2;
  }
  const std::filesystem::path data = argv[1];
  web::TWebEditor editor;
  editor.LoadCatalogs(Slurp(data / "tokucho.tdb"), Slurp(data / "ginou.tdb"), Slurp(data / "waza.tdb"));
  const nlohmann::json log = nlohmann::json::parse(Slurp(argv[2]), nullptr, false);
  if (!log.is_array()) {
    std::cerr << "web_replay: the log is no JSON array\n";
    return 2;
  }
  for (const auto& step : log) editor.Step(step.dump());
  std::ofstream out(argv[3], std::ios::binary);
  out << editor.SaveBytes();
  return out ? 0 : 1;
}
