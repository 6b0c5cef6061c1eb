// The pieces for online tables: the chat palette's lines, the CCFOLIA
// clipboard JSON and the Udonarium zip, checked against their formats on a
// new, the full and the maximal character.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zip.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "OutsideSha256.h"
#include "PieceCharacters.h"
#include "io/CcfoliaPiece.h"
#include "io/CharacterJson.h"
#include "io/PortraitPng.h"
#include "io/UdonariumPiece.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each test gets its own scratch folder under the system temp directory, with a catalogs subfolder
// that is handed to piecetest::Characters. TearDown removes the folder along with the zips the
// Udonarium test writes there.
class TablePiece : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps separate test processes out of each other's folders.
    folder = fs::temp_directory_path() / ("pieces-" + std::to_string(::getpid()));
    fs::create_directories(folder / "catalogs");
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

// name -> bytes of every entry, in the zip's order; empty on a bad zip.
std::vector<std::pair<std::string, std::string>> Unzip(const std::string& bytes) {
  std::vector<std::pair<std::string, std::string>> entries;
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0, libzip does not take ownership of the caller's bytes.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a malformed archive fails here
  // instead of being read.
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!z) {
    // When the open fails, no archive owns the source, so it is freed here. The test is marked
    // failed, and an empty list comes back.
    if (source) zip_source_free(source);
    ADD_FAILURE() << zip_error_strerror(&error);
    return entries;
  }
  // Entries are read in index order, and the tests rely on that order to find the PNG first and
  // the XML second.
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    // A short read fails the test but the loop goes on, so every entry is still listed.
    EXPECT_EQ(zip_fread(f, data.data(), data.size()), static_cast<zip_int64_t>(st.size));
    zip_fclose(f);
    entries.emplace_back(st.name, data);
  }
  // Closing the archive also releases the source it took over on open.
  zip_close(z);
  return entries;
}

