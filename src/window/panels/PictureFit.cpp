// "画像を縮小して読み込む...": as 画像を開く, but the chooser opens on every
// kind the program reads, and a picture larger than the portrait is scaled
// down to fit it (the helper's --fit) instead of being cut to its corner.
#include "app/TForm1.h"
#include "platform/Messages.h"

// A picture that cannot be read leaves the portrait as it was.
void TForm1::I2Click() {
  if (!OpenPictureDialog2->Execute()) return;
  const QString error = Image1->LoadPictureFile(OpenPictureDialog2->FileName(), true);
  if (!error.isEmpty()) ui::ShowMessage(error, this);
}
