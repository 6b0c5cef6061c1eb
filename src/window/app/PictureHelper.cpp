/*
 * Runs the picture helper as a child process in a process group of its own, under resource limits
 * and a wall-clock timer. It turns the helper's exit and output into one PictureLoad. Start sets
 * up the process and the timer, ReadReply gathers stdout up to a cap, and Exited parses the reply
 * once the child ends. Every outcome passes through Finish, which the done_ flag lets run once, so
 * later signals, the timer or Cancel do nothing. LoadPictureWith wraps one load in a local event
 * loop for callers that wait.
 */
#include "app/PictureHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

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
  // Core dumps are always disabled. CPU time and address space are capped only when their limit is
  // positive.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (limits.cpuSeconds > 0) {
    // The hard CPU limit is one second above the soft one, so the kernel sends SIGXCPU first and
    // SIGKILL a second later. With cpuSeconds 4 these are 4 and 5.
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
  // For a crash, the code reads exitCode as the signal number, comparing it with SIGXCPU and
  // naming it through SignalName.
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
  // Zero means ApplyLimits sets no address-space limit.
  limits.addressSpace = 0;
#endif
  return limits;
}

QString CannotLoadPicture(const QString& path, const QString& reason) {
  return QStringLiteral("画像を読み込めませんでした: %1\n%2").arg(QFileInfo(path).fileName(), reason);
}

namespace {

// Function-local static holding the test override. Empty means no override is set.
QString& HelperOverride() {
  static QString helper;
  return helper;
}

}  // namespace

void SetPictureHelperProgram(const QString& helper) { HelperOverride() = helper; }

QString PictureHelperProgram() {
  if (!HelperOverride().isEmpty()) return HelperOverride();
  const QString exeDir = QCoreApplication::applicationDirPath();
  QStringList candidates;
  if (!exeDir.isEmpty()) candidates << QDir(exeDir).filePath(kHelperName);
  const QString installed = QString::fromUtf8(MONTEGURA_BIN_INSTALL_DIR);
  if (!installed.isEmpty()) candidates << QDir(installed).filePath(kHelperName);
  for (const QString& c : candidates)
    if (QFileInfo(c).isExecutable()) return c;
  // With no executable candidate, the first candidate is still returned so the start failure names
  // it. When there are no candidates, the bare helper name is returned.
  return candidates.value(0, kHelperName);
}

TPictureLoad::TPictureLoad(QString helper, QString path, HelperLimits limits, bool fit, QObject* parent)
    : QObject(parent), helper_(std::move(helper)), path_(std::move(path)), limits_(limits), fit_(fit) {}

TPictureLoad::~TPictureLoad() {
  // Disconnecting first keeps the process's signals from reaching ReadReply or Exited while this
  // object is destroyed. A running child is then killed and waited for up to five seconds.
  process_.disconnect(this);
  if (process_.state() != QProcess::NotRunning) {
    KillGroup();
    process_.waitForFinished(5000);
  }
}

void TPictureLoad::Start() {
  // A load starts at most once; a second Start returns without doing anything.
  if (started_) return;
  started_ = true;
  process_.setProgram(helper_);
  process_.setArguments(fit_ ? QStringList{QStringLiteral("--fit"), path_} : QStringList{path_});
  // Standard input is the null device and standard error is forwarded, so only stdout carries the
  // reply.
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const HelperLimits limits = limits_;
  process_.setChildProcessModifier([limits] {
    // A group of its own: whatever the helper starts is killed with it.
    ::setpgid(0, 0);
    ApplyLimits(limits);
  });
  connect(&process_, &QProcess::readyReadStandardOutput, this, &TPictureLoad::ReadReply);
  connect(&process_, &QProcess::finished, this, &TPictureLoad::Exited);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Only a failed start is handled here. Crashes and exit codes arrive through finished and
    // Exited.
    if (error == QProcess::FailedToStart)
      Fail(QStringLiteral("画像を読むプログラム %1 を起動できません").arg(QFileInfo(helper_).fileName()));
  });
  wall_ = new QTimer(this);
  wall_->setSingleShot(true);
  connect(wall_, &QTimer::timeout, this, [this] {
    KillGroup();
    Fail(QStringLiteral("画像の読み込みに時間がかかりすぎたため中止しました (%1 秒)").arg(limits_.wallMs / 1000.0));
  });
  // The timer is started before the process, so the wall-clock limit also covers start-up.
  wall_->start(limits_.wallMs);
  process_.start();
  if (process_.processId() > 0) {
    // The child's pid is the id of the group it leads; KillGroup signals the group through its
    // negative.
    group_ = process_.processId();
    // Also from this side, so that the group is there whichever runs first.
    ::setpgid(pid_t(group_), pid_t(group_));
  }
}

void TPictureLoad::Cancel() {
  if (!Running()) return;
  KillGroup();
  // The result has a null image, no error text and cancelled set, so there is no message to show.
  Finish({{}, {}, true});
}

void TPictureLoad::KillGroup() {
  // A negative pid sends SIGKILL to every process in the group. process_.kill covers a child whose
  // group was never recorded.
  if (group_ > 0) ::kill(-pid_t(group_), SIGKILL);
  if (process_.state() != QProcess::NotRunning) process_.kill();
}

// Read as it comes, so that a runaway writer is stopped at the cap
// instead of filling the editor's memory.
void TPictureLoad::ReadReply() {
  if (done_) return;
  out_ += process_.readAllStandardOutput();
  // Going past picture::kMaxReplyBytes kills the helper at once. Fail then sets done_, so any
  // further output is ignored.
  if (out_.size() > picture::kMaxReplyBytes) {
    KillGroup();
    Fail(QStringLiteral("画像を読むプログラムの出力が正しくありません (大きすぎます)"));
  }
}

void TPictureLoad::Exited() {
  if (done_) return;
  // Whatever the helper left running goes with it.
  KillGroup();
  ReadReply();
  if (done_) return;
  // A crash or a nonzero exit code fails with WhyItFailed's message before the reply is parsed.
  if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0) return Fail(WhyItFailed(process_));
  const picture::Reply reply = picture::ParseReply(out_);
  if (!reply.wellFormed) return Fail(QStringLiteral("画像を読むプログラムの出力が正しくありません"));
  // A well-formed reply without a raster carries the helper's own reason.
  if (reply.raster.isNull()) return Fail(reply.error);
  Finish({reply.raster, {}, false});
}

void TPictureLoad::Fail(const QString& reason) { Finish({{}, CannotLoadPicture(path_, reason), false}); }

void TPictureLoad::Finish(PictureLoad result) {
  if (done_) return;
  done_ = true;
  if (wall_) wall_->stop();
  // Clearing the buffer frees the reply's bytes once the result has been built.
  out_.clear();
  emit Finished(result);
}

PictureLoad LoadPictureWith(const QString& helper, const QString& path, const HelperLimits& limits, bool fit) {
  TPictureLoad load(helper, path, limits, fit);
  PictureLoad result;
  bool finished = false;
  QEventLoop loop;
  QObject::connect(&load, &TPictureLoad::Finished, &loop, [&](const PictureLoad& r) {
    result = r;
    finished = true;
    loop.quit();
  });
  load.Start();
  // finished covers a Finished emitted during Start itself. Without it, exec would wait with
  // nothing left to quit the loop.
  if (!finished) loop.exec();
  return result;
}

}  // namespace app
