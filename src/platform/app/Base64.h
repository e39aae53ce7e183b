#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rimshot {

// Standard base64 (RFC 4648, with padding), for binary files carried in JSON.
std::string EncodeBase64(std::string_view bytes);
// Nothing when the text is not canonical base64 (a foreign character, a bad length or padding).
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace rimshot
