// montegura-cli's json command on the maximal character, timed inside the
// process, so that the same source built natively and to WebAssembly
// (scripts/bench.sh runs both) compares the tool's own work without node's
// start-up.
//   cli_bench write DATA_DIR FOLDER   the bench catalogs and maximal.rsp into FOLDER
//   cli_bench shipped DATA_DIR FILE   the maximal character on the shipped
//                                     catalogs alone into FILE (the browser
//                                     edition's Open row)
//   cli_bench time FOLDER SAMPLES     prints: cli json <median ms> <min ms> <first ms> <bytes> <samples>
// Each sample is one whole command: catalogs loaded, the file read, the
// record recomputed and the JSON made, written to memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MaximalCharacter.h"
#include "catalog/DataFiles.h"
#include "cli/Cli.h"
#include "io/CharacterFile.h"

namespace fs = std::filesystem;

namespace {

// The character's file with a full portrait (a gradient) written to `file`.
int WriteFile(const TWrestler& w, const fs::path& file) {
  TPortraitBuffer portrait;
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x)
      portrait.SetPixel(x, y, {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y), 200});
  std::ofstream out(file, std::ios::binary);
  out << CharacterFileBytes(w, portrait);
  return out.flush() ? 0 : 2;
}

int Write(const fs::path& data, const fs::path& folder) {
  fs::create_directories(folder);
  bench::WriteBenchCatalogs(data, folder);
  TCatalogs catalogs;
  if (!LoadCatalogs(folder, catalogs)) return 2;
  TWrestler w;
  w.Reset();
  bench::BuildMaximalCharacter(w, catalogs);
  return WriteFile(w, folder / "maximal.rsp");
}

int WriteShipped(const fs::path& data, const fs::path& file) {
  TCatalogs catalogs;
  if (!LoadCatalogs(data, catalogs)) return 2;
  TWrestler w;
  w.Reset();
  bench::BuildShippedMaximalCharacter(w, catalogs);
  std::printf("maximal character on the shipped catalogs: %d traits, %d skills, %d techniques\n", w.GeneralTraits.Count(),
              w.GeneralSkills.Count(), [&] {
                int n = 0;
                for (const auto& t : w.Techniques) n += t.Count();
                return n;
              }());
  return WriteFile(w, file);
}

int Time(const fs::path& folder, int samples) {
  const std::vector<std::string> args = {"json", (folder / "maximal.rsp").string(), "--catalogs", folder.string()};
  std::vector<double> ms;
  double first = 0;
  std::size_t bytes = 0;
  for (int i = 0; i < samples; ++i) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = RunCli(args, out, err);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      std::fprintf(stderr, "cli_bench: json failed (%d): %s", status, err.str().c_str());
      return 2;
    }
    bytes = out.str().size();
    if (i == 0) first = ms.back();
  }
  std::sort(ms.begin(), ms.end());
  // The first sample is the one a single run of the tool makes: under node
  // its code has only had the baseline compile then.
  std::printf("cli\tjson\t%.3f\t%.3f\t%.3f\t%zu\t%d\n", ms[ms.size() / 2], ms.front(), first, bytes, samples);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 4) return Write(argv[2], argv[3]);
  if (mode == "shipped" && argc == 4) return WriteShipped(argv[2], argv[3]);
  if (mode == "time" && argc == 4) return Time(argv[2], std::max(1, std::atoi(argv[3])));
  std::fprintf(stderr, "usage: cli_bench write DATA_DIR FOLDER | cli_bench shipped DATA_DIR FILE | cli_bench time FOLDER SAMPLES\n");
  return 2;
}
