// The page's editor reads the effects and builds the selection lists when a
// tip or a list first needs them (the page hands both over at start-up);
// whatever was loaded last is what they show.
#include "web/WebEditor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "model/Sjis.h"

namespace {

using nlohmann::json;

std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(MONTEGURA_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Sjis(const std::string& utf8) { return sjis::FromUtf8(utf8).value(); }

class WebEditorLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.LoadCatalogs(DataFile("tokucho.tdb"), DataFile("ginou.tdb"), DataFile("waza.tdb"));
  }
  int TraitItem(const std::string& name) {
    const json traits = json::parse(editor.Lists())["traits"];
    for (std::size_t i = 0; i < traits.size(); ++i)
      if (traits[i] == name) return static_cast<int>(i);
    return -1;
  }
  std::string TraitTip(int item) {
    return json::parse(editor.Query(json{{"q", "traitTip"}, {"item", item}}.dump())).get<std::string>();
  }
  web::TWebEditor editor;
};

TEST_F(WebEditorLoading, TipsShowTheEffectsLoadedLast) {
  const int item = TraitItem("反射神経");
  ASSERT_GE(item, 0);
  EXPECT_EQ(TraitTip(item).find("効果:"), std::string::npos) << "no effects loaded yet";

  editor.LoadEffects(Sjis("特 反射神経 最初の説明\r\n"));
  EXPECT_NE(TraitTip(item).find("効果: 最初の説明"), std::string::npos) << TraitTip(item);

  // Loaded again after a tip was shown: the new text, not the first.
  editor.LoadEffects(Sjis("特 反射神経 次の説明\r\n"));
  const std::string tip = TraitTip(item);
  EXPECT_NE(tip.find("効果: 次の説明"), std::string::npos) << tip;
  EXPECT_EQ(tip.find("最初の説明"), std::string::npos) << tip;
}

TEST_F(WebEditorLoading, ListsAndTheirStepsFollowTheCatalogsLoadedLast) {
  ASSERT_GE(TraitItem("反射神経"), 0);  // the list built from the shipped catalog

  editor.LoadCatalogs(Sjis("新しい特徴 A 5 * * 有利\r\n"), DataFile("ginou.tdb"), DataFile("waza.tdb"));
  EXPECT_EQ(json::parse(editor.Lists())["traits"], json::array({"新しい特徴"}));

  // A step naming a list item takes it from the new list.
  editor.Step(R"({"op":"AddTrait","item":0})");
  const json rows = json::parse(editor.View("traits"))["traits"]["rows"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "新しい特徴");
}

}  // namespace