TEST(TablePieceText, RecordTextBecomesOneLineOfUtf8) {
  // Tab, CR, LF and the 0x7F byte each become one space, which is why the result ends in three
  // spaces. A lone lead byte becomes one U+FFFD.
  EXPECT_EQ(piece::OneLineUtf8(sjis::Literal("ドロップ\tキック\r\n") + "\x7F"), "ドロップ キック   ");
  EXPECT_EQ(piece::OneLineUtf8("\x81"), "\xEF\xBF\xBD");  // a lead byte alone
  TWrestler w;
  w.Reset();
  // PieceName falls back to a default for a reset character and to the real name while the ring
  // name is only blanks. Once the ring name has visible text, that name wins.
  EXPECT_EQ(piece::PieceName(w), "レスラー");
  w.RealName = sjis::Literal("山田");
  EXPECT_EQ(piece::PieceName(w), "山田");
  w.RingName = "  ";
  EXPECT_EQ(piece::PieceName(w), "山田");
  w.RingName = sjis::Literal("ザ・グレート");
  EXPECT_EQ(piece::PieceName(w), "ザ・グレート");
  // Known SHA-256 vectors check the hash helper before the zip test uses it to name images.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// The whole palette of the full character, as a player reads it.
TEST_F(TablePiece, PaletteOfTheFullCharacter) {
  const auto full = piecetest::FromFile("full.rsp");
  // The order is: four attributes, dodge, parry, basic damage, learned skills, then each
  // technique's roll followed by its damage, then four fixed table commands. Chop's level of -1
  // still gets a roll line.
  EXPECT_EQ(piece::ChatPaletteText(full->w, full->catalogs.Techniques),
            "3D6<=14 【体力(ST)】\n3D6<=12 【敏捷(DX)】\n3D6<=9 【知力(IQ)】\n3D6<=13 【生命(HT)】\n"
            "3D6<=8 【よけ】\n3D6<=10 【受け】\n1D+0 【基本致傷力】\n"
            "3D6<=14 【プロレス投げ技】\n3D6<=12 【プロレス受身】\n3D6<=10 【格闘】\n"
            "3D6<=6 【ランニング】\n3D6<=10 【柔道】\n"
            "3D6<=-1 【チョップ】\n1D+0 【チョップ】威力\n3D6<=13 【ボディスラム】\n1D+4 【ボディスラム】威力\n"
            "CRT 【クリティカル表】\nHCRT 【頭部打撃クリティカル表】\nFMB 【ファンブル表】\nHIT 【命中部位表】");
  // A skill stepped back to level 0 is not learned and gets no roll.
  full->w.GeneralSkills[1][0] = "0";
  // Once the level text is "0", no line names ランニング, so such a skill is dropped rather than rolled
  // against 0.
  EXPECT_EQ(piece::ChatPaletteText(full->w, full->catalogs.Techniques).find("ランニング"), std::string::npos);
}

TEST_F(TablePiece, CcfoliaPieceHasTheClipboardShape) {
  // The keys of CCFOLIA's Character type.
  const std::set<std::string> known = {"name",  "memo",   "initiative", "externalUrl", "status",    "params",
                                       "iconUrl", "faces", "x",          "y",           "angle",     "width",
                                       "height", "active", "secret",    "invisible",   "hideStatus", "color",
                                       "commands", "owner"};
  for (const auto& c : piecetest::Characters(folder / "catalogs")) {
    SCOPED_TRACE(c->name);
    const json j = json::parse(CcfoliaPieceJson(c->w, c->catalogs.Techniques));
    // The clipboard object has exactly two keys: kind and data.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j["kind"], "character");
    const json& d = j["data"];
    ASSERT_TRUE(d.is_object());
    for (const auto& [key, value] : d.items()) EXPECT_TRUE(known.count(key)) << key;
    EXPECT_EQ(d["name"], piece::PieceName(c->w));
    EXPECT_TRUE(d["memo"].is_string());
    ASSERT_TRUE(d["initiative"].is_number());
    // Initiative is the basic speed as a number, and it must match the record's float to within
    // 0.005.
    EXPECT_NEAR(d["initiative"].get<double>(), c->w.BasicSpeed, 0.005);
    ASSERT_EQ(d["status"].size(), 2u);
    // HP comes from Attr[3] and FP from Attr[0], each with value equal to max, so the piece starts
    // full.
    const int hp = c->w.Attr[3], fp = c->w.Attr[0];
    EXPECT_EQ(d["status"][0], (json{{"label", "HP"}, {"value", hp}, {"max", hp}}));
    EXPECT_EQ(d["status"][1], (json{{"label", "FP"}, {"value", fp}, {"max", fp}}));
    EXPECT_TRUE(d["status"][0]["value"].is_number_integer());
    std::vector<std::string> labels;
    for (const json& p : d["params"]) {
      // Every param value is text, including numbers: the first one, ST, is the decimal text of
      // Attr[0].
      EXPECT_TRUE(p["value"].is_string()) << p;
      labels.push_back(p["label"]);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"ST", "DX", "IQ", "HT", "基本移動力", "移動力", "よけ", "受け",
                                                "防護点(基本)", "防護点(通常)", "防護点(関節)", "基本致傷力"}));
    EXPECT_EQ(d["params"][0]["value"], std::to_string(c->w.Attr[0]));
    // The commands field is exactly the chat palette text, so both exports come from one source.
    EXPECT_EQ(d["commands"], piece::ChatPaletteText(c->w, c->catalogs.Techniques));
  }
  const auto full = piecetest::FromFile("full.rsp");
  // The memo: the profile first, then what play needs (traits, skills, techniques).
  const std::string memo = json::parse(CcfoliaPieceJson(full->w, full->catalogs.Techniques))["data"]["memo"];
  // The profile opens the memo in this order. ﾌﾟﾛﾚｽ&<団体> shows that half-width kana, '&' and angle
  // brackets pass through as typed.
  EXPECT_EQ(memo.rfind("～炎の男～\n本名：山田 太郎\n所属団体：ﾌﾟﾛﾚｽ&<団体>\n身長／体重：185cm／102kg\nスタイル：投げ技、格闘技（空手）\n", 0),
            0u)
      << memo;
  EXPECT_EQ(memo, piece::PlayMemo(full->w, full->catalogs.Techniques));
}

