// Files dropped from the desktop: a character file anywhere on the window
// opens as Open does (the unsaved-changes question first); a picture on
// the portrait loads as the picture command does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/TForm1.h"
#include "platform/Messages.h"

namespace {

enum class DropKind { None, Character, Picture };

// One local file; several at once are not taken (only one can be opened).
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

// By the extensions the two choosers offer.
DropKind KindOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("rsp")) return DropKind::Character;
  static const QStringList pictures = {QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("emf"),
                                       QStringLiteral("wmf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("gif")};
  return pictures.contains(suffix) ? DropKind::Picture : DropKind::None;
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

// Taken where the drop would do something: a picture only over the portrait.
void TForm1::dragMoveEvent(QDragMoveEvent* e) {
  const DropKind kind = KindOf(DroppedFile(e->mimeData()));
  const bool overPortrait = Image1->rect().contains(Image1->mapFrom(this, e->position().toPoint()));
  if (kind == DropKind::Character || (kind == DropKind::Picture && overPortrait))
    e->acceptProposedAction();
  else
    e->ignore();
}

// The drop is acknowledged first and handled from the event loop, so that
// the question and messages never hold the program the file came from.
void TForm1::dropEvent(QDropEvent* e) {
  const QString path = DroppedFile(e->mimeData());
  const DropKind kind = KindOf(path);
  const bool overPortrait = Image1->rect().contains(Image1->mapFrom(this, e->position().toPoint()));
  if (kind == DropKind::Character) {
    e->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
      ui::TUserAction action(this, ui::UserActionKind::Command);
      if (ConfirmDiscard()) OpenCharacterFile(path);
    });
  } else if (kind == DropKind::Picture && overPortrait) {
    e->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
      ui::TUserAction action(Image1, ui::UserActionKind::Command);
      Image1->StartPictureLoad(path);
    });
  } else {
    e->ignore();
  }
}
