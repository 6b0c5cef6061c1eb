// Loading a picture as the portrait through the picture chooser.
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "platform/FileChooser.h"

using guitest::FormFixture;
using Rgb = TPortraitRaster::Rgb;

namespace {

// Probe colours: white where the loaded picture does not reach, red and blue inside the fixture
// pictures.
const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// MONTEGURA_FIXTURES is a string literal, so it joins "/portrait/" at compile time; for example,
// "icon.ico" gives <fixtures>/portrait/icon.ico.
QString Fixture(const char* name) { return QStringLiteral(MONTEGURA_FIXTURES "/portrait/") + QLatin1String(name); }

// Every pixel of a test bitmap is different, so a shift or a scale shows.
QColor Pattern(int x, int y) { return QColor(x % 256, y % 256, (x * 7 + y * 3) % 256); }
// The pattern as the portrait raster reports it; for example, (42, 7) gives {42, 7, (294 + 21) %
// 256 = 59}.
Rgb PatternRgb(int x, int y) {
  QColor c = Pattern(x, y);
  return Rgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
}

class MainWindowPortrait : public FormFixture {
 protected:
  // Clears the answerer, so a lambda that holds this fixture cannot answer a chooser after the
  // fixture is gone.
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  // Answers the picture chooser with `path` (empty: cancel) and runs the
  // menu command.
  void OpenPicture(const QString& path) {
    // Cleared first, so the check at the end sees only what this chooser reported.
    offeredFilter.clear();
    // The filter is recorded so the call can prove the chooser appeared.
    ui::TFileChooser::SetAnswerer([this, path](const ui::TFileChooser& chooser) {
      offeredFilter = chooser.Filter();
      return ui::TFileChooser::Answer{path, 1};
    });
    // A cancel loads nothing, so only a chosen path waits for the picture to arrive.
    if (path.isEmpty())
      form->I1->trigger();
    else
      WaitForPicture([&] { form->I1->trigger(); });
    // An empty filter means the answerer never ran, so the menu command never reached the chooser.
    EXPECT_FALSE(offeredFilter.isEmpty()) << "the chooser was not shown";
  }
  // Writes a 24-bit BMP of the pattern into the temporary folder, named by its size (for example,
  // p100x100.bmp). A failed save fails the test, but the path is still returned.
  QString WriteBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixelColor(x, y, Pattern(x, y));
    const QString path = tmp.filePath(QStringLiteral("p%1x%2.bmp").arg(width).arg(height));
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
  // Reads through the wrestler's portrait, which LoadingChangesNoPanel shows is the same object as
  // Image1.
  Rgb At(int x, int y) { return form->Wrestler->Portrait->Pixel(x, y); }

