// The page's texts are UTF-8; the record's are code page 932 (a
// character without a UTF-8 form shows as U+FFFD).
#pragma once

#include <string>

#include "model/Sjis.h"

namespace web {

inline std::string U8(const std::string& sjisText) { return sjis::ToUtf8Lossy(sjisText); }

}  // namespace web
