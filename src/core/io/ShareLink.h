// A character in a link: the character file's text part (everything but
// the portrait) compressed with zlib and written in base64url after a
// version mark, "1." + data. The page puts it after "#" so it never
// reaches a server. Reading gives the record with a blank portrait.
#pragma once

#include <string>
#include <string_view>

#include "model/Result.h"
#include "model/TWrestler.h"

// The version mark written now; a link with a higher one is from a newer
// program.
inline constexpr int kShareLinkVersion = 1;

std::string ShareLinkFragment(const TWrestler& w, const TPortraitRaster& portrait);

// The file bytes a link holds (its text part and a blank portrait), ready
// for ReadCharacterFile. Errors (kind Format) in Japanese: a damaged link,
// or a link of a newer version.
Result<std::string> ShareLinkFileBytes(std::string_view fragment);
