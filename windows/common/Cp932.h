// Code page 932 (Windows Japanese) to and from UTF-8, through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace ovr {

// Bytes that do not convert become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// Characters that code page 932 cannot hold become '?'.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace ovr