// The portrait PNG decodes to the portrait's own pixels.
void ExpectPortrait(const std::string& png, const TPortraitRaster& portrait) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  ASSERT_EQ(image.width, static_cast<png_uint_32>(TPortraitRaster::kWidth));
  ASSERT_EQ(image.height, static_cast<png_uint_32>(TPortraitRaster::kHeight));
  // Asking libpng's simplified API for PNG_FORMAT_RGB converts whatever colour type the encoder
  // chose into three bytes per pixel, so the check does not depend on how the PNG was written.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  int wrong = 0;
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x) {
      // The offset is row-major: pixel (1, 2) starts at (2 * kWidth + 1) * 3.
      const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * TPortraitRaster::kWidth + x) * 3];
      // Mismatches are counted instead of each being asserted, so a wrong image yields one failure
      // rather than thousands.
      wrong += !(TPortraitRaster::Rgb{p[0], p[1], p[2]} == portrait.Pixel(x, y));
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(TablePiece, UdonariumZipHoldsThePortraitAndTheCharacter) {
  for (const auto& c : piecetest::Characters(folder / "catalogs")) {
    SCOPED_TRACE(c->name);
    const Result<std::string> zip = UdonariumPieceZip(c->w, c->catalogs.Techniques, c->portrait);
    ASSERT_TRUE(zip) << zip.error().text;
    const auto entries = Unzip(*zip);
    // Exactly two entries: the portrait PNG, then character.xml.
    ASSERT_EQ(entries.size(), 2u);
    const auto& [pngName, png] = entries[0];
    const std::string hash = outside::Sha256Hex(png);
    // The image is named by the SHA-256 hex of its own bytes. The XML's imageIdentifier must give
    // the same hash, which links the two entries.
    EXPECT_EQ(pngName, hash + ".png");
    ExpectPortrait(png, c->portrait);
    EXPECT_EQ(entries[1].first, "character.xml");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(entries[1].second.data(), entries[1].second.size())) << entries[1].second;
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "character");
    EXPECT_STREQ(root.attribute("location.name").value(), "table");
    // An unmatched pugixml lookup gives an empty node, and reading from one gives empty text or 0,
    // so a missing node shows up as a wrong value.
    const pugi::xml_node character = root.find_child_by_attribute("data", "name", "character");
    const pugi::xml_node image = character.find_child_by_attribute("data", "name", "image");
    EXPECT_EQ(image.find_child_by_attribute("data", "name", "imageIdentifier").attribute("type").as_string(),
              std::string("image"));
    EXPECT_EQ(image.find_child_by_attribute("data", "name", "imageIdentifier").text().as_string(), hash);
    const pugi::xml_node common = character.find_child_by_attribute("data", "name", "common");
    EXPECT_EQ(common.find_child_by_attribute("data", "name", "name").text().as_string(), piece::PieceName(c->w));
    EXPECT_STREQ(common.find_child_by_attribute("data", "name", "size").text().as_string(), "1");
    const pugi::xml_node detail = character.find_child_by_attribute("data", "name", "detail");
    // HP is searched anywhere under detail by its name, and both its currentValue attribute and
    // its text must equal Attr[3].
    const pugi::xml_node hp = detail.find_node([](pugi::xml_node n) { return std::string(n.attribute("name").value()) == "HP"; });
    EXPECT_STREQ(hp.attribute("type").value(), "numberResource");
    EXPECT_EQ(hp.attribute("currentValue").as_int(), c->w.Attr[3]);
    EXPECT_EQ(hp.text().as_int(), c->w.Attr[3]);
    const pugi::xml_node note = detail.find_node([](pugi::xml_node n) { return std::string(n.attribute("type").value()) == "note"; });
    // The note holds only the profile memo, without the play sections that CCFOLIA's memo adds.
    EXPECT_EQ(note.text().as_string(), piece::ProfileMemo(c->w));
    const pugi::xml_node palette = root.child("chat-palette");
    EXPECT_STREQ(palette.attribute("dicebot").value(), "GURPS");
    EXPECT_EQ(palette.text().as_string(), piece::ChatPaletteText(c->w, c->catalogs.Techniques));

    // A real unzip reads it and its checksums hold.
    const fs::path file = folder / (c->name + ".zip");
    // The zip goes into the fixture folder, and the quotes keep the path as one argument to unzip.
    std::ofstream(file, std::ios::binary) << *zip;
    // unzip -t tests each entry's CRC without extracting anything, and -qq silences it, so only
    // the exit status counts. An unzip program must be on the PATH.
    EXPECT_EQ(std::system(("unzip -tqq '" + file.string() + "' > /dev/null").c_str()), 0);
  }
}

TEST_F(TablePiece, SamePixelsSameImageName) {
  TPortraitBuffer a, b;
  // Two default buffers must encode to identical bytes, so equal pixels always give the same image
  // name.
  const auto first = PortraitPngBytes(a), second = PortraitPngBytes(b);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
  // Changing a single pixel must change the hash, so the name follows the content.
  b.SetPixel(192, 216, {0, 0, 0});
  EXPECT_NE(Sha256Hex(*first), Sha256Hex(*PortraitPngBytes(b)));
}

}  // namespace

