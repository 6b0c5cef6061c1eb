// The three characters the exports are checked with: a new one, the full
// golden fixture and the largest one anyone can build (bench/), each with
// its catalogs and portrait, and the levels the window shows for them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/MaximalCharacter.h"
#include "catalog/CatalogLoader.h"
#include "catalog/DataFiles.h"
#include "io/CharacterFile.h"
#include "io/TablePiece.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "record/Techniques.h"

namespace piecetest {

struct TCharacter {
  std::string name;
  TWrestler w;
  TCatalogs catalogs;
  TPortraitBuffer portrait;
};

inline std::unique_ptr<TCharacter> FromFile(const std::string& name) {
  auto c = std::make_unique<TCharacter>();
  c->name = name;
  EXPECT_TRUE(LoadCatalogs(MONTEGURA_FIXTURES "/catalog", c->catalogs).ok());
  c->w.Reset();
  std::ifstream in(std::string(MONTEGURA_FIXTURES "/io/") + name, std::ios::binary);
  EXPECT_TRUE(ReadCharacterFile(in, c->w, c->portrait).ok) << name;
  EXPECT_TRUE(RecomputeAfterOpen(c->w).ok());
  return c;
}

// `folder` receives the maximal character's catalogs.
inline std::vector<std::unique_ptr<TCharacter>> Characters(const std::filesystem::path& folder) {
  std::vector<std::unique_ptr<TCharacter>> all;
  all.push_back(FromFile("new.rsp"));
  all.push_back(FromFile("full.rsp"));
  auto maximal = std::make_unique<TCharacter>();
  maximal->name = "maximal";
  bench::WriteBenchCatalogs(MONTEGURA_DATA_DIR, folder);
  EXPECT_TRUE(LoadCatalogs(folder, maximal->catalogs).ok());
  maximal->w.Reset();
  bench::BuildMaximalCharacter(maximal->w, maximal->catalogs);
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x)
      maximal->portrait.SetPixel(x, y, {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y), 200});
  all.push_back(std::move(maximal));
  return all;
}

// Label -> the success targets the window shows under that name: the
// attribute and defence boxes, the skill boxes and grid, the technique list.
inline std::multimap<std::string, int> ShownLevels(const TWrestler& w, const TCatalog& techniques) {
  std::multimap<std::string, int> shown;
  const char* attrs[4] = {"【体力(ST)】", "【敏捷(DX)】", "【知力(IQ)】", "【生命(HT)】"};
  for (int i = 0; i < 4; ++i) shown.emplace(attrs[i], w.Attr[i]);
  shown.emplace("【よけ】", w.Dodge);
  shown.emplace("【受け】", w.Parry);
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    if (w.WrestlingSkillLevel[i] != 0)
      shown.emplace("【" + std::string(piece::kWrestlingSkillNames[i]) + "】", w.WrestlingSkillLevel[i]);
  for (int i = 0; i < w.GeneralSkills.Count(); ++i)
    if (*numtext::ParseInt(w.GeneralSkills[1][i]) != 0)
      shown.emplace("【" + sjis::ToUtf8Lossy(w.GeneralSkills[0][i]) + "】", *numtext::ParseInt(w.GeneralSkills[1][i]));
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c)
    for (int n = 0; n < w.Techniques[c].Count(); ++n)
      shown.emplace("【" + sjis::ToUtf8Lossy(w.Techniques[c][kTechName][n]) + "】", *TechniqueLevel(w, techniques, c, n));
  return shown;
}

// Label -> damage texts: the thrust damage and each technique's.
inline std::multimap<std::string, std::string> ShownDamage(const TWrestler& w, const TCatalog& techniques) {
  std::multimap<std::string, std::string> shown;
  shown.emplace("【基本致傷力】", ThrustDamageText(w.Attr[rules::ST]));
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c)
    for (int n = 0; n < w.Techniques[c].Count(); ++n)
      shown.emplace("【" + sjis::ToUtf8Lossy(w.Techniques[c][kTechName][n]) + "】威力", *TechniqueDamage(w, techniques, c, n));
  return shown;
}

}  // namespace piecetest
