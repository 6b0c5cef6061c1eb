/*
 * Dispatches the command-line tool. The words are parsed into one command, one character file and
 * the optional -o and --catalogs values. Then the output target is checked, the catalogs are
 * loaded, and the character file is read and recomputed, in that order, each failure ending with
 * status 2. Finally one command turns the record into text, JSON, HTML, PDF or ZIP bytes, written
 * to the output stream or saved to the -o file. The pdf step is reached only through the TPdfMaker
 * the caller hands in.
 */
#include "cli/Cli.h"

#include <filesystem>
#include <optional>
#include <set>

#include "catalog/CatalogCheck.h"
#include "catalog/CatalogLoader.h"
#include "cli/CatalogsCommand.h"
#include "cli/CheckCommand.h"
#include "catalog/DataFiles.h"
#include "record/Totals.h"
#include "io/CcfoliaPiece.h"
#include "io/CharacterFile.h"
#include "io/CharacterJson.h"
#include "io/HtmlSheet.h"
#include "io/SafeSave.h"
#include "io/TextStatblock.h"
#include "io/UdonariumPiece.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "使い方: montegura-cli COMMAND FILE.rsp [--catalogs DIR] [-o OUT]\n"
    "  text FILE.rsp             キャラクターシートをテキスト (UTF-8) で表示します\n"
    "  show FILE.rsp             text と同じです\n"
    "  sheet FILE.rsp [-o OUT]   HTML キャラクターシート (Shift-JIS) を出力します\n"
    "  pdf FILE.rsp [-o OUT]     キャラクターシートを A4 の PDF で出力します\n"
    "  json FILE.rsp             人物を JSON (UTF-8) で出力します (形式は README に)\n"
    "  ccfolia FILE.rsp          ココフォリアに貼り付ける駒 (JSON) を出力します\n"
    "  udonarium FILE.rsp -o OUT.zip  ユドナリウムに置く駒 (ZIP) を書き出します\n"
    "  check FILE.rsp            構築ルールを調べ、見つかった問題を1行ずつ表示します\n"
    "  catalogs [DIR]            カタログの誤りをファイル名と行番号つきで表示します\n"
    "  --catalogs DIR            カタログ (tokucho.tdb, ginou.tdb, waza.tdb) のフォルダー\n"
    "  --help                    この説明を表示します\n"
    "終了コード: 成功 0、check と catalogs で問題あり 1、使い方やファイルの誤り 2\n";

// The parsed command line. Empty strings mean the option was not given.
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
  // With --help anywhere, nothing else is validated, so "--help foo" still succeeds.
  if (o.help) return o;
  // Exactly two positional words, the command first and the file second, in any position among the
  // options.
  if (positional.size() != 2) {
    error = "expected a command and one file (see --help)";
    return std::nullopt;
  }
  o.command = positional[0];
  o.file = positional[1];
  static const std::set<std::string> kCommands = {"show", "text", "sheet", "pdf", "json", "check", "ccfolia", "udonarium"};
  if (!kCommands.count(o.command)) {
    error = "unknown command " + o.command;
    return std::nullopt;
  }
  // Only the commands that write a file accept -o; the others always print to the output stream.
  if (!o.output.empty() && o.command != "sheet" && o.command != "pdf" && o.command != "udonarium") {
    error = "-o is only for sheet, pdf and udonarium";
    return std::nullopt;
  }
  return o;
}

// The catalogs of --catalogs DIR, or found as the editor finds them.
Result<TCatalogLoad> LoadAll(const Options& o, const std::string& programDir, TCatalogs& catalogs) {
  // An explicit folder wins; otherwise the catalogs are found in the same search folders the
  // editor uses.
  if (!o.catalogs.empty()) return LoadCatalogs(fs::path(o.catalogs), catalogs);
  return LoadCatalogs(FindCatalogs(DataSearchFolders(programDir, MONTEGURA_DATA_INSTALL_DIR)), catalogs);
}

// A build without the print module (the WebAssembly one) says so where
// the pdf command is listed.
std::string UsageWithoutPdf() {
  std::string usage = kUsage;
  const std::string line = "キャラクターシートを A4 の PDF で出力します";
  // The pdf line of kUsage is swapped for a note, so the help text keeps its layout and the other
  // lines stay as they are.
  usage.replace(usage.find(line), line.size(), "(このビルドにはありません: PDF はデスクトップ版で作ります)");
  return usage;
}