namespace {

// Every trait, quirk, learned skill and technique of the record is an
// entry of the play sections, with the level, damage and location the
// window shows; the CCFOLIA-ready memo and the Udonarium tabs carry them.
TEST_F(TablePiece, PlaySectionsCarryTheRecord) {
  const auto full = piecetest::FromFile("full.rsp");
  const TWrestler& w = full->w;
  const auto sections = piece::PlaySections(w, full->catalogs.Techniques);
  // A std::map keeps only one section per title, so the size check below proves the titles are
  // unique.
  std::map<std::string, std::vector<piece::TPieceParam>> by;
  for (const auto& s : sections) by[s.title] = s.entries;
  ASSERT_EQ(by.size(), sections.size());  // one section per title

  ASSERT_EQ(by["特徴"].size(), static_cast<std::size_t>(w.GeneralTraits.Count()));
  for (int i = 0; i < w.GeneralTraits.Count(); ++i) {
    // Each label is the text at [0][i] of the traits table. The value must contain the text at
    // [2][i] followed by "CP".
    EXPECT_EQ(by["特徴"][i].label, sjis::ToUtf8Lossy(w.GeneralTraits[0][i]));
    EXPECT_NE(by["特徴"][i].value.find(sjis::ToUtf8Lossy(w.GeneralTraits[2][i]) + "CP"), std::string::npos);
  }
  std::size_t quirks = 0;
  // Blank quirk slots are not listed.
  for (const std::string& q : w.Quirks) quirks += !q.empty();
  EXPECT_EQ(by["癖"].size(), quirks);

  // The skills as the palette rolls them: the same names at the same levels.
  std::vector<std::string> skills;
  // Each skill entry is rebuilt as palette text, so it compares directly with the palette's lines.
  for (const auto& e : by["技能"]) skills.push_back("3D6<=" + e.value + " 【" + e.label + "】");
  std::vector<std::string> palette;
  for (const auto& line : piece::ChatPalette(w, full->catalogs.Techniques))
    if (line.command.rfind("3D6<=", 0) == 0) palette.push_back(line.Text());
  // The palette's skill rolls follow the attributes and defences (6 lines).
  ASSERT_GE(palette.size(), 6 + skills.size());
  // Only the slice right after the first six lines is compared, which leaves out the technique
  // rolls that also start with "3D6<=".
  EXPECT_EQ(std::vector<std::string>(palette.begin() + 6, palette.begin() + 6 + static_cast<long>(skills.size())),
            skills);

  // Each technique value begins with category, level and damage, and includes a location after "
  // 部位".
  ASSERT_EQ(by["技"].size(), 2u);
  EXPECT_EQ(by["技"][0].label, "チョップ");
  EXPECT_EQ(by["技"][0].value.rfind("打撃技 -1LV 威力1D+0", 0), 0u) << by["技"][0].value;
  EXPECT_EQ(by["技"][1].label, "ボディスラム");
  EXPECT_EQ(by["技"][1].value.rfind("投げ技 13LV 威力1D+4", 0), 0u) << by["技"][1].value;
  for (const auto& e : by["技"]) EXPECT_NE(e.value.find(" 部位"), std::string::npos) << e.value;

  // The memo: the profile, then each section under its title.
  const std::string memo = piece::PlayMemo(w, full->catalogs.Techniques);
  // The memo starts with the profile memo, followed directly by the first section title.
  EXPECT_EQ(memo.rfind(piece::ProfileMemo(w) + "\n【特徴】\n", 0), 0u) << memo;
  EXPECT_NE(memo.find("\n【技】\nチョップ 打撃技 -1LV 威力1D+0"), std::string::npos) << memo;

  // Udonarium: a tab per section under the piece's detail, an entry each.
  const std::string xml = UdonariumCharacterXml(w, full->catalogs.Techniques, "x");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const pugi::xml_node detail = doc.document_element()
                                    .find_child_by_attribute("data", "name", "character")
                                    .find_child_by_attribute("data", "name", "detail");
  // Each section needs a tab of the same title. Its data children must carry the same labels and
  // values in the same order, with none extra or missing.
  for (const auto& s : sections) {
    const pugi::xml_node tab = detail.find_child_by_attribute("data", "name", s.title.c_str());
    ASSERT_TRUE(tab) << s.title;
    std::size_t n = 0;
    for (pugi::xml_node entry : tab.children("data")) {
      ASSERT_LT(n, s.entries.size());
      EXPECT_EQ(entry.attribute("name").as_string(), s.entries[n].label);
      EXPECT_EQ(entry.text().as_string(), s.entries[n].value);
      ++n;
    }
    EXPECT_EQ(n, s.entries.size()) << s.title;
  }

  // A new character has nothing to list.
  const auto fresh = piecetest::FromFile("new.rsp");
  EXPECT_TRUE(piece::PlaySections(fresh->w, fresh->catalogs.Techniques).empty());
  // A new character has no sections, so its play memo is the profile memo alone.
  EXPECT_EQ(piece::PlayMemo(fresh->w, fresh->catalogs.Techniques), piece::ProfileMemo(fresh->w));
}

// The JSON gives basic speed as the record holds it, not the two-decimal
// text the window shows.
TEST_F(TablePiece, JsonBasicSpeedIsTheRecordsValue) {
  const auto full = piecetest::FromFile("full.rsp");
  // All three speeds are exact binary fractions, so the float widened to double must survive the
  // JSON text unchanged and compare equal.
  for (const float speed : {11.375f, 6.125f, 5.0f}) {
    full->w.BasicSpeed = speed;
    const json j = json::parse(CharacterJson(full->w, full->catalogs.Techniques));
    EXPECT_EQ(j["BasicSpeed"].get<double>(), static_cast<double>(speed));
  }
}

}  // namespace
