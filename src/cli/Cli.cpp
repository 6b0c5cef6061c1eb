#include "cli/Cli.h"

#include <filesystem>
#include <optional>

#include "catalog/CatalogCheck.h"
#include "catalog/CatalogLoader.h"
#include "cli/CatalogsCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CliOutput.h"
#include "record/Totals.h"
#include "io/CharacterFile.h"
#include "io/HtmlSheet.h"
#include "io/SafeSave.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "使い方: montegura-cli COMMAND FILE.rsp [--catalogs DIR] [-o OUT]\n"
    "  show FILE.rsp             人物の概要を表示します (UTF-8)\n"
    "  sheet FILE.rsp [-o OUT]   HTML キャラクターシート (Shift-JIS) を出力します\n"
    "  pdf FILE.rsp [-o OUT]     キャラクターシートを A4 の PDF で出力します\n"
    "  json FILE.rsp             人物を JSON (UTF-8) で出力します\n"
    "  check FILE.rsp            構築ルールを調べ、見つかった問題を1行ずつ表示します\n"
    "  catalogs [DIR]            カタログの誤りをファイル名と行番号つきで表示します\n"
    "  --catalogs DIR            カタログ (tokucho.tdb, ginou.tdb, waza.tdb) のフォルダー\n"
    "  --help                    この説明を表示します\n"
    "終了コード: 成功 0、check と catalogs で問題あり 1、使い方やファイルの誤り 2\n";

struct Options {
  std::string command, file, output, catalogs;
  bool help = false;
};

// nullopt with `error` set on a usage error.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--catalogs" || a == "-o") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      (a == "-o" ? o.output : o.catalogs) = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (o.help) return o;
  if (positional.size() != 2) {
    error = "expected a command and one file (see --help)";
    return std::nullopt;
  }
  o.command = positional[0];
  o.file = positional[1];
  if (o.command != "show" && o.command != "sheet" && o.command != "pdf" && o.command != "json" &&
      o.command != "check") {
    error = "unknown command " + o.command;
    return std::nullopt;
  }
  if (!o.output.empty() && o.command != "sheet" && o.command != "pdf") {
    error = "-o is only for sheet and pdf";
    return std::nullopt;
  }
  return o;
}

CatalogLoadResult LoadAll(const Options& o, const std::string& programDir, TCatalogs& catalogs) {
  const std::pair<CatalogKind, TCatalog*> order[] = {{CatalogKind::Traits, &catalogs.Traits},
                                                     {CatalogKind::Skills, &catalogs.Skills},
                                                     {CatalogKind::Techniques, &catalogs.Techniques}};
  for (auto [kind, catalog] : order) {
    const std::string name = CatalogFileName(kind);
    // Found as the editor finds it: the first folder where the name exists
    // at all, so an unusable file is reported rather than passed over.
    fs::path path = fs::path(o.catalogs.empty() ? "." : o.catalogs) / name;
    if (o.catalogs.empty()) {
      if (fs::path found = FindCatalogPath(name, CatalogSearchFolders(programDir, MONTEGURA_DATA_INSTALL_DIR));
          !found.empty())
        path = found;
    }
    CatalogLoadResult r = LoadCatalogFile(path, kind, *catalog);
    if (!r.ok) return r;
  }
  return CatalogLoadResult{};
}

std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& programDir,
           const TPdfMaker& pdf) {
  // The catalog checker takes a folder, not a character file.
  if (!args.empty() && args[0] == "catalogs")
    return RunCatalogsCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  std::string usageError;
  const auto options = Parse(args, usageError);
  if (!options) {
    err << "montegura-cli: " << usageError << "\n";
    return 2;
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }

  TCatalogs catalogs;
  if (const CatalogLoadResult loaded = LoadAll(*options, programDir, catalogs); !loaded.ok) {
    err << "montegura-cli: " << OneLine(loaded.error) << "\n";
    return 2;
  }

  // Only a regular file of sane size is read; a pipe or a device never blocks.
  const Result<std::string> bytes = ReadCharacterFileBytes(fs::path(options->file));
  if (!bytes) {
    err << "montegura-cli: " << options->file << ": ファイルのオープンに失敗しました (" << bytes.error().text << ")\n";
    return 2;
  }
  TWrestler w;
  w.Reset();
  TPortraitBuffer portrait;
  const Result<TReadReport> read = ReadCharacterFile(*bytes, w, portrait);
  if (!read) {
    err << "montegura-cli: " << options->file << ": " << read.error().text << "\n";
    return 2;
  }
  for (const std::string& c : read->changed) err << "montegura-cli: " << options->file << ": " << c << "\n";
  if (const RuleError e = RecomputeAfterOpen(w)) err << "montegura-cli: " << options->file << ": " << *e << "\n";

  if (options->command == "check") return RunCheckCommand({w, catalogs.Techniques}, out);
  if (options->command == "show") {
    out << SummaryText(w, catalogs.Techniques);
  } else if (options->command == "json") {
    out << JsonText(w, catalogs.Techniques);
  } else {
    std::string sheet =
        HtmlSheetBytes({w, catalogs.Techniques, w.Background, w.TraitNotes, ComputePanelTotals(w).Grand});
    if (options->command == "pdf") {
      if (!pdf) {
        err << "montegura-cli: pdf is not available in this build\n";
        return 2;
      }
      sheet = pdf(sheet, portrait);
      if (sheet.empty()) {
        err << "montegura-cli: " << options->file << ": making the PDF failed\n";
        return 2;
      }
    }
    if (options->output.empty()) {
      out.write(sheet.data(), static_cast<std::streamsize>(sheet.size()));
    } else if (const Result<TSaveReport> saved = SaveFileSafely(options->output, sheet); !saved) {
      err << "montegura-cli: " << options->output << ": ファイルの保存に失敗しました: " << saved.error().text << "\n";
      return 2;
    } else if (!saved->warning.empty()) {
      err << "montegura-cli: " << options->output << ": " << saved->warning << "\n";
    }
  }
  out.flush();
  if (!out) {
    err << "montegura-cli: writing the output failed\n";
    return 2;
  }
  return 0;
}
