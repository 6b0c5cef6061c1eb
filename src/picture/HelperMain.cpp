// montegura-picture: decodes one picture file for the editor's portrait and
// writes the 193 x 217 raster (or the reason it could not) to standard
// output in the reply format of picture/PictureReply.h. The editor starts
// it once per load under time and memory limits, so a converter that
// crashes, hangs or runs away ends only this process.
//
//   montegura-picture [--fit] FILE
//
// --fit scales a picture larger than the portrait down to fit it, keeping
// its proportions, centred on white; without it the picture is cut to the
// portrait from its top-left corner.
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <unistd.h>

#include "picture/MemoryLimit.h"
#include "picture/PictureDecoder.h"

namespace {

bool WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool fit = argc == 3 && std::strcmp(argv[1], "--fit") == 0;
  if (argc != 2 && !fit) {
    std::fputs("usage: montegura-picture [--fit] FILE\n", stderr);
    return 2;
  }
  // The reply gets a descriptor of its own; standard output goes where
  // standard error goes, because libwmf prints diagnostics there, which
  // would corrupt the reply.
  const int replyFd = ::dup(STDOUT_FILENO);
  if (replyFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  // A decoder that crashes for want of memory: the picture is too large.
  picture::AnswerCrashesAfterAllocationFailure(replyFd, picture::ErrorReply(picture::TooLargeForMemory()));
  // Drawing an SVG's text into an image needs a GUI application, but never
  // a display: the offscreen platform. Qt sees no argument of ours.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const QString path = QString::fromLocal8Bit(argv[argc - 1]);
  QByteArray reply;
  try {
    const picture::Decoded decoded =
        picture::DecodeFile(path, fit ? picture::Placement::Fit : picture::Placement::Crop);
    if (!decoded.raster.isNull())
      reply = picture::RasterReply(decoded.raster);
    else
      reply = picture::ErrorReply(picture::AllocationFailed() ? picture::TooLargeForMemory() : decoded.error);
  } catch (const std::bad_alloc&) {
    reply = picture::ErrorReply(picture::TooLargeForMemory());
  }
  return WriteAll(replyFd, reply) ? 0 : 1;
}
