// Loads a picture file for the portrait through the helper program
// montegura-picture, one run per load, so that a decoder that crashes,
// hangs or runs out of memory ends the helper and never the editor with
// the user's unsaved work. The helper gets the file name and writes the
// raster back (picture/PictureReply.h).
//
// A load runs beside the event loop: the window paints and takes input
// while the helper works. The helper runs in a process group of its own,
// and the whole group is killed when the load ends, so nothing it started
// outlives it.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QString>

class QTimer;

namespace app {

struct HelperLimits {
  int wallMs = 5000;             // killed after this, whatever it is doing
  int cpuSeconds = 4;            // RLIMIT_CPU
  qint64 addressSpace = 512LL << 20;  // RLIMIT_AS in bytes; 0 for none
};

// The limits a load runs under. A build with AddressSanitizer has none on
// the address space: the sanitizer reserves terabytes of it at start-up.
HelperLimits DefaultHelperLimits();

struct PictureLoad {
  QImage raster;  // 193 x 217 when loaded; null otherwise
  QString error;  // the message to show, naming the file; empty when cancelled
  bool cancelled = false;
};

// One run of the helper on one file; `fit` asks it to scale a larger
// picture down to the portrait (its --fit) instead of cutting it. Start returns at once; Finished comes
// once, from the event loop: the picture, the reason there is none, or the
// cancellation. Destroying a load that runs cancels it.
class TPictureLoad : public QObject {
  Q_OBJECT
 public:
  TPictureLoad(QString helper, QString path, HelperLimits limits, bool fit = false, QObject* parent = nullptr);
  ~TPictureLoad() override;

  void Start();
  // Kills the helper and its group; Finished then says cancelled.
  void Cancel();
  bool Running() const { return started_ && !done_; }
  const QString& Path() const { return path_; }

 signals:
  void Finished(const app::PictureLoad& result);

 private:
  void ReadReply();
  void Exited();
  void Fail(const QString& reason);
  void Finish(PictureLoad result);
  void KillGroup();

  QString helper_, path_;
  HelperLimits limits_;
  bool fit_ = false;
  QProcess process_;
  QTimer* wall_ = nullptr;
  QByteArray out_;
  qint64 group_ = 0;
  bool started_ = false, done_ = false;
};

// Runs `helper` on `path` under `limits` and waits for it (with an event
// loop of its own): for tests and benchmarks.
PictureLoad LoadPictureWith(const QString& helper, const QString& path, const HelperLimits& limits, bool fit = false);

// The helper beside the running program (the bin folder of an install,
// the top of the build tree), else where an install puts it.
QString PictureHelperProgram();
// For tests: the window's loads run `helper`; empty for the one above.
void SetPictureHelperProgram(const QString& helper);

// The message for a picture that could not be loaded.
QString CannotLoadPicture(const QString& path, const QString& reason);

}  // namespace app
