/*
 * Finds the file named on the command line and opens it in the window. Argument 0 is skipped, and
 * so is any empty argument or any argument starting with '-' until "--" is seen.
 */
#include "app/CommandLine.h"

#include "app/TForm1.h"

namespace app {

QString FileArgument(const QStringList& arguments) {
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (!optionsEnded && arg == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    // For example, prog -v -- -a.rsp gives "-a.rsp".
    if (arg.isEmpty() || (!optionsEnded && arg.startsWith(u'-'))) continue;
    return arg;
  }
  return {};
}

bool OpenFileArgument(TForm1& form, const QStringList& arguments) {
  const QString name = FileArgument(arguments);
  if (name.isEmpty()) return false;
  return form.OpenCharacterFile(name);
}

}  // namespace app
