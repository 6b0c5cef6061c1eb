// The menu commands of the main window. The file, picture, check and help
// commands are bound here and filled in by their own modules.
#include "app/TForm1.h"

// A new character, after the question when there are unsaved changes. A
// new character's plain save writes a character file again.
void TForm1::New1Click() {
  if (!ConfirmDiscard()) return;
  Image1->CancelPictureLoad();  // a picture chosen for the character before
  ResetAndShowAll();
  RestoreStartState();
  ResetSaveType();
  MarkSaved();
}

// The question comes from closeEvent, as for the window's close button.
void TForm1::Exit1Click() { close(); }

