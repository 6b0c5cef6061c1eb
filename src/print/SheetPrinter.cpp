#include "print/SheetPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>

#include "model/Sjis.h"

namespace print {

namespace {

const QString kPortraitUrl = QStringLiteral("montegura-portrait:");
// The portrait's size on paper, in the layout's 96-per-inch pixels
// (about 41 x 46 mm).
constexpr int kPortraitWidth = 154;
constexpr int kPortraitHeight = 174;

QFont SheetFont(qreal points) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setPointSizeF(points);
  return font;
}

// The sheet's HTML with the catch copy and ring name moved into a table
// whose right cell holds the portrait. The exported bytes stay as they are;
// only the paper copy gets the picture.
QString PaperHtml(const std::string& sheetHtml, bool withPortrait) {
  QString html = QString::fromStdString(sjis::ToUtf8Lossy(sheetHtml));
  if (!withPortrait) return html;
  const qsizetype start = html.indexOf(QStringLiteral("<h4>"));
  const QString namesEnd = QStringLiteral("</h1>\n");
  const qsizetype end = html.indexOf(namesEnd, start);
  if (start < 0 || end < 0) return html;
  const qsizetype afterNames = end + namesEnd.size();
  const QString head = QStringLiteral(
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\">");
  const QString tail = QStringLiteral(
                           "</td><td width=\"%1\" align=\"right\" valign=\"top\">"
                           "<img src=\"%2\" width=\"%1\" height=\"%3\"></td></tr></table>\n")
                           .arg(kPortraitWidth)
                           .arg(kPortraitUrl)
                           .arg(kPortraitHeight);
  return html.left(start) + head + html.mid(start, afterNames - start) + tail + html.mid(afterNames);
}

void ForEachTable(QTextFrame* frame, const std::function<void(QTextTable*)>& fn) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) fn(table);
    ForEachTable(child, fn);
  }
}

// The technique tables (five columns): ruled, the header row repeated on
// every page they reach, numbers centred.
void FormatTechniqueTable(QTextTable* table) {
  if (table->columns() != 5) return;
  QTextTableFormat f = table->format();
  f.setBorder(0.75);
  f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  f.setBorderBrush(QColor(80, 80, 80));
  f.setBorderCollapse(true);
  f.setCellSpacing(0);
  f.setCellPadding(2);
  f.setHeaderRowCount(1);
  f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  f.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 36),
                               QTextLength(QTextLength::PercentageLength, 16),
                               QTextLength(QTextLength::PercentageLength, 16),
                               QTextLength(QTextLength::PercentageLength, 16),
                               QTextLength(QTextLength::PercentageLength, 16)});
  table->setFormat(f);
  for (int row = 0; row < table->rows(); ++row) {
    for (int column = 0; column < table->columns(); ++column) {
      QTextTableCell cell = table->cellAt(row, column);
      QTextTableCellFormat ruled = cell.format().toTableCellFormat();
      ruled.setBorder(0.75);
      ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      ruled.setBorderBrush(QColor(80, 80, 80));
      ruled.setLeftPadding(4);
      ruled.setRightPadding(4);
      if (row == 0) ruled.setBackground(QColor(225, 225, 225));
      cell.setFormat(ruled);
      QTextCursor cursor = cell.firstCursorPosition();
      QTextBlockFormat block = cursor.blockFormat();
      block.setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
      cursor.setBlockFormat(block);
    }
  }
}

// Closer spacing than a browser gives: section and table headings near
// what they head, the paragraphs of a section block without the wide
// quotation margins above and below. The sheet is read on paper, one
// section after another.
void TightenSpacing(QTextDocument& doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    if (level == 2 || level == 3) {
      format.setTopMargin(level == 2 ? 10 : 6);
      format.setBottomMargin(level == 2 ? 4 : 2);
    } else if (level == 0) {
      format.setTopMargin(std::min(format.topMargin(), 4.0));
      format.setBottomMargin(std::min(format.bottomMargin(), 4.0));
    } else {
      continue;
    }
    QTextCursor(block).setBlockFormat(format);
  }
}

// Bottom of the block's first line, in document coordinates.
qreal FirstLineBottom(QTextDocument& doc, const QTextBlock& block) {
  const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) return rect.bottom();
  const QTextLine line = layout->lineAt(0);
  return rect.top() + line.y() + line.height();
}

