// Shared by the file tests: the golden fixtures and the full character
// they describe, built in code.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "io/CharacterFile.h"
#include "model/Sjis.h"

namespace iotest {

inline std::string FixturePath(const std::string& name) { return std::string(MONTEGURA_FIXTURES "/io/") + name; }

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

// An empty folder of the running test's own, named after the test and this
// process, so that parallel runs never share one.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string S(const char* utf8) { return sjis::Literal(utf8); }

// The portrait of full.rsp: (x, y, x * 7 + y).
inline void PaintFullPortrait(TPortraitRaster& p) {
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x)
      p.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>((x * 7 + y) & 0xFF)});
}

// The character of full.rsp, every section filled.
inline TWrestler FullCharacter() {
  TWrestler w;
  w.Reset();
  w.RingName = S("ザ・グレート①");
  w.RealName = S("山田 太郎");
  w.CatchCopy = S("～炎の男～");
  w.Promotion = S("ﾌﾟﾛﾚｽ&<団体>");
  w.Height = 185;
  w.Weight = 102;
  w.Birthplace = S("北海道");
  w.Background = {S("第一行"), "", S("  字下げ \"引用\"")};
  const int32_t attr[4] = {14, 12, 9, 13};
  std::copy(attr, attr + 4, w.Attr);
  w.Styles[1] = w.Styles[6] = true;
  w.MartialArtKind = 2;
  w.Prestige = 3;
  w.PromotionSize = 2;
  w.Bulk = 2;
  w.GeneralTraits.Append({S("反射神経"), "", "15"});
  w.GeneralTraits.Append({S("頑強"), "2", "10"});
  w.TraitNotes = {S("メモ")};
  w.Quirks[0] = S("酒好き");
  w.Quirks[4] = S("最後");
  w.WrestlingSkillLevel[3] = 14;
  w.WrestlingSkillCP[3] = 2.0f;
  w.WrestlingSkillLevel[5] = 12;
  w.WrestlingSkillCP[5] = 1.0f;
  w.WrestlingSkillLevel[7] = 10;
  w.WrestlingSkillCP[7] = 0.5f;
  w.GeneralSkills.Append({S("ランニング"), "6", "1.5"});
  w.GeneralSkills.Append({S("柔道"), "10", "2.0"});
  w.Techniques[0].Append({S("チョップ"), "0.5", "0", "1", "0", S("胸"), "", "0"});
  w.Techniques[1].Append({S("ボディスラム"), "1.0", "4", "2", "1", S("頭"), S("チョップ"), "12"});
  EXPECT_TRUE(RecomputeAfterOpen(w).ok());
  return w;
}

}  // namespace iotest
