// The sheet laid out on A4: rows of the technique tables never split
// across pages and the header row comes again on each page, a heading never
// stays alone at a page foot, the portrait stands beside the names.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

#include "PdfTools.h"
#include "model/Sjis.h"
#include "print/SheetPrinter.h"

namespace {

// A sheet in the HTML sheet's shape: the names, `fillLines` lines of
// skills, then one technique table of `rows` rows.
std::string Sheet(int fillLines, int rows) {
  std::string html =
      "<html>\n<head>\n<title>GURPS ロープ★スパークデータ 長い人</title>\n</head>\n<body>\n"
      "<h4>炎の男</h4>\n<h1>長い人</h1>\n<h2>一般技能</h2>\n<blockquote>\n";
  // Each fill line pushes the technique table further down the page; the layout tests vary this
  // count to move the table across a page break.
  for (int i = 0; i < fillLines; ++i) html += "<B>技能" + std::to_string(i) + "：</B> 10 LV (1.0 CP)<BR>\n";
  html += "</blockquote>\n<h2>修得技</h2>\n<blockquote>\n<h3>打撃技</h3>\n<table>\n"
          "<tr><th>技名</th><th>CP(LV/威)</th><th>箇所</th><th>レベル</th><th>威力</th></tr>\n";
  // Rows are named 技0号, 技1号 and so on; the 号 ending keeps 技1号 from being counted inside 技10号 when
  // the rows are counted later.
  for (int i = 0; i < rows; ++i)
    html += "<tr><td>技" + std::to_string(i) + "号</td><td>0.5/0</td><td>胸</td><td>10</td><td>1D+0</td></tr>";
  html += "</table>\n</blockquote>\n</body></html>";
  return sjis::Literal(html);
}

// A solid 193 x 217 picture, the size the PDF command test expects of the portrait.
QImage Portrait() {
  QImage image(193, 217, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  return image;
}

// A document laid out on the pages of a PDF writer.
struct Laid {
  // bytes is declared before buffer, so buffer wraps a member that already exists. The writer is
  // made only after the buffer is open, and it is given the sheet page layout before Paginate, so
  // pagination uses that page size.
  explicit Laid(const std::string& sheet, const QImage& portrait = QImage())
      : buffer(&bytes), doc(print::SheetDocument(sheet, portrait)) {
    buffer.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setPageLayout(print::SheetPageLayout());
    pages = print::Paginate(*doc, *writer);
  }
  // Document coordinates run on across pages, so floor(y / page height) gives a zero-based page: y
  // = 2500 on 1000-high pages is page 2.
  int PageOf(qreal y) const { return static_cast<int>(std::floor(y / doc->pageSize().height())); }
  QRectF Rect(const QTextBlock& b) const { return doc->documentLayout()->blockBoundingRect(b); }
  // Returns the first block whose text equals the argument exactly; on a miss it records a test
  // failure and returns an invalid block.
  QTextBlock Find(const QString& text) const {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      if (b.text() == text) return b;
    ADD_FAILURE() << "no block " << text.toStdString();
    return {};
  }
  // Only the root frame's direct children are searched, and the technique table is the first of
  // them that is a table of five columns, matching the five header cells.
  QTextTable* TechniqueTable() const {
    for (QTextFrame* f : doc->rootFrame()->childFrames())
      if (auto* t = qobject_cast<QTextTable*>(f); t && t->columns() == 5) return t;
    return nullptr;
  }

  QByteArray bytes;
  QBuffer buffer;
  std::unique_ptr<QTextDocument> doc;
  // writer is declared last, so it is destroyed first, before the buffer it writes into.
  std::unique_ptr<QPdfWriter> writer;
  // The page count Paginate returned for this layout.
  int pages = 0;
};

TEST(SheetLayout, TableRowsStayWholeOnOnePage) {
  const Laid laid(Sheet(10, 150));
  ASSERT_GE(laid.pages, 3);
  QTextTable* table = laid.TechniqueTable();
  ASSERT_NE(table, nullptr);
  // One header row is what lets the table repeat its header on each page.
  EXPECT_EQ(table->format().headerRowCount(), 1);
  int pagesReached = 0;
  for (int row = 0; row < table->rows(); ++row) {
    const int page = laid.PageOf(laid.Rect(table->cellAt(row, 0).firstCursorPosition().block()).top());
    pagesReached = std::max(pagesReached, page + 1);
    for (int column = 0; column < table->columns(); ++column) {
      const QRectF cell = laid.Rect(table->cellAt(row, column).firstCursorPosition().block());
      // The bottom is checked 0.01 higher, so a cell ending exactly on a boundary counts on its
      // own page: a bottom of 2000 on 1000-high pages would give page 2, but 1999.99 gives page 1.
      EXPECT_EQ(laid.PageOf(cell.top()), page) << "row " << row << " column " << column;
      EXPECT_EQ(laid.PageOf(cell.bottom() - 0.01), page) << "row " << row << " column " << column;
    }
  }
  // The largest page reached by any row must be the last page, so the table runs on to the end.
  EXPECT_EQ(pagesReached, laid.pages);
}

// Wherever the page break falls, the table heading is on the page of the
// table's first row, and the section heading on the page of what it heads.
TEST(SheetLayout, HeadingsStayWithWhatTheyHead) {
  // Fill counts of 30, 33, … 90 give 21 layouts, sliding the short table across the page break.
  for (int fill = 30; fill <= 90; fill += 3) {
    const Laid laid(Sheet(fill, 3));
    const QTextBlock heading = laid.Find(QStringLiteral("打撃技"));
    const QTextBlock section = laid.Find(QStringLiteral("修得技"));
    QTextTable* table = laid.TechniqueTable();
    ASSERT_NE(table, nullptr);
    // Row 0 is the header, so row 1 is the first body row; its bottom gives the page the table
    // body starts on.
    const int tablePage = laid.PageOf(laid.Rect(table->cellAt(1, 0).firstCursorPosition().block()).bottom());
    EXPECT_EQ(laid.PageOf(laid.Rect(heading).bottom()), tablePage) << fill << " lines before";
    EXPECT_EQ(laid.PageOf(laid.Rect(section).bottom()), tablePage) << fill << " lines before";
  }
}

TEST(SheetLayout, PortraitStandsBesideTheNamesAtTheTop) {
  // With no fill and a single row, everything stays near the top of the first page.
  const Laid laid(Sheet(0, 1), Portrait());
  const QRectF name = laid.Rect(laid.Find(QStringLiteral("長い人")));
  QRectF picture;
  // picture ends as the rectangle of the last block that holds an image fragment.
  for (QTextBlock b = laid.doc->begin(); b.isValid(); b = b.next())
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) picture = laid.Rect(b);
  ASSERT_TRUE(picture.isValid());
  EXPECT_EQ(laid.PageOf(picture.top()), 0);
  // Overlapping top and bottom tests show the portrait shares vertical space with the name, and
  // its left edge past the middle of the name block puts it to the right.
  EXPECT_LT(picture.top(), name.bottom());
  EXPECT_GT(picture.bottom(), name.top());
  EXPECT_GT(picture.left(), name.left() + name.width() / 2);
  EXPECT_LT(picture.top(), laid.Rect(laid.Find(QStringLiteral("一般技能"))).top());

  const Laid without(Sheet(0, 1));
  EXPECT_TRUE(without.doc->toHtml().indexOf(QStringLiteral("<img")) < 0);
}

// Printing a page range paints only those pages; each carries the footer
// with the character and the page among all pages.
TEST(SheetPrint, PageRangeAndFooter) {
  QTemporaryDir dir;
  const std::string sheet = Sheet(10, 150);
  // Prints the sheet pages from to to into its own PDF; 0, 0 asks for all pages.
  auto print = [&](int from, int to) {
    const QString path = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(from).arg(to));
    QPdfWriter writer(path);
    writer.setPageLayout(print::SheetPageLayout());
    EXPECT_TRUE(print::PrintSheet(writer, sheet, QImage(), from, to));
    return path;
  };
  const QString all = print(0, 0);
  const int pages = pdftest::PageCount(all);
  ASSERT_GE(pages, 3);
  // Matches the last page's footer marker: with 4 pages it matches "4 / 4", with any spacing
  // around the slash.
  const QRegularExpression last(QStringLiteral("\\b%1\\s*/\\s*%1\\b").arg(pages));
  const struct {
    int from, to, pages;
    bool firstRow;
  } cases[] = {{0, 0, pages, true}, {2, 3, 2, false}, {pages, 0, 1, false}, {2, pages + 5, pages - 1, false},
               {1, 1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
    const QString path = print(c.from, c.to);
    EXPECT_EQ(pdftest::PageCount(path), c.pages);
    const QString text = pdftest::Text(path);
    EXPECT_EQ(text.contains(QStringLiteral("技0号")), c.firstRow);
    // The footer title appears once on each printed page.
    EXPECT_EQ(text.count(QStringLiteral("GURPS ロープ★スパークデータ 長い人")), c.pages) << text.toStdString();
    // The last-page marker appears only when the range reaches the final page.
    EXPECT_EQ(text.contains(last), c.to == 0 || c.to >= pages);
  }
}

TEST(SheetPdf, EveryRowOnceAndTheHeaderOnEveryPage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.pdf"));
  // The poppler tools read from a path, so the bytes from SheetPdf are first written to a file.
  const QByteArray pdf = print::SheetPdf(Sheet(10, 150), Portrait());
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  const int pages = pdftest::PageCount(path);
  ASSERT_GE(pages, 3);
  // Each page is extracted on its own with -f and -l, so every page must show the repeated header
  // cell 技名.
  for (int page = 1; page <= pages; ++page) {
    const QString text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                                    QStringLiteral("-l"), QString::number(page),
                                                                    path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("技名"))) << "page " << page;
  }
  const QString all = pdftest::Text(path);
  // Each row name must appear exactly once in the whole text: a row split across a break or
  // printed twice would change the count.
  for (int i = 0; i < 150; ++i)
    EXPECT_EQ(all.count(QStringLiteral("技%1号").arg(i)), 1) << i;
}

}  // namespace
