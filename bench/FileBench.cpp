// The character file on the maximal character, in the core: reading and
// writing it against reading and writing the same bytes raw, alternating
// sample by sample so machine noise hits both alike. Prints
//   file <read|write> <median ms> <raw median ms> <samples>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "MaximalCharacter.h"
#include "catalog/CatalogLoader.h"
#include "catalog/DataFiles.h"
#include "io/CharacterFile.h"

namespace {

constexpr int kSamples = 101;

double Ms(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / ("montegura-file-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  struct Cleanup {
    std::filesystem::path p;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(p, ec);
    }
  } cleanup{folder};

  bench::WriteBenchCatalogs(MONTEGURA_DATA_DIR, folder);
  TCatalogs catalogs;
  if (!LoadCatalogs(folder, catalogs)) return std::fprintf(stderr, "cannot load the bench catalogs\n"), 1;
  TWrestler maximal;
  maximal.Reset();
  bench::BuildMaximalCharacter(maximal, catalogs);
  TPortraitBuffer portrait;
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x)
      portrait.SetPixel(x, y, TPortraitRaster::Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});

  const std::string bytes = CharacterFileBytes(maximal, portrait);
  const auto file = folder / "maximal.rsp", raw = folder / "raw.rsp";

  // Writing: the record to a file against the same bytes to a file.
  std::vector<double> write, writeRaw;
  for (int i = 0; i < kSamples; ++i) {
    write.push_back(Ms([&] {
      std::ofstream out(file, std::ios::binary);
      WriteCharacterFile(out, maximal, portrait);
    }));
    writeRaw.push_back(Ms([&] {
      std::ofstream out(raw, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }));
  }
  if (ReadAll(file) != bytes) return std::fprintf(stderr, "the written file differs from the bytes\n"), 1;

  // Reading: the file into a record against the file into memory.
  std::vector<double> read, readRaw;
  TWrestler w;
  TPortraitBuffer back;
  for (int i = 0; i < kSamples; ++i) {
    w.Reset();
    read.push_back(Ms([&] {
      std::ifstream in(file, std::ios::binary);
      if (!ReadCharacterFile(in, w, back).ok) std::abort();
      (void)RecomputeAfterOpen(w);
    }));
    std::string got;
    readRaw.push_back(Ms([&] { got = ReadAll(raw); }));
    if (got.size() != bytes.size()) std::abort();
  }
  if (!(w == maximal) || !(back == portrait)) return std::fprintf(stderr, "reading gave another character\n"), 1;

  std::printf("file\twrite\t%.3f\t%.3f\t%d\n", Median(write), Median(writeRaw), kSamples);
  std::printf("file\tread\t%.3f\t%.3f\t%d\n", Median(read), Median(readRaw), kSamples);
  std::printf("file\tbytes\t%zu\n", bytes.size());
  return 0;
}