  // Deleted with the fixture, along with every bitmap written into it.
  QTemporaryDir tmp;
  QString offeredFilter;
};

// Only the filter is checked: the four kinds together, then each alone, then one group for PNG,
// JPEG and GIF, all as "label|patterns" pairs.
TEST_F(MainWindowPortrait, ChooserOffersTheFourKindsThenTodaysFormats) {
  OpenPicture({});
  EXPECT_EQ(offeredFilter.toStdString(),
            QStringLiteral("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
                           "ｱｲｺﾝ (*.ico)|*.ico|ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)|*.emf|ﾒﾀﾌｧｲﾙ (*.wmf)|*.wmf|"
                           "PNG・JPEG・GIF (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg;*.gif").toStdString());
  // The blank portrait is black at the origin.
  EXPECT_EQ(At(0, 0), (Rgb{0, 0, 0})) << "cancelled: still the blank portrait";
}

// A 100 x 100 bitmap lands at the top-left unscaled. Every pixel past 99, up to the portrait's 193
// x 217 bounds, is white, and (192, 216) is the last pixel.
TEST_F(MainWindowPortrait, SmallBitmapFromTheTopLeftWhiteBeyond) {
  OpenPicture(WriteBitmap(100, 100));
  EXPECT_EQ(At(0, 0), PatternRgb(0, 0));
  EXPECT_EQ(At(99, 99), PatternRgb(99, 99));
  EXPECT_EQ(At(42, 7), PatternRgb(42, 7));
  for (auto [x, y] : {std::pair{100, 0}, {0, 100}, {100, 100}, {192, 216}, {192, 0}})
    EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
  EXPECT_EQ(form->Image1->Picture().size(), QSize(193, 217));
}

// A 300 x 260 bitmap exceeds 193 x 217. Each probe matches the pattern at the same coordinates, so
// the surplus is cut off at the right and bottom rather than shrunk.
TEST_F(MainWindowPortrait, LargeBitmapIsCroppedNotScaled) {
  OpenPicture(WriteBitmap(300, 260));
  for (auto [x, y] : {std::pair{0, 0}, {192, 216}, {192, 0}, {0, 216}, {150, 100}})
    EXPECT_EQ(At(x, y), PatternRgb(x, y)) << x << "," << y;
}

// Icons give their largest image; transparency shows white; metafiles are
// drawn at their own 60 x 45 size.
TEST_F(MainWindowPortrait, IconPngAndMetafiles) {
  struct Probe {
    int x, y;
    Rgb colour;
  };
  const struct {
    const char* file;
    std::vector<Probe> probes;
  } cases[] = {
      {"icon.ico", {{0, 0, {255, 0, 255}}, {47, 47, {255, 0, 255}}, {48, 0, kWhite}, {0, 48, kWhite}}},
      {"picture.png", {{5, 5, kWhite}, {15, 5, kRed}, {19, 19, kRed}, {20, 5, kWhite}}},
      {"picture.emf", {{3, 3, kRed}, {55, 40, kRed}, {20, 15, kBlue}, {38, 28, kBlue}, {65, 10, kWhite}, {10, 50, kWhite}}},
      {"picture.wmf", {{3, 3, kRed}, {55, 40, kRed}, {20, 15, kBlue}, {38, 28, kBlue}, {65, 10, kWhite}, {10, 50, kWhite}}},
  };
  AnswerQuestionsWith(QStringLiteral("破棄"));  // New asks about the previous picture
  for (const auto& c : cases) {
    // Each case starts from a new character, so no probe can see what the previous file left.
    form->New1->trigger();
    OpenPicture(Fixture(c.file));
    // Any message means the file failed to load.
    EXPECT_TRUE(TakeMessages().isEmpty()) << c.file;
    for (const Probe& p : c.probes) EXPECT_EQ(At(p.x, p.y), p.colour) << c.file << " at " << p.x << "," << p.y;
  }
}

// A file that cannot be read is reported and leaves the portrait, the
// record and the totals as they were.
TEST_F(MainWindowPortrait, UnreadablePictureChangesNothing) {
  // A real picture is loaded first, so "unchanged" is measured against a loaded portrait rather
  // than the blank one.
  OpenPicture(WriteBitmap(10, 10));
  const QImage before = form->Image1->Picture();
  const QString total = form->Edit54->text();

  // Writes raw bytes into the temporary folder and returns the full path; the file closes when the
  // lambda returns.
  auto write = [this](const char* name, const QByteArray& bytes) {
    QFile f(tmp.filePath(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // Five failures: a bitmap header with no bitmap, two metafile names holding filler bytes, an
  // unsupported extension, and a file that does not exist.
  const QString files[] = {
      write("damaged.bmp", "BM this is not a bitmap"),
      write("damaged.emf", QByteArray(200, '\x01')),
      write("damaged.wmf", QByteArray("\xd7\xcd\xc6\x9a") + QByteArray(60, '\xff')),
      write("picture.txt", "text"),
      tmp.filePath(QStringLiteral("missing.bmp")),
  };
  for (const QString& file : files) {
    OpenPicture(file);
    const QStringList shown = TakeMessages();
    // Stops at the first file that gives no message or several, before shown[0] is read.
    ASSERT_EQ(shown.size(), 1) << file.toStdString();
    EXPECT_TRUE(shown[0].contains(QFileInfo(file).fileName())) << shown[0].toStdString();
    EXPECT_EQ(form->Image1->Picture(), before) << file.toStdString();
  }
  // Checked once after all five failures: the total shown in Edit54 is unchanged.
  EXPECT_EQ(form->Edit54->text(), total);
  // A picture load leaves the character file name empty, even after a failure.
  EXPECT_TRUE(form->CurrentFileName.isEmpty());
}

TEST_F(MainWindowPortrait, LoadingChangesNoPanel) {
  form->Edit1->setText(QStringLiteral("太郎"));
  const QString total = form->Edit54->text();
  OpenPicture(Fixture("picture.png"));
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("太郎"));
  EXPECT_EQ(form->Edit54->text(), total);
  // Pointer equality: loading changes the raster's pixels, not which raster the wrestler points
  // to.
  EXPECT_EQ(form->Wrestler->Portrait, static_cast<TPortraitRaster*>(form->Image1));
}

// The portrait travels through the character file. Needs the file
// commands, which the file module provides.
TEST_F(MainWindowPortrait, SaveAndReopenKeepThePortrait) {
  OpenPicture(WriteBitmap(100, 100));
  const QImage loaded = form->Image1->Picture();
  const QString file = tmp.filePath(QStringLiteral("taro.rsp"));
  // Answers both the Save As chooser and the later Open chooser with the same .rsp path.
  ui::TFileChooser::SetAnswerer([file](const ui::TFileChooser&) { return ui::TFileChooser::Answer{file, 1}; });
  form->SaveAs1->trigger();
  ASSERT_TRUE(QFileInfo::exists(file));
  form->New1->trigger();
  // Proves New cleared the portrait, so the final equality shows the reopened file carried it.
  ASSERT_NE(form->Image1->Picture(), loaded);
  form->Open1->trigger();
  EXPECT_EQ(form->Image1->Picture(), loaded);
}

}  // namespace
