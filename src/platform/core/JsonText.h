#pragma once

#include <string>
#include <string_view>

namespace rimshot {

// JSON text written straight into a kept string, without building a document: strings come out as
// nlohmann's writer puts them (UTF-8 kept as it is, control characters escaped), so a file written this way
// is byte for byte the one its dump would make.
namespace JsonText {

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF. The text a JSON string holds.
bool IsValidUtf8(std::string_view text);

// Appends the text in double quotes, escaped. The text must be valid UTF-8.
void AppendString(std::string& out, std::string_view text);

} // namespace JsonText

} // namespace rimshot
