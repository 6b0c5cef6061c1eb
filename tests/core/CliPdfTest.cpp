// montegura-cli pdf: the tool hands the HTML sheet and the portrait to the
// PDF maker it was given and writes what comes back; the maker here is a
// stand-in, the real one is tested with the print module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "IoTestSupport.h"
#include "cli/Cli.h"

namespace fs = std::filesystem;

namespace {

// Catalog folder passed with --catalogs on every run here; MONTEGURA_FIXTURES must expand to a
// string literal, since it is joined to "/catalog" by literal concatenation.
const std::string kCatalogs = MONTEGURA_FIXTURES "/catalog";

// What the recording maker saw. Each call bumps calls and overwrites sheet and corner, so a Seen
// reused across runs keeps only the latest call's values.
struct Seen {
  int calls = 0;
  std::string sheet;
  TPortraitRaster::Rgb corner;
};

// Builds a maker that records into seen and hands back result as the PDF bytes. seen is captured
// by reference and must outlive every use of the returned maker; result is captured by value. An
// empty result is how the failure test makes the maker fail.
TPdfMaker Recording(Seen& seen, std::string result) {
  return [&seen, result](const std::string& sheet, const TPortraitRaster& portrait) {
    ++seen.calls;
    seen.sheet = sheet;
    // One pixel is enough to tell that the character's portrait reached the maker rather than a
    // blank raster.
    seen.corner = portrait.Pixel(192, 216);
    return result;
  };
}

// Runs the tool with the given maker and returns the exit status, leaving both captured streams in
// out and err.
int RunPdf(const std::vector<std::string>& args, const TPdfMaker& pdf, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int status = RunCli(args, o, e, std::string(), pdf);
  out = o.str();
  err = e.str();
  return status;
}

class CliPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at once out of each other's folders. TearDown
    // removes the folder and all it holds.
    dir = fs::temp_directory_path() / ("cli-pdf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(CliPdfTest, TheMakerGetsTheSheetAndThePortraitAndItsBytesAreWritten) {
  const std::string file = iotest::FixturePath("full.rsp");
  Seen seen;
  std::string out, err;
  const std::string pdf = (dir / "full.pdf").string();
  ASSERT_EQ(RunPdf({"pdf", file, "--catalogs", kCatalogs, "-o", pdf}, Recording(seen, "%PDF-bytes"), out, err), 0) << err;
  EXPECT_EQ(seen.calls, 1);
  // The same bytes the sheet command exports.
  EXPECT_EQ(seen.sheet, iotest::Fixture("full.html"));
  // The expected third byte is (192 * 7 + 216) & 0xFF = 1560 & 0xFF = 24.
  EXPECT_EQ(seen.corner, (TPortraitRaster::Rgb{192, 216, static_cast<uint8_t>((192 * 7 + 216) & 0xFF)}));
  EXPECT_EQ(iotest::ReadBytes(pdf), "%PDF-bytes");
  EXPECT_EQ(out, "");

  // Without -o the bytes go to the standard output.
  ASSERT_EQ(RunPdf({"pdf", file, "--catalogs", kCatalogs}, Recording(seen, "%PDF-out"), out, err), 0) << err;
  EXPECT_EQ(out, "%PDF-out");
}

TEST_F(CliPdfTest, FailuresExitWithTwoAndLeaveNoFile) {
  const std::string file = iotest::FixturePath("new.rsp");
  const std::string pdf = (dir / "new.pdf").string();
  Seen seen;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    TPdfMaker maker;
    const char* message;
  } cases[] = {
      {"no maker in this build", {"pdf", file, "--catalogs", kCatalogs, "-o", pdf}, TPdfMaker(), "not available"},
      {"the maker failed", {"pdf", file, "--catalogs", kCatalogs, "-o", pdf}, Recording(seen, ""), "PDF failed"},
      {"no such folder",
       {"pdf", file, "--catalogs", kCatalogs, "-o", (dir / "none" / "x.pdf").string()},
       Recording(seen, "%PDF"),
       "ファイルの保存に失敗しました"},
      {"no such character file",
       {"pdf", (dir / "missing.rsp").string(), "--catalogs", kCatalogs, "-o", pdf},
       Recording(seen, "%PDF"),
       "ファイルのオープンに失敗しました"},
  };
  // Every failure must exit with 2 and name its cause on stderr. It must also leave no output file
  // and must not create the missing folder. Each case uses its own maker, so the "no maker" case
  // runs with an empty TPdfMaker.
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(RunPdf(c.args, c.maker, out, err), 2) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_FALSE(fs::exists(pdf)) << c.what;
    EXPECT_FALSE(fs::exists(dir / "none")) << c.what;
  }
}

}  // namespace
