// Metafiles are untrusted input for old C converters: damaged and
// truncated files must give an error or a picture, never a crash (the
// suite runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <QFile>

#include "picture/Metafile.h"

namespace {

QByteArray Fixture(const char* name) {
  QFile f(QStringLiteral(MONTEGURA_FIXTURES "/portrait/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

using Render = picture::MetafileImage (*)(const QByteArray&, QSize);

void ExpectErrorOrPicture(Render render, const QByteArray& bytes, const std::string& what) {
  const QSize clip(193, 217);
  const picture::MetafileImage m = render(bytes, clip);
  if (m.image.isNull())
    EXPECT_FALSE(m.error.isEmpty()) << what;
  else
    EXPECT_EQ(m.image.size(), clip) << what;
}

TEST(MetafileInput, DamagedAndTruncatedFilesAreRefusedOrDrawn) {
  const struct {
    const char* file;
    Render render;
  } kinds[] = {{"picture.emf", &picture::RenderEnhancedMetafileBytes}, {"picture.wmf", &picture::RenderWindowsMetafileBytes}};
  for (const auto& kind : kinds) {
    const QByteArray good = Fixture(kind.file);
    ASSERT_FALSE(good.isEmpty());
    const picture::MetafileImage whole = kind.render(good, QSize(193, 217));
    EXPECT_EQ(whole.natural, QSize(60, 45)) << kind.file;

    for (qsizetype n = 0; n < good.size(); n += 3)
      ExpectErrorOrPicture(kind.render, good.left(n), std::string(kind.file) + " cut at " + std::to_string(n));

    // Deterministic byte damage, including the header and record sizes.
    quint32 seed = 12345;
    for (int round = 0; round < 300; ++round) {
      QByteArray bad = good;
      for (int k = 0; k < 1 + round % 4; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const qsizetype at = qsizetype(seed >> 8) % bad.size();
        bad[at] = char((seed >> 24) & 0xFF);
      }
      ExpectErrorOrPicture(kind.render, bad, std::string(kind.file) + " damage round " + std::to_string(round));
    }
  }
}

// A header that claims an enormous picture is refused before drawing.
TEST(MetafileInput, ImplausibleSizesAreRefused) {
  QByteArray emf = Fixture("picture.emf");
  const qint32 huge = 2'000'000'000;
  std::memcpy(emf.data() + 32, &huge, 4);  // the frame's right edge
  EXPECT_TRUE(picture::RenderEnhancedMetafileBytes(emf, QSize(193, 217)).image.isNull());

  QByteArray wmf = Fixture("picture.wmf");
  const quint16 inch = 1;  // 749 units at one unit per inch: 71,904 pixels wide
  std::memcpy(wmf.data() + 14, &inch, 2);
  EXPECT_TRUE(picture::RenderWindowsMetafileBytes(wmf, QSize(193, 217)).image.isNull());
}

}  // namespace
