// The time a portrait load takes through the helper program against
// decoding in the benchmark's own process, as the editor did before the
// helper: alternating samples of each, medians, for a bitmap and an
// enhanced metafile. Prints "picture<TAB>kind<TAB>helper ms<TAB>in-process ms<TAB>n".
//   picture_bench [SAMPLES]
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/PictureHelper.h"
#include "picture/PictureDecoder.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double Millis(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  QTemporaryDir dir;
  // A full-size portrait bitmap, and the test fixture metafile.
  QImage bitmap(193, 217, QImage::Format_RGB888);
  for (int y = 0; y < 217; ++y)
    for (int x = 0; x < 193; ++x) bitmap.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) % 256));
  const QString bmp = dir.filePath(QStringLiteral("portrait.bmp"));
  if (!bitmap.save(bmp, "BMP")) return 1;
  const struct {
    const char* kind;
    QString path;
  } files[] = {{"BMP", bmp}, {"EMF", QStringLiteral(MONTEGURA_FIXTURES "/portrait/picture.emf")}};
  const QString helper = QStringLiteral(MONTEGURA_PICTURE_HELPER);
  for (const auto& f : files) {
    std::vector<double> through, inside;
    for (int i = 0; i < samples; ++i) {
      bool ok = true;
      through.push_back(Millis([&] {
        ok = !app::LoadPictureWith(helper, f.path, app::DefaultHelperLimits()).raster.isNull();
      }));
      inside.push_back(Millis([&] { ok = ok && !picture::DecodeFile(f.path).raster.isNull(); }));
      if (!ok) {
        std::fprintf(stderr, "%s did not load\n", f.kind);
        return 1;
      }
    }
    std::printf("picture\t%s\t%.2f\t%.2f\t%d\n", f.kind, Median(through), Median(inside), samples);
  }
  return 0;
}
