#include "app/PictureHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

#include <csignal>

#include "picture/PictureReply.h"

#ifndef MONTEGURA_BIN_INSTALL_DIR
#define MONTEGURA_BIN_INSTALL_DIR ""
#endif

#if defined(__SANITIZE_ADDRESS__)
#define MONTEGURA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONTEGURA_ASAN 1
#endif
#endif

namespace app {
namespace {

const QString kHelperName = QStringLiteral("montegura-picture");

// Runs in the child between fork and exec: only async-signal-safe calls.
void ApplyLimits(const HelperLimits& limits) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (limits.cpuSeconds > 0) {
    const rlimit cpu{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
  }
  if (limits.addressSpace > 0) {
    const rlimit as{rlim_t(limits.addressSpace), rlim_t(limits.addressSpace)};
    setrlimit(RLIMIT_AS, &as);
  }
}

QString SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return QStringLiteral("SIGSEGV");
    case SIGABRT: return QStringLiteral("SIGABRT");
    case SIGBUS: return QStringLiteral("SIGBUS");
    case SIGFPE: return QStringLiteral("SIGFPE");
    case SIGILL: return QStringLiteral("SIGILL");
    case SIGKILL: return QStringLiteral("SIGKILL");
    default: return QStringLiteral("シグナル %1").arg(signal);
  }
}

// Why the helper's run gave no picture, in words.
QString WhyItFailed(const QProcess& process) {
  if (process.exitStatus() == QProcess::CrashExit) {
    if (process.exitCode() == SIGXCPU)
      return QStringLiteral("画像の読み込みに時間がかかりすぎたため中止しました (CPU 時間の上限)");
    return QStringLiteral("画像を読むプログラムが異常終了しました (%1)").arg(SignalName(process.exitCode()));
  }
  return QStringLiteral("画像を読むプログラムが異常終了しました (終了コード %1)").arg(process.exitCode());
}

}  // namespace

HelperLimits DefaultHelperLimits() {
  HelperLimits limits;
#ifdef MONTEGURA_ASAN
  limits.addressSpace = 0;
#endif
  return limits;
}

QString CannotLoadPicture(const QString& path, const QString& reason) {
  return QStringLiteral("画像を読み込めませんでした: %1\n%2").arg(QFileInfo(path).fileName(), reason);
}

QString PictureHelperProgram() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  QStringList candidates;
  if (!exeDir.isEmpty()) candidates << QDir(exeDir).filePath(kHelperName);
  const QString installed = QString::fromUtf8(MONTEGURA_BIN_INSTALL_DIR);
  if (!installed.isEmpty()) candidates << QDir(installed).filePath(kHelperName);
  for (const QString& c : candidates)
    if (QFileInfo(c).isExecutable()) return c;
  return candidates.value(0, kHelperName);
}

PictureLoad LoadPictureWith(const QString& helper, const QString& path, const HelperLimits& limits, bool fit) {
  const auto fail = [&path](const QString& reason) { return PictureLoad{{}, CannotLoadPicture(path, reason)}; };
  QProcess process;
  process.setProgram(helper);
  process.setArguments(fit ? QStringList{QStringLiteral("--fit"), path} : QStringList{path});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setChildProcessModifier([limits] { ApplyLimits(limits); });
  QElapsedTimer clock;
  clock.start();
  process.start();
  if (!process.waitForStarted(limits.wallMs))
    return fail(QStringLiteral("画像を読むプログラム %1 を起動できません").arg(QFileInfo(helper).fileName()));

  // Read as it comes, so that a runaway writer is stopped at the cap
  // instead of filling the editor's memory.
  QByteArray out;
  bool timedOut = false, tooLong = false;
  while (process.state() != QProcess::NotRunning) {
    const qint64 left = limits.wallMs - clock.elapsed();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    process.waitForReadyRead(int(std::min<qint64>(left, 100)));
    out += process.readAllStandardOutput();
    if (out.size() > picture::kMaxReplyBytes) {
      tooLong = true;
      break;
    }
  }
  if (timedOut || tooLong) {
    process.kill();
    process.waitForFinished(-1);
    return fail(timedOut ? QStringLiteral("画像の読み込みに時間がかかりすぎたため中止しました (%1 秒)")
                               .arg(limits.wallMs / 1000.0)
                         : QStringLiteral("画像を読むプログラムの出力が正しくありません (大きすぎます)"));
  }
  out += process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return fail(WhyItFailed(process));
  const picture::Reply reply = picture::ParseReply(out);
  if (!reply.wellFormed) return fail(QStringLiteral("画像を読むプログラムの出力が正しくありません"));
  if (reply.raster.isNull()) return fail(reply.error);
  return {reply.raster, {}};
}

}  // namespace app
