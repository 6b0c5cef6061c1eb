// The ready wrestlers of data/templates: each opens as an ordinary
// character file, totals what its name states, and passes the consistency
// check with no finding; together they cover the styles a player starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "catalog/DataFiles.h"
#include "check/CheckConsistency.h"
#include "io/CharacterFile.h"
#include "model/NumberText.h"
#include "record/Totals.h"

namespace {

namespace fs = std::filesystem;

TEST(Templates, EachIsALegalCharacterAtItsStatedTotal) {
  TCatalogs catalogs;
  ASSERT_TRUE(LoadCatalogs(fs::path(MONTEGURA_DATA_DIR), catalogs).ok());
  std::set<int> styles;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MONTEGURA_DATA_DIR) / "templates")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_EQ(entry.path().extension(), ".rsp");
    ++count;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TWrestler w;
    w.Reset();
    TPortraitBuffer portrait;
    const auto read = ReadCharacterFile(std::string_view(bytes), w, portrait);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->changed.empty());  // nothing had to be brought into range
    ASSERT_TRUE(RecomputeAfterOpen(w).ok());
    const std::string grand = ComputePanelTotals(w).Grand;
    EXPECT_NE(name.find("_" + grand + "CP.rsp"), std::string::npos) << grand;
    const auto total = numtext::ParseFloat(grand);
    ASSERT_TRUE(total);
    EXPECT_EQ(check::Findings(w, catalogs.Techniques, *total), std::vector<check::Finding>{});
    EXPECT_FALSE(w.RingName.empty());
    int learned = 0;
    for (const auto& t : w.Techniques) learned += t.Count();
    EXPECT_GE(learned, 3);  // ready to play
    for (int s = 0; s < 7; ++s)
      if (w.Styles[s]) styles.insert(s);
  }
  EXPECT_GE(count, 6);
  // A striker, a thrower, a high flyer, a submission specialist, a heel, a martial artist.
  for (int s : {1, 2, 3, 4, 5, 6}) EXPECT_TRUE(styles.count(s)) << s;
}

}  // namespace
