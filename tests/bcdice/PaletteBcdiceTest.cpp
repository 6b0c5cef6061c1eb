// The chat palette as BCDice's GURPS system reads it: every line of a new,
// the full and the maximal character is a command it takes, each success
// roll aims at the level the window shows under that name, and each
// damage roll is the damage the window shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "../core/PieceCharacters.h"

namespace fs = std::filesystem;

namespace {

// Runs eval.js over `lines`; the parsed {"id", "results"}.
nlohmann::json Evaluate(const fs::path& folder, const std::vector<piece::TPaletteLine>& lines) {
  const fs::path input = folder / "palette.txt";
  {
    std::ofstream out(input, std::ios::binary);
    for (std::size_t i = 0; i < lines.size(); ++i) out << (i ? "\n" : "") << lines[i].Text();
  }
  const std::string command = std::string("'") + MONTEGURA_NODE + "' '" + MONTEGURA_BCDICE_EVAL + "' '" +
                              MONTEGURA_BCDICE_DIR + "' '" + input.string() + "'";
  std::string output;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << command;
  }
  return nlohmann::json::parse(output, nullptr, false);
}

class PaletteBcdice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(MONTEGURA_NODE).find("NOTFOUND") != std::string::npos || !fs::exists(MONTEGURA_NODE))
      GTEST_SKIP() << "node is not installed: BCDice cannot read the palette here";
    if (!fs::exists(fs::path(MONTEGURA_BCDICE_DIR) / "node_modules/bcdice/package.json"))
      GTEST_SKIP() << "bcdice@" MONTEGURA_BCDICE_VERSION " is not installed in " MONTEGURA_BCDICE_DIR
                      " (npm missing; the bcdice_install test installs it)";
    folder = fs::temp_directory_path() / ("bcdice-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(PaletteBcdice, EveryLineIsACommandAtTheShownLevel) {
  const std::regex success(R"(^\(3D6<=(-?\d+)\) ＞ \d+\[\d,\d,\d\] ＞ \d+ ＞ .+)");
  const std::regex damage(R"(^\((\d+)D6([+-]\d+)\) ＞ .+)");
  const fs::path catalogs = folder / "catalogs";
  fs::create_directories(catalogs);
  for (const auto& c : piecetest::Characters(catalogs)) {
    SCOPED_TRACE(c->name);
    const auto lines = piece::ChatPalette(c->w, c->catalogs.Techniques);
    const nlohmann::json evaluated = Evaluate(folder, lines);
    ASSERT_TRUE(evaluated.is_object());
    EXPECT_EQ(evaluated["id"], "GURPS");
    const auto& results = evaluated["results"];
    ASSERT_EQ(results.size(), lines.size());
    auto levels = piecetest::ShownLevels(c->w, c->catalogs.Techniques);
    auto damages = piecetest::ShownDamage(c->w, c->catalogs.Techniques);
    int tables = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i].Text();
      ASSERT_TRUE(results[i].is_string()) << "refused: " << line;
      const std::string result = results[i];
      std::smatch m;
      if (std::regex_match(result, m, success)) {
        // Names can repeat (a general skill named as a wrestling skill):
        // each roll takes one shown level of its name out.
        const int target = std::stoi(m[1]);
        auto [first, last] = levels.equal_range(lines[i].label);
        while (first != last && first->second != target) ++first;
        ASSERT_NE(first, last) << line << " -> " << result << ": no such level shown";
        levels.erase(first);
      } else if (std::regex_match(result, m, damage)) {
        auto it = damages.find(lines[i].label);
        ASSERT_NE(it, damages.end()) << line;
        const int adds = std::stoi(m[2]);
        EXPECT_EQ(m[1].str() + "D" + (adds < 0 ? "" : "+") + std::to_string(adds), it->second) << line;
        damages.erase(it);
      } else {
        // The tables answer with their own name, which the label names.
        const std::string table = result.substr(0, result.find('('));
        EXPECT_EQ(lines[i].label, "【" + table + "】") << line << " -> " << result;
        ++tables;
      }
    }
    EXPECT_TRUE(levels.empty()) << levels.size() << " shown levels have no roll, e.g. " << levels.begin()->first;
    EXPECT_TRUE(damages.empty()) << damages.size() << " damages have no roll";
    EXPECT_EQ(tables, 4);
  }
}

}  // namespace
