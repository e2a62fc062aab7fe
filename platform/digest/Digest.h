#pragma once
// Message digests of bytes, as lower-case hexadecimal text: MD5 (RFC 1321) and SHA-256 (FIPS 180-4).
#include <string>
#include <string_view>

namespace platform {

std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

} // namespace platform
