/*
 * Checks the three catalog files of one folder, or of the folders the editor searches, and prints
 * every finding followed by a count. Arguments are checked first, then the three paths are
 * resolved, then CheckCatalogs runs once over all of them.
 */
#include "cli/CatalogsCommand.h"

#include <filesystem>
#include <system_error>

#include "catalog/CatalogCheck.h"
#include "catalog/CatalogLoader.h"

#ifndef MONTEGURA_DATA_INSTALL_DIR
#define MONTEGURA_DATA_INSTALL_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "使い方: montegura-cli catalogs [フォルダ]\n"
    "  フォルダの tokucho.tdb, ginou.tdb, waza.tdb を調べます。\n"
    "  フォルダを省くと、エディタが読み込むカタログを調べます。\n"
    "  終了コード: 0 問題なし、1 問題あり、2 使い方またはファイルの誤り\n";

}  // namespace

int RunCatalogsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::string& programDir) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    out << kUsage;
    return 0;
  }
  // Anything but one plain folder name is a usage error: two or more words, an empty word, or a
  // word starting with '-', so an unknown option is never taken for a folder.
  if (args.size() > 1 || (args.size() == 1 && (args[0].empty() || args[0][0] == '-'))) {
    err << kUsage;
    return 2;
  }
  CatalogPaths paths;
  if (args.size() == 1) {
    std::error_code ec;
    // The error_code form keeps a missing or unreadable path from throwing.
    if (!fs::is_directory(args[0], ec)) {
      err << "フォルダ " << args[0] << " がありません\n";
      return 2;
    }
    paths = CatalogPathsIn(args[0]);
  } else {
    // The files the editor would load, found as it finds them.
    const auto folders = DataSearchFolders(programDir, MONTEGURA_DATA_INSTALL_DIR);
    fs::path* targets[] = {&paths.traits, &paths.skills, &paths.techniques};
    const CatalogKind kinds[] = {CatalogKind::Traits, CatalogKind::Skills, CatalogKind::Techniques};
    for (int i = 0; i < 3; ++i) {
      *targets[i] = FindDataFile(CatalogFileName(kinds[i]), folders);
      // The first file not found ends the run with status 2, before anything is checked.
      if (targets[i]->empty()) {
        err << "カタログファイル " << CatalogFileName(kinds[i]) << " が見つかりません\n";
        return 2;
      }
    }
  }
  const CatalogCheckResult result = CheckCatalogs(paths);
  for (const CatalogFinding& f : result.findings) out << FormatFinding(f) << '\n';
  // Findings are printed even when a file could not be read, but the file error decides the
  // status.
  if (result.fileError) return 2;
  if (result.findings.empty()) {
    out << "問題はありません\n";
    return 0;
  }
  out << result.findings.size() << " 件の問題があります\n";
  return 1;
}
