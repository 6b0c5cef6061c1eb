// The character file named on the command line (`montegura FILE.rsp`).
#pragma once

#include <QString>
#include <QStringList>

class TForm1;

namespace app {

// The first argument after the program's name that is no option (Qt has
// taken its own already); after "--" every argument is a file. Empty when
// there is none.
QString FileArgument(const QStringList& arguments);

// Opens that file in the new window, as Open would: a file that cannot be
// read or is refused shows the usual message and the character stays new.
// Not an undo step. True when a file was named and opened.
bool OpenFileArgument(TForm1& form, const QStringList& arguments);

}  // namespace app
