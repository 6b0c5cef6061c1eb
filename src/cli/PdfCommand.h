// The pdf command's maker: the sheet laid out by the print module, on Qt's
// offscreen platform so that no display is needed.
#pragma once

#include <string>

#include "model/TWrestler.h"

std::string CliSheetPdf(const std::string& sheetHtml, const TPortraitRaster& portrait);
