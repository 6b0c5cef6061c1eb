// "画像を縮小して読み込む...": as 画像を開く, but the chooser opens on every
// kind the program reads, and a picture larger than the portrait is scaled
// down to fit it (the helper's --fit) instead of being cut to its corner.
#include "app/TForm1.h"

// The load goes on beside the window as 画像を開く's does; a picture that
// cannot be read leaves the portrait as it was.
void TForm1::I2Click() {
  if (!OpenPictureDialog2->Execute()) return;
  Image1->StartPictureLoad(OpenPictureDialog2->FileName(), true);
}
