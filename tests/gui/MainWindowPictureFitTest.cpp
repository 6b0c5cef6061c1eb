// "画像を縮小して読み込む...": beside 画像を開く, a chooser on every kind the
// program reads (PNG, JPEG and GIF first) and a larger picture scaled down
// to fit the portrait, centred on white; 画像を開く stays as it was.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "platform/FileChooser.h"

using guitest::FormFixture;
using Rgb = TPortraitRaster::Rgb;

namespace {

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

class MainWindowPictureFit : public FormFixture {
 protected:
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  void Load(QAction* command, const QString& path) {
    filter.clear();
    ui::TFileChooser::SetAnswerer([this, path](const ui::TFileChooser& chooser) {
      filter = chooser.Filter();
      return ui::TFileChooser::Answer{path, 1};
    });
    // A chosen picture loads beside the window: wait until it is shown.
    if (path.isEmpty())
      command->trigger();
    else
      WaitForPicture([command] { command->trigger(); });
    EXPECT_FALSE(filter.isEmpty()) << "the chooser was not shown";
  }
  // Left half red, right half blue.
  QString Picture(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    const QString path = tmp.filePath(QStringLiteral("p%1x%2.%3").arg(width).arg(height).arg(QLatin1String(format)));
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  Rgb At(int x, int y) { return form->Wrestler->Portrait->Pixel(x, y); }

  QTemporaryDir tmp;
  QString filter;
};

TEST_F(MainWindowPictureFit, ChooserOffersEveryKindWithTheCommonOnesFirst) {
  const QList<QAction*> items = form->File1->actions();
  EXPECT_EQ(items.indexOf(form->I2), items.indexOf(form->I1) + 1);
  EXPECT_EQ(form->I2->text(), QStringLiteral("画像を縮小して読み込む(&R)..."));
  Load(form->I2, {});
  const QStringList parts = filter.split(QLatin1Char('|'));
  ASSERT_GE(parts.size(), 2);
  EXPECT_EQ(parts[1], QStringLiteral("*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf"));
  EXPECT_TRUE(parts[0].startsWith(QStringLiteral("画像 (*.png;*.jpg;*.jpeg;*.gif;")));
  EXPECT_EQ(At(0, 0), (Rgb{0, 0, 0})) << "cancelled: still the blank portrait";
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// A wide picture takes the whole width, centred from top to bottom; the
// original command still cuts the same file to its top-left corner.
TEST_F(MainWindowPictureFit, LargePictureScaledToFitCentredOnWhite) {
  const QString wide = Picture(400, 200, "jpg");
  Load(form->I2, wide);
  EXPECT_TRUE(TakeMessages().isEmpty());
  auto near = [](Rgb a, Rgb b) {  // JPEG keeps colours nearly
    return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
  };
  EXPECT_TRUE(near(At(10, 108), kRed));
  EXPECT_TRUE(near(At(182, 108), kBlue));
  EXPECT_EQ(At(96, 20), kWhite);
  EXPECT_EQ(At(96, 200), kWhite);
  EXPECT_TRUE(form->HasUnsavedChanges());
  form->Undo1->trigger();  // one step of undo, as a picture loaded by 画像を開く
  EXPECT_EQ(At(0, 0), (Rgb{0, 0, 0}));

  Load(form->I1, wide);
  EXPECT_TRUE(near(At(192, 108), kRed));  // cut: the left half fills the frame
  EXPECT_TRUE(near(At(10, 10), kRed));

  // A tall picture: the whole height, centred from side to side.
  Load(form->I2, Picture(100, 434, "png"));
  EXPECT_EQ(At(75, 100), kRed);
  EXPECT_EQ(At(117, 100), kBlue);
  EXPECT_EQ(At(10, 100), kWhite);
  EXPECT_EQ(At(185, 100), kWhite);
}

TEST_F(MainWindowPictureFit, AFileThatIsNoPictureLeavesThePortrait) {
  const QString path = tmp.filePath(QStringLiteral("broken.png"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  Load(form->I2, path);
  const QStringList shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("画像を読み込めませんでした: broken.png")));
  EXPECT_EQ(At(0, 0), (Rgb{0, 0, 0}));
  EXPECT_FALSE(form->HasUnsavedChanges());
}

}  // namespace
