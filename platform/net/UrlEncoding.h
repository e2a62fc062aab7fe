#pragma once
// The two encodings of texts put into addresses: the component encoding (UTF-8 bytes; letters, digits and
// - _ . ! ~ * ' ( ) stay) and the older escape encoding (letters, digits and @ * _ + - . / stay; other
// characters up to 255 become %XX of their code, higher ones %uXXXX). Hex digits are upper case.
#include <string>
#include <string_view>

namespace platform {

std::string encodeURIComponent(std::string_view utf8);
std::string escape(std::string_view utf8);

} // namespace platform
