/*
 * Builds the folder search list, finds each data file in the first folder where its name exists,
 * and loads the three catalogs. DataSearchFolders feeds FindDataFile and FindCatalogs, and the
 * CatalogPaths they produce go to LoadCatalogs. CatalogPathsIn skips the search and takes a single
 * given folder.
 */
#include "catalog/DataFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>


namespace fs = std::filesystem;

namespace {

bool NameExists(const fs::path& path) {
  struct stat st {};
  // lstat does not follow links, so a broken link still counts as present.
  if (::lstat(path.c_str(), &st) == 0) return true;
  // Any failure other than a missing name or a non-folder in the path, such as a permission error,
  // also counts as present, so the search stops at that folder.
  return errno != ENOENT && errno != ENOTDIR;
}

}  // namespace

std::vector<fs::path> DataSearchFolders(const fs::path& programDir, const fs::path& installDir) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // If current_path fails it gives an empty path, and joining a name to it yields just the bare
  // name.
  folders.push_back(fs::current_path(ec));
  if (!programDir.empty()) {
    folders.push_back(programDir);
    folders.push_back(programDir / "data");
    // Example: a program in /usr/bin gives /usr/share/montegura once lexically_normal folds the
    // "..".
    folders.push_back((programDir / ".." / "share" / "montegura").lexically_normal());
  }
  if (!installDir.empty()) folders.push_back(installDir);
  return folders;
}

fs::path FindDataFile(const std::string& name, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders)
    if (NameExists(folder / name)) return folder / name;
  return {};
}

CatalogPaths CatalogPathsIn(const fs::path& folder) {
  return {folder / CatalogFileName(CatalogKind::Traits), folder / CatalogFileName(CatalogKind::Skills),
          folder / CatalogFileName(CatalogKind::Techniques)};
}

CatalogPaths FindCatalogs(const std::vector<fs::path>& folders) {
  CatalogPaths paths;
  fs::path* targets[] = {&paths.traits, &paths.skills, &paths.techniques};
  const CatalogKind kinds[] = {CatalogKind::Traits, CatalogKind::Skills, CatalogKind::Techniques};
  for (int i = 0; i < 3; ++i) {
    const std::string name = CatalogFileName(kinds[i]);
    fs::path found = FindDataFile(name, folders);
    *targets[i] = found.empty() ? fs::path(name) : std::move(found);
  }
  return paths;
}

Result<TCatalogLoad> LoadCatalogs(const CatalogPaths& paths, TCatalogs& catalogs) {
  const std::tuple<CatalogKind, const fs::path*, TCatalog*> order[] = {
      {CatalogKind::Traits, &paths.traits, &catalogs.Traits},
      {CatalogKind::Skills, &paths.skills, &catalogs.Skills},
      {CatalogKind::Techniques, &paths.techniques, &catalogs.Techniques}};
  TCatalogLoad total;
  for (auto [kind, path, catalog] : order) {
    const Result<TCatalogLoad> r = LoadCatalogFile(*path, kind, *catalog);
    // Catalogs loaded before the failing file stay filled in `catalogs`.
    if (!r) return r.error();
    total.skippedLines += r->skippedLines;
    // Example: notices "A" and "B" join as "A\nB", and an empty notice adds nothing, not even a
    // line feed.
    if (!r->notice.empty()) total.notice += (total.notice.empty() ? "" : "\n") + r->notice;
  }
  return total;
}

Result<TCatalogLoad> LoadCatalogs(const fs::path& folder, TCatalogs& catalogs) {
  return LoadCatalogs(CatalogPathsIn(folder), catalogs);
}
