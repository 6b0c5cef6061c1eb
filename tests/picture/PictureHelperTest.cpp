// The helper program as the editor runs it: sound pictures come back
// pixel for pixel as they were decoded in the editor's own process before
// the helper; every way the helper can fail is a message naming the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "app/PictureHelper.h"
#include "picture/Metafile.h"
#include "picture/PictureDecoder.h"

namespace {

const QString kHelper = QStringLiteral(MONTEGURA_PICTURE_HELPER);

QString Fixture(const char* name) { return QStringLiteral(MONTEGURA_FIXTURES "/portrait/") + QLatin1String(name); }

// The portrait as the editor made it in its own process before the helper:
// Qt's reader at natural size (an icon's largest image) or the metafile
// drawn at its own size, painted from the top-left onto the white raster.
QImage DecodedInProcess(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  QImage picture;
  if (ext == u"emf" || ext == u"wmf") {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const QSize clip(193, 217);
    picture = (ext == u"emf" ? picture::RenderEnhancedMetafileBytes(bytes, clip)
                             : picture::RenderWindowsMetafileBytes(bytes, clip)).image;
  } else {
    QImageReader reader(path, ext == u"jpg" ? QByteArray("jpeg") : ext.toLatin1());
    reader.setDecideFormatFromContent(false);
    picture = reader.read();
    for (int i = 1; ext == u"ico" && i < reader.imageCount() && reader.jumpToImage(i); ++i) {
      QImage next = reader.read();
      if (qint64(next.width()) * next.height() > qint64(picture.width()) * picture.height()) picture = next;
    }
  }
  if (picture.isNull()) return {};
  QImage raster(193, 217, QImage::Format_RGB32);
  raster.fill(Qt::white);
  QPainter p(&raster);
  p.drawImage(0, 0, picture);
  p.end();
  return raster;
}

QColor Pattern(int x, int y) { return QColor(x % 256, y % 256, (x * 7 + y * 3) % 256); }

// Pictures written by Qt in formats and sizes the fixtures do not cover
// (Qt writes no GIF; the seed corpus has those).
QStringList GeneratedPictures(const QTemporaryDir& dir) {
  QStringList paths;
  const auto save = [&](const QImage& image, const char* name, const char* format) {
    const QString path = dir.filePath(QLatin1String(name));
    EXPECT_TRUE(image.save(path, format)) << name;
    paths << path;
  };
  QImage pattern(300, 260, QImage::Format_RGB888);
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) pattern.setPixelColor(x, y, Pattern(x, y));
  save(pattern, "large.bmp", "BMP");
  save(pattern.copy(0, 0, 100, 100), "small.bmp", "BMP");
  save(pattern.copy(0, 0, 64, 40).convertToFormat(QImage::Format_Indexed8), "palette.bmp", "BMP");
  QImage alpha(50, 30, QImage::Format_ARGB32);
  for (int y = 0; y < alpha.height(); ++y)
    for (int x = 0; x < alpha.width(); ++x) alpha.setPixel(x, y, qRgba(200, x * 5, y * 8, x * 5));
  save(alpha, "alpha.png", "PNG");
  save(pattern, "photo.jpg", "JPEG");
  save(pattern.copy(0, 0, 120, 90), "photo.jpeg", "JPEG");
  save(alpha.copy(0, 0, 32, 32), "icon32.ico", "ICO");
  return paths;
}

