#pragma once
// The two encodings of texts put into addresses, and the decoding of the first: the component encoding (UTF-8 bytes;
// letters, digits and
// - _ . ! ~ * ' ( ) stay) and the older escape encoding (letters, digits and @ * _ + - . / stay; other
// characters up to 255 become %XX of their code, higher ones %uXXXX). Hex digits are upper case.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string encodeURIComponent(std::string_view utf8);
std::string escape(std::string_view utf8);
// The component decoding: every %XX becomes its byte; none when a % is not followed by two hex digits or
// the bytes are not UTF-8.
std::optional<std::string> decodeURIComponent(std::string_view encoded);

} // namespace platform
