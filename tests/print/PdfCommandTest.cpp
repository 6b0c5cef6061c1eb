// montegura-cli pdf on the character files of the io tests: the PDF a
// person would print, read back with the poppler tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PdfTools.h"

namespace {

// The catalog directory passed with --catalogs to every command these tests run.
const QString kCatalogs = QStringLiteral(MONTEGURA_FIXTURES "/catalog");

// Builds a path under the io fixtures directory from a UTF-8 file name, such as new.rsp or
// new.html.
QString Fixture(const char* name) { return QStringLiteral(MONTEGURA_FIXTURES "/io/") + QString::fromUtf8(name); }

// status stays -1 and both outputs stay empty when the process timed out or crashed, so any check
// of status == 0 fails.
struct CliResult {
  int status = -1;
  QByteArray out, err;
};

// Runs the tool where no display exists, whatever platform is asked for.
CliResult RunCli(const QStringList& args) {
  // DISPLAY and WAYLAND_DISPLAY are removed while xcb is still asked for, so a command that tried
  // to open that platform could not connect; a passing run shows the command works without a
  // display.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(MONTEGURA_CLI), args);
  CliResult r;
  // The wait is 120000 ms, two minutes; a timeout or an abnormal exit returns the default result
  // with status -1.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

TEST(PdfCommand, SheetsOfANewAndAFullCharacter) {
  // Each case gives the expected page count, the ring name in the footer title, the CP total as
  // printed and how many pictures the PDF holds.
  const struct {
    const char* file;
    int pages;
    const char* ringName;
    const char* total;
    int images;
  } cases[] = {
      {"new.rsp", 1, "", "-10.0", 1},
      {"full.rsp", 2, "ザ・グレート①", "157.5", 1},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each PDF goes into the temporary directory under the fixture's name plus .pdf, for example
    // new.rsp.pdf.
    const QString pdf = dir.filePath(QString::fromUtf8(c.file) + QStringLiteral(".pdf"));
    const CliResult r =
        RunCli({QStringLiteral("pdf"), Fixture(c.file), QStringLiteral("--catalogs"), kCatalogs, QStringLiteral("-o"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // With -o the PDF goes to the file, so nothing may reach standard output.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(pdftest::PageCount(pdf), c.pages);

    const QString text = pdftest::Text(pdf);
    // The title line in the footer, with nothing after the fixed text for
    // a character without a name.
    EXPECT_TRUE(text.contains((QStringLiteral("GURPS ロープ★スパークデータ ") + QString::fromUtf8(c.ringName)).trimmed() +
                              u'\n'))
        << text.toStdString();
    // The total is escaped so the dot in 157.5 matches only a dot, and \s* lets pdftotext put
    // spaces or a line break between the label and the number.
    const QRegularExpression total(QStringLiteral("総計ＣＰ：\\s*") + QRegularExpression::escape(c.total));
    EXPECT_TRUE(total.match(text).hasMatch()) << text.toStdString();
    for (const char* heading : {"パーソナルデータ", "能力値", "ロープ★スパーク必須特徴", "一般特徴", "癖", "プロレス技能",
                                "一般技能", "修得技"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;

    // The Japanese font travels inside the file.
    const QStringList fonts = pdftest::Fonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_TRUE(fonts.join(u'\n').contains(QStringLiteral("IPAPGothic"))) << fonts.join(u'\n').toStdString();
    // A pdffonts line passes when any of its yes/no columns reads yes.
    for (const QString& font : fonts) EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();

    // The portrait at full resolution on the first page, without lossy
    // compression.
    const QStringList images = pdftest::Images(pdf);
    ASSERT_EQ(images.size(), c.images) << images.join(u'\n').toStdString();
    // pdfimages -list columns by index: 0 page, 3 width, 4 height, 8 encoding. An encoding of
    // "image" means the picture is stored unencoded rather than as JPEG, and 193 x 217 is the
    // portrait's full size.
    const QStringList fields = images[0].split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 5);
    EXPECT_EQ(fields[0], QStringLiteral("1"));
    EXPECT_EQ(fields[3], QStringLiteral("193"));
    EXPECT_EQ(fields[4], QStringLiteral("217"));
    ASSERT_GE(fields.size(), 9);
    EXPECT_EQ(fields[8], QStringLiteral("image"));
  }
}

TEST(PdfCommand, WritesToTheStandardOutputAndKeepsTheOtherCommandsHeadless) {
  // Without -o the command writes the whole PDF to standard output: it must start with the %PDF-
  // header and, once the trailing newline is trimmed, end with %%EOF.
  const CliResult pdf = RunCli({QStringLiteral("pdf"), Fixture("new.rsp"), QStringLiteral("--catalogs"), kCatalogs});
  ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
  EXPECT_TRUE(pdf.out.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.out.trimmed().endsWith("%%EOF"));

  // The sheet command runs in the same display-less environment, and its output must equal the
  // golden new.html byte for byte.
  const CliResult sheet = RunCli({QStringLiteral("sheet"), Fixture("new.rsp"), QStringLiteral("--catalogs"), kCatalogs});
  ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
  QFile golden(Fixture("new.html"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(sheet.out, golden.readAll());
}

}  // namespace
