// Base64 (RFC 4648) for bytes carried in JSON steps, and its URL form
// without padding for share links.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

std::string ToBase64(std::string_view bytes, bool url = false);
// Either alphabet, padding optional; nullopt for any other character.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace web