// The fixtures, generated pictures, the two EMFs that used to abort the
// editor one after the other, and every seed of the picture fuzzers (public
// samples and pictures made with ImageMagick, named by their kind).
QStringList SoundCandidates(const QTemporaryDir& dir) {
  QStringList files = GeneratedPictures(dir);
  for (const char* name : {"icon.ico", "picture.png", "picture.emf", "picture.wmf"}) files << Fixture(name);
  for (const char* name : {"picture_emf/emf-first.emf", "picture_emf/emf-second.emf"})
    files << QStringLiteral(MONTEGURA_REGRESSIONS "/") + QLatin1String(name);
  const QStringList kinds = {"*.bmp", "*.ico", "*.png", "*.jpg", "*.jpeg", "*.gif", "*.emf", "*.wmf"};
  for (const QFileInfo& corpus : QDir(QStringLiteral(MONTEGURA_CORPUS)).entryInfoList({"picture_*"}, QDir::Dirs))
    for (const QFileInfo& seed : QDir(corpus.filePath()).entryInfoList(kinds, QDir::Files)) files << seed.filePath();
  return files;
}

TEST(PictureHelper, SoundPicturesMatchTheInProcessDecode) {
  QTemporaryDir dir;
  int matched = 0;
  for (const QString& file : SoundCandidates(dir)) {
    SCOPED_TRACE(file.toStdString());
    const QImage expected = DecodedInProcess(file);
    const app::PictureLoad load = app::LoadPictureWith(kHelper, file, app::DefaultHelperLimits());
    if (expected.isNull()) {
      EXPECT_TRUE(load.raster.isNull()) << "refused in process, decoded by the helper";
      EXPECT_FALSE(load.error.isEmpty());
      continue;
    }
    ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    ASSERT_EQ(load.raster.size(), QSize(193, 217));
    EXPECT_EQ(load.raster.convertToFormat(QImage::Format_RGB32), expected);
    ++matched;
  }
  EXPECT_GE(matched, 40);
}

// The helper's own refusals reach the message with its reason.
TEST(PictureHelper, RefusedPicturesGiveTheHelpersReason) {
  QTemporaryDir dir;
  const auto write = [&dir](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // Chosen as a picture, a pipe without a writer blocks no one, and each
  // of these is named for what it is.
  const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
  EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
  EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.png"))));
  EXPECT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.bmp")), dir.filePath(QStringLiteral("dangling.bmp"))));
  const struct {
    QString file;
    const char* reason;
  } cases[] = {
      {dir.filePath(QStringLiteral("missing.bmp")), "ファイルが見つかりません"},
      {write("notes.txt", "text"), "この種類の画像は開けません (.txt)"},
      {write("damaged.emf", QByteArray(200, '\x01')), "エンハンスメタファイルではありません"},
      {write("damaged.wmf", QByteArray("\xd7\xcd\xc6\x9a") + QByteArray(60, '\xff')), "メタファイル"},
      {write("damaged.bmp", "BM this is not a bitmap"), ""},
      {write("empty.png", ""), ""},
      {fifo, "通常のファイルではありません (名前付きパイプ)"},
      {dir.filePath(QStringLiteral("folder.png")), "フォルダです"},
      {dir.filePath(QStringLiteral("zero.png")), "通常のファイルではありません (デバイス)"},
      {dir.filePath(QStringLiteral("dangling.bmp")), "リンク先のファイルがありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const app::PictureLoad load = app::LoadPictureWith(kHelper, c.file, app::DefaultHelperLimits());
    EXPECT_TRUE(load.raster.isNull());
    const QStringList lines = load.error.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << load.error.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("画像を読み込めませんでした: ") + QFileInfo(c.file).fileName());
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    EXPECT_TRUE(lines[1].contains(QString::fromUtf8(c.reason))) << lines[1].toStdString();
  }
}

// A stand-in helper: a shell script doing one thing wrong.
QString FakeHelper(const QTemporaryDir& dir, const char* name, const QByteArray& body) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + body + "\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

TEST(PictureHelper, EveryFailureIsAMessageNamingTheFile) {
  QTemporaryDir dir;
  const QString picture = Fixture("picture.png");
  app::HelperLimits quick;
  quick.wallMs = 1500;
  quick.cpuSeconds = 1;
  quick.addressSpace = 0;
  const struct {
    const char* name;
    QByteArray script;
    const char* reason;
  } cases[] = {
      {"segfault", "kill -SEGV $$", "異常終了しました (SIGSEGV)"},
      {"abort", "kill -ABRT $$", "異常終了しました (SIGABRT)"},
      {"exit-code", "exit 3", "異常終了しました (終了コード 3)"},
      {"hang", "exec sleep 30", "時間がかかりすぎたため中止しました (1.5 秒)"},
      {"spin", "while :; do :; done", "時間がかかりすぎたため中止しました (CPU 時間の上限)"},
      {"silent", "exit 0", "出力が正しくありません"},
      {"garbage", "echo hello", "出力が正しくありません"},
      {"short-raster", "printf 'MONTEGURA-PICTURE 1 RASTER 193 217\\nabc'", "出力が正しくありません"},
      {"bad-length", "printf 'MONTEGURA-PICTURE 1 ERROR 99\\nshort'", "出力が正しくありません"},
      {"flood", "exec cat /dev/zero", "出力が正しくありません (大きすぎます)"},
      {"reason", "printf 'MONTEGURA-PICTURE 1 ERROR 6\\nreason'", "reason"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app::HelperLimits limits = quick;
    // One second of CPU time may take many seconds on a busy machine.
    if (std::string_view(c.name) == "spin") limits.wallMs = 60000;
    const app::PictureLoad load = app::LoadPictureWith(FakeHelper(dir, c.name, c.script), picture, limits);
    EXPECT_TRUE(load.raster.isNull());
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("画像を読み込めませんでした: picture.png\n")))
        << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(QString::fromUtf8(c.reason))) << load.error.toStdString();
  }
  const app::PictureLoad missing =
      app::LoadPictureWith(dir.filePath(QStringLiteral("no-such-helper")), picture, quick);
  EXPECT_TRUE(missing.error.contains(QStringLiteral("no-such-helper を起動できません"))) << missing.error.toStdString();
}

