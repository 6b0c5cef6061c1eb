// Start-up work of the core on the shipped catalogs: loading the three
// files, building the selection lists, and a reset with its computations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogLoader.h"
#include "catalog/DataFiles.h"
#include "catalog/SelectionLists.h"
#include "model/Rules.h"
#include "model/TWrestler.h"

namespace {

const std::filesystem::path kData = MONTEGURA_DATA_DIR;

void BM_LoadCatalogs(benchmark::State& state) {
  for (auto _ : state) {
    TCatalogs catalogs;
    auto r = LoadCatalogs(kData, catalogs);
    if (!r) state.SkipWithError(r.error().text.c_str());
    benchmark::DoNotOptimize(catalogs.Techniques.RowCount());
  }
}
BENCHMARK(BM_LoadCatalogs)->Unit(benchmark::kMicrosecond);

// A technique catalog of `rows` rows made of the shipped rows with
// numbered names, written once per size into the temporary folder.
std::filesystem::path LargeTechniqueCatalog(int rows) {
  // Removed when the run ends.
  static struct Cleanup {
    std::vector<std::filesystem::path> paths;
    ~Cleanup() {
      std::error_code ec;
      for (const auto& p : paths) std::filesystem::remove(p, ec);
    }
  } cleanup;
  auto path = std::filesystem::temp_directory_path() /
              ("montegura-bench-" + std::to_string(getpid()) + "-" + std::to_string(rows) + ".tdb");
  if (std::filesystem::exists(path)) return path;
  std::ifstream in(kData / "waza.tdb", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  cleanup.paths.push_back(path);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < rows; ++i) {
    std::string line = lines[static_cast<std::size_t>(i) % lines.size()];
    // Third field: the name; make it unique.
    std::size_t a = line.find(' ', line.find(' ') + 1) + 1;
    std::size_t b = line.find(' ', a);
    line.insert(b, std::to_string(i));
    out << line << '\n';
  }
  return path;
}

// The floor: reading the same file line by line with std::getline.
void BM_GetlineLargeTechniques(benchmark::State& state) {
  auto path = LargeTechniqueCatalog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_GetlineLargeTechniques)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loading the same file into a catalog: meant to stay within twice the
// floor above, growing linearly with the rows.
void BM_LoadLargeTechniques(benchmark::State& state) {
  auto path = LargeTechniqueCatalog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto techniques = std::make_unique<TCatalog>(technique::kColumns, technique::Name);
    auto r = LoadCatalogFile(path, CatalogKind::Techniques, *techniques);
    if (!r) state.SkipWithError(r.error().text.c_str());
    benchmark::DoNotOptimize(techniques->RowCount());
    // Freeing the catalog is not part of loading it.
    state.PauseTiming();
    techniques.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLargeTechniques)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectionLists(benchmark::State& state) {
  TCatalogs catalogs;
  LoadCatalogs(kData, catalogs);
  for (auto _ : state) {
    auto traits = BuildTraitList(catalogs.Traits);
    auto skills = BuildSkillList(catalogs.Skills);
    benchmark::DoNotOptimize(traits.Count() + skills.Count());
  }
}
BENCHMARK(BM_SelectionLists)->Unit(benchmark::kMicrosecond);

// A full sheet: 30 traits, 30 skills and 30 techniques per category, then
// the derived values that every attribute click recomputes.
void BM_DerivedValuesFullSheet(benchmark::State& state) {
  TWrestler w;
  w.Reset();
  for (int i = 0; i < 30; ++i) {
    w.GeneralTraits.Append({"trait" + std::to_string(i), "1", "5"});
    w.GeneralSkills.Append({"skill" + std::to_string(i), "12", "1.0"});
  }
  w.GeneralSkills.Append({rulenames::Running(), "12", "2.0"});
  w.GeneralTraits.Append({rulenames::Toughness(), "2", "25"});
  for (int i = 0; i < 12; ++i) w.WrestlingSkillLevel[i] = 14;
  for (auto _ : state) {
    ComputeAttributeCosts(w);
    benchmark::DoNotOptimize(ComputeSpeedAndMove(w));
    ComputeActiveDefences(w);
    benchmark::DoNotOptimize(ComputeDamageResistance(w));
  }
}
BENCHMARK(BM_DerivedValuesFullSheet);

}  // namespace

BENCHMARK_MAIN();
