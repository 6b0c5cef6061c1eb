// `catalogs [DIR]`: checks the three catalog files of DIR, or by default
// the ones the editor would load, and prints every finding as
// "file:line: text" in UTF-8. Exit status 0 when clean, 1 with findings,
// 2 on a usage error or a file that cannot be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "catalogs".
int RunCatalogsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
