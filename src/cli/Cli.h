// montegura-cli: the character file on the command line, over the core.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/TWrestler.h"

// Turns the HTML sheet (code page 932 bytes) and the portrait into PDF
// bytes; empty on failure. The tool itself stays free of any toolkit: a
// program that links the print module hands one in for the pdf command.
using TPdfMaker = std::function<std::string(const std::string& sheetHtml, const TPortraitRaster& portrait)>;

// Runs the tool with `args` (without the program name). Output goes to
// `out`, messages to `err`. Returns the exit status: 0 on success, 2 on a
// usage or file error. `programDir` is where the catalogs are looked for
// after the current folder (empty: nowhere else). Without `pdf` the pdf
// command is refused as unavailable.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& programDir = std::string(), const TPdfMaker& pdf = {});