// The address-space and CPU limits are set on the helper's process before
// it starts; it reports what it got as its reason.
TEST(PictureHelper, LimitsReachTheHelper) {
  QTemporaryDir dir;
  const QString helper = FakeHelper(dir, "limits",
                                    "t=\"as=$(ulimit -v) cpu=$(ulimit -t) core=$(ulimit -c)\"\n"
                                    "printf 'MONTEGURA-PICTURE 1 ERROR %d\\n%s' ${#t} \"$t\"");
  app::HelperLimits limits;
  limits.addressSpace = 512LL << 20;
  limits.cpuSeconds = 4;
  const app::PictureLoad load = app::LoadPictureWith(helper, Fixture("picture.png"), limits);
  EXPECT_TRUE(load.error.endsWith(QStringLiteral("\nas=524288 cpu=4 core=0"))) << load.error.toStdString();
}

// Whatever the fuzzers found that crashes, hangs or exhausts a decoder
// comes back from the real helper as a message, never as a crash here.
TEST(PictureHelper, FuzzFindingsGiveAMessage) {
  int inputs = 0;
  for (const QFileInfo& kind : QDir(QStringLiteral(MONTEGURA_REGRESSIONS)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    for (const QFileInfo& input : QDir(kind.filePath()).entryInfoList(QDir::Files)) {
      SCOPED_TRACE(input.filePath().toStdString());
      ++inputs;
      const app::PictureLoad load = app::LoadPictureWith(kHelper, input.filePath(), app::DefaultHelperLimits());
      if (load.raster.isNull()) {
        EXPECT_TRUE(load.error.startsWith(QStringLiteral("画像を読み込めませんでした: ") + input.fileName() + u'\n'))
            << load.error.toStdString();
        // Our own helper always replies in shape, whatever its libraries print.
        EXPECT_FALSE(load.error.contains(QStringLiteral("出力が正しくありません"))) << load.error.toStdString();
      }
      else
        EXPECT_EQ(load.raster.size(), QSize(193, 217));
    }
  }
  EXPECT_GE(inputs, 3);
}

// A decoder that takes memory until the address-space limit refuses it and
// then crashes is reported as a picture too large, not as a crash.
TEST(PictureHelper, ADecoderOutOfMemoryIsAPictureTooLarge) {
  app::HelperLimits limits;
  limits.addressSpace = 256LL << 20;
  limits.wallMs = 60000;
  limits.cpuSeconds = 30;
  const app::PictureLoad load = app::LoadPictureWith(QStringLiteral(MONTEGURA_OOM_HELPER), Fixture("picture.png"), limits);
  EXPECT_TRUE(load.raster.isNull());
  EXPECT_EQ(load.error, QStringLiteral("画像を読み込めませんでした: picture.png\n画像が大きすぎます (展開に必要なメモリが上限を超えました)"));
}

// Whether the process `pid` still runs (a zombie nobody reaps does not).
bool Alive(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A helper that starts a process of its own: the process is killed with the
// helper when the wall limit stops it, when it ends by itself and when the
// load is cancelled.
TEST(PictureHelper, WhatTheHelperStartsIsKilledWithIt) {
  QTemporaryDir dir;
  const QString pidFile = dir.filePath(QStringLiteral("forked.pid"));
  const QByteArray fork = "sleep 300 >/dev/null 2>&1 &\necho $! > '" + QFile::encodeName(pidFile) + "'\n";
  const struct {
    const char* name;
    QByteArray script;
    bool cancel;
    const char* reason;
  } cases[] = {
      {"stopped at the wall limit", fork + "exec sleep 30", false, "時間がかかりすぎたため中止しました"},
      {"ended by itself", fork + "printf 'MONTEGURA-PICTURE 1 ERROR 6\\nreason'", false, "reason"},
      {"cancelled", fork + "exec sleep 30", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(pidFile);
    app::HelperLimits limits;
    limits.wallMs = 1500;
    limits.addressSpace = 0;
    app::TPictureLoad load(FakeHelper(dir, c.name, c.script), Fixture("picture.png"), limits);
    std::optional<app::PictureLoad> result;
    QObject::connect(&load, &app::TPictureLoad::Finished, [&](const app::PictureLoad& r) { result = r; });
    load.Start();
    EXPECT_TRUE(load.Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pidFile).size() > 0 || result; }, 10000));
    if (c.cancel) load.Cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_FALSE(load.Running());
    EXPECT_EQ(result->cancelled, c.cancel);
    EXPECT_TRUE(result->error.contains(QString::fromUtf8(c.reason))) << result->error.toStdString();
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 forked = pid.readAll().trimmed().toLongLong();
    ASSERT_GT(forked, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(forked); }, 3000)) << "process " << forked << " outlived the helper";
    if (Alive(forked)) ::kill(pid_t(forked), SIGKILL);
  }
}

// A load runs beside the event loop: Start returns at once, timers fire
// while the helper works, and Finished comes once.
TEST(PictureHelper, ALoadLeavesTheEventLoopRunning) {
  QTemporaryDir dir;
  app::HelperLimits limits = app::DefaultHelperLimits();
  app::TPictureLoad load(FakeHelper(dir, "slow", "sleep 1\nexec '" + QFile::encodeName(kHelper) + "' \"$1\""),
                         Fixture("picture.png"), limits);
  int finished = 0, ticks = 0;
  app::PictureLoad result;
  QObject::connect(&load, &app::TPictureLoad::Finished, [&](const app::PictureLoad& r) {
    ++finished;
    result = r;
  });
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(50);
  load.Start();
  EXPECT_TRUE(load.Running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 60000));
  QTest::qWait(100);
  EXPECT_EQ(finished, 1);
  EXPECT_GE(ticks, 10) << "the event loop stood still while the helper worked";
  EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  EXPECT_EQ(result.raster.size(), QSize(193, 217));
}

}  // namespace
