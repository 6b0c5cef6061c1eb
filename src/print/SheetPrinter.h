// The character sheet on paper: the HTML sheet's own content laid out on
// A4 pages, with the portrait at the top beside the names. The window's
// print and PDF commands and the command-line tool all come through here,
// so paper, PDF and the HTML export never drift apart.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <memory>
#include <string>

#include "model/TWrestler.h"

class QPagedPaintDevice;
class QTextDocument;

namespace print {

// A4 portrait with 15 mm margins.
QPageLayout SheetPageLayout();

// The portrait raster as an image.
QImage PortraitImage(const TPortraitRaster& portrait);

// The document for paper: `sheetHtml` is the HTML sheet's bytes (code
// page 932); `portrait` stands beside the names (left out when null).
std::unique_ptr<QTextDocument> SheetDocument(const std::string& sheetHtml, const QImage& portrait);

// Lays `doc` out in pages of `device` (above the page footer), keeping
// every heading on the page of what follows it. Returns the page count.
int Paginate(QTextDocument& doc, QPagedPaintDevice& device);

// Paints pages `fromPage` to `toPage` (1-based; 0 for either end: from the
// first, to the last) onto `device`, each with a footer naming the
// character and the page. False when the device could not be painted on.
bool PrintSheet(QPagedPaintDevice& device, const std::string& sheetHtml, const QImage& portrait,
                int fromPage = 0, int toPage = 0);

// The whole sheet as an A4 PDF with its fonts embedded; empty on failure.
QByteArray SheetPdf(const std::string& sheetHtml, const QImage& portrait);

}  // namespace print
