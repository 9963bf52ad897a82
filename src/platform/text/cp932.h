#pragma once
// Code page 932 (Shift-JIS as Windows has it) to and from Unicode, through iconv.
// The game keeps every text as CP932 bytes; they are converted only to be drawn or shown.
#include <string>
#include <string_view>

namespace plat {

// Bytes that are not valid CP932 come out as '?', one per bad byte; conversion never fails.
std::u32string Cp932ToUtf32(std::string_view cp932);
std::string Cp932ToUtf8(std::string_view cp932);
// Characters CP932 lacks come out as '?'.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace plat
