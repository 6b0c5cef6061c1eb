// A picture for the portrait loads in the helper while the window goes on:
// the status line names the file with a 中止 button, the user may keep
// editing, and a second picture chosen meanwhile replaces the first. The
// picture that arrives becomes the portrait as a user action of its own (one
// step of undo, the title's marker, autosave); one that could not be loaded
// gives its message and leaves the portrait as it was.
#include <QLabel>
#include <QFileInfo>
#include <QPushButton>

#include "app/TForm1.h"
#include "platform/Messages.h"
#include "platform/UserAction.h"

void TForm1::ConnectPictureLoading() {
  connect(Image1, &TPortraitImage::PictureLoadStarted, this, [this](const QString& path) {
    PictureLoadStatus->setText(QStringLiteral("画像を読み込んでいます: ") + QFileInfo(path).fileName());
    PictureLoadStatus->show();
    CancelPictureLoad->show();
  });
  connect(Image1, &TPortraitImage::PictureLoadFinished, this, &TForm1::PictureLoadFinished);
  ui::ConnectCommand(CancelPictureLoad, this, [this] { Image1->CancelPictureLoad(); });
}

void TForm1::PictureLoadFinished(const QString&, const QImage& raster, const QString& error) {
  if (!Image1->PictureLoadRunning()) {
    PictureLoadStatus->hide();
    CancelPictureLoad->hide();
  }
  if (!raster.isNull()) {
    ui::TUserAction action(Image1, ui::UserActionKind::Command);
    Image1->SetPicture(raster);
  } else if (!error.isEmpty()) {
    ui::ShowMessage(error, this);
  }
  emit PictureLoadEnded();
}