// Error texts may span lines, and each message here is kept to a single "montegura-cli: ..." line.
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
    return RunCatalogsCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err, programDir);
  std::string usageError;
  const auto options = Parse(args, usageError);
  if (!options) {
    err << "montegura-cli: " << usageError << "\n";
    return 2;
  }
  if (options->help) {
    out << (pdf ? std::string(kUsage) : UsageWithoutPdf());
    return 0;
  }

  // An output that is no file to write over is refused before any work.
  if (!options->output.empty()) {
    // Checking the target before loading or converting anything means a bad -o path fails fast.
    if (const Status target = CheckSaveTarget(options->output); !target) {
      err << "montegura-cli: " << options->output << ": ファイルの保存に失敗しました: " << target.error().text << "\n";
      return 2;
    }
  }

  TCatalogs catalogs;
  if (const Result<TCatalogLoad> loaded = LoadAll(*options, programDir, catalogs); !loaded) {
    err << "montegura-cli: " << OneLine(loaded.error().text) << "\n";
    return 2;
  }

  // Only a regular file of sane size is read; a pipe or a device never blocks.
  const Result<std::string> bytes = ReadCharacterFileBytes(fs::path(options->file));
  if (!bytes) {
    err << "montegura-cli: " << options->file << ": ファイルのオープンに失敗しました (" << bytes.error().text << ")\n";
    return 2;
  }
  TWrestler w;
  // The record is reset to its defaults before the file is read into it.
  w.Reset();
  TPortraitBuffer portrait;
  const Result<TReadReport> read = ReadCharacterFile(*bytes, w, portrait);
  if (!read) {
    err << "montegura-cli: " << options->file << ": " << read.error().text << "\n";
    return 2;
  }
  // Notes about changed values and warnings go to the error stream and never stop the command.
  for (const std::string& c : read->changed) err << "montegura-cli: " << options->file << ": " << c << "\n";
  for (const std::string& w : read->warnings) err << "montegura-cli: " << options->file << ": " << w << "\n";
  // A failed recompute is reported but the command still runs on the record as read.
  if (const Status s = RecomputeAfterOpen(w); !s)
    err << "montegura-cli: " << options->file << ": " << s.error().text << "\n";

  if (options->command == "check") return RunCheckCommand({w, catalogs.Techniques}, out);
  std::string output;
  if (options->command == "show" || options->command == "text") {
    output = TextStatblock(w, catalogs.Techniques);
  } else if (options->command == "json") {
    output = CharacterJson(w, catalogs.Techniques);
  } else if (options->command == "ccfolia") {
    output = CcfoliaPieceJson(w, catalogs.Techniques) + "\n";
  } else if (options->command == "udonarium") {
    Result<std::string> zip = UdonariumPieceZip(w, catalogs.Techniques, portrait);
    if (!zip) {
      err << "montegura-cli: " << options->file << ": " << OneLine(zip.error().text) << "\n";
      return 2;
    }
    output = std::move(*zip);
  } else {
    // Both sheet and pdf start from the HTML sheet; for pdf those bytes are only the input to the
    // maker.
    output = HtmlSheetBytes({w, catalogs.Techniques, w.Background, w.TraitNotes, ComputePanelTotals(w).Grand});
    if (options->command == "pdf") {
      if (!pdf) {
        err << "montegura-cli: pdf is not available in this build: the PDF is laid out by Qt's print module, "
               "which it lacks (the desktop montegura-cli makes it)\n";
        return 2;
      }
      // An empty result is the maker's way of signalling failure.
      output = pdf(output, portrait);
      if (output.empty()) {
        err << "montegura-cli: " << options->file << ": making the PDF failed\n";
        return 2;
      }
    }
  }
  if (options->output.empty()) {
    // Written with write rather than <<, so the bytes of ZIP and PDF output pass through
    // unchanged.
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
  } else if (const Result<TSaveReport> saved = SaveFileSafely(options->output, output); !saved) {
    err << "montegura-cli: " << options->output << ": ファイルの保存に失敗しました: " << saved.error().text << "\n";
    return 2;
  } else if (!saved->warning.empty()) {
    err << "montegura-cli: " << options->output << ": " << saved->warning << "\n";
  }
  out.flush();
  // The stream state is checked only after the flush, so a failed write, such as to a closed pipe,
  // still ends with status 2.
  if (!out) {
    err << "montegura-cli: writing the output failed\n";
    return 2;
  }
  return 0;
}