// A section heading alone at the foot of a page moves to the next page,
// with what it heads; a table heading right under a section heading takes
// the section heading along. Moves one heading and returns true, or
// returns false when every heading is where it belongs.
bool KeepOneHeadingWithNext(QTextDocument& doc) {
  const qreal pageHeight = doc.pageSize().height();
  auto page = [&](const QTextBlock& b) { return static_cast<int>(std::floor(FirstLineBottom(doc, b) / pageHeight)); };
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level < 2) continue;
    const QTextBlock next = block.next();
    // An empty section's heading is followed by the next section's: those
    // need not share a page.
    if (!next.isValid()) continue;
    if (const int nextLevel = next.blockFormat().headingLevel(); nextLevel > 0 && nextLevel <= level) continue;
    if (page(next) <= page(block)) continue;
    QTextBlock first = block;
    for (QTextBlock above = first.previous(); above.isValid(); above = first.previous()) {
      const int aboveLevel = above.blockFormat().headingLevel();
      if (aboveLevel < 2 || aboveLevel >= first.blockFormat().headingLevel()) break;
      first = above;
    }
    QTextBlockFormat format = first.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(first).setBlockFormat(format);
    return true;
  }
  return false;
}

qreal FooterHeight(QPaintDevice& device) {
  return 2.5 * QFontMetricsF(SheetFont(8), &device).height();
}

void DrawFooter(QPainter& painter, QPaintDevice& device, const QString& title, int page, int pages) {
  const QFont font = SheetFont(8);
  const QFontMetricsF metrics(font, &device);
  const qreal top = device.height() - metrics.height() * 1.5;
  painter.save();
  painter.setFont(font);
  painter.setPen(QPen(QColor(80, 80, 80), 0));
  painter.drawLine(QPointF(0, top - metrics.height() * 0.4), QPointF(device.width(), top - metrics.height() * 0.4));
  const QRectF line(0, top, device.width(), metrics.height());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, title);
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(page).arg(pages));
  painter.restore();
}

bool PrintDocument(QTextDocument& doc, QPagedPaintDevice& device, int fromPage, int toPage) {
  const int pages = Paginate(doc, device);
  const int first = std::max(1, fromPage);
  const int last = toPage > 0 ? std::min(toPage, pages) : pages;
  const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  // The portrait keeps its exact pixels rather than JPEG's approximation.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  const QSizeF body = doc.pageSize();
  for (int page = first; page <= last; ++page) {
    if (page != first && !device.newPage()) return false;
    const qreal top = (page - 1) * body.height();
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), body));
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, top), body);
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
    DrawFooter(painter, device, title, page, pages);
  }
  return painter.end();
}

}  // namespace

QPageLayout SheetPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

QImage PortraitImage(const TPortraitRaster& portrait) {
  QImage image(TPortraitRaster::kWidth, TPortraitRaster::kHeight, QImage::Format_RGB32);
  uint8_t rgb[TPortraitRaster::kRowBytes];
  for (int y = 0; y < TPortraitRaster::kHeight; ++y) {
    portrait.ReadRow(y, rgb);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < TPortraitRaster::kWidth; ++x) line[x] = qRgb(rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]);
  }
  return image;
}

std::unique_ptr<QTextDocument> SheetDocument(const std::string& sheetHtml, const QImage& portrait) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDefaultFont(SheetFont(10));
  doc->setDocumentMargin(0);
  doc->setHtml(PaperHtml(sheetHtml, !portrait.isNull()));
  if (!portrait.isNull()) doc->addResource(QTextDocument::ImageResource, QUrl(kPortraitUrl), portrait);
  ForEachTable(doc->rootFrame(), FormatTechniqueTable);
  TightenSpacing(*doc);
  return doc;
}

int Paginate(QTextDocument& doc, QPagedPaintDevice& device) {
  doc.documentLayout()->setPaintDevice(&device);
  doc.setPageSize(QSizeF(device.width(), device.height() - FooterHeight(device)));
  // One heading at a time, each on the layout the previous move left; a
  // heading moves once at most, so this ends.
  while (KeepOneHeadingWithNext(doc)) {
  }
  return doc.pageCount();
}

bool PrintSheet(QPagedPaintDevice& device, const std::string& sheetHtml, const QImage& portrait, int fromPage,
                int toPage) {
  const std::unique_ptr<QTextDocument> doc = SheetDocument(sheetHtml, portrait);
  return PrintDocument(*doc, device, fromPage, toPage);
}

QByteArray SheetPdf(const std::string& sheetHtml, const QImage& portrait) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  const std::unique_ptr<QTextDocument> doc = SheetDocument(sheetHtml, portrait);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(SheetPageLayout());
    writer.setTitle(doc->metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("もんてぐら"));
    if (!PrintDocument(*doc, writer, 0, 0)) return {};
  }
  return bytes;
}

}  // namespace print
