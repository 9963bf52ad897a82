#include "platform/text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// One converter per direction, opened on first use and kept: texts are drawn every frame.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; an input sequence that cannot be converted is skipped (`badLen` bytes)
  // and `replacement` written in its place.
  std::string Run(std::string_view in, size_t badLen, std::string_view replacement) {
    std::lock_guard<std::mutex> lock(mu_);
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buf.data();
      size_t dstLeft = buf.size();
      const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), dst - buf.data());
      if (rc != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a lead byte cut off at the end): skip and mark.
      const size_t skip = std::min(badLen, srcLeft);
      src += skip;
      srcLeft -= skip;
      out.append(replacement);
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
  std::mutex mu_;
};

Converter& ToUtf32() {
  static Converter c("UTF-32LE", "CP932");
  return c;
}
Converter& ToUtf8() {
  static Converter c("UTF-8", "CP932");
  return c;
}
Converter& FromUtf8() {
  static Converter c("CP932", "UTF-8");
  return c;
}

size_t Utf8SequenceLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

std::u32string Cp932ToUtf32(std::string_view cp932) {
  static const char kQuestion[4] = {'?', 0, 0, 0};
  const std::string bytes = ToUtf32().Run(cp932, 1, std::string_view(kQuestion, 4));
  std::u32string out(bytes.size() / 4, U'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
    out[i] = char32_t(b[0]) | char32_t(b[1]) << 8 | char32_t(b[2]) << 16 | char32_t(b[3]) << 24;
  }
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932) { return ToUtf8().Run(cp932, 1, "?"); }

std::string Utf8ToCp932(std::string_view utf8) {
  // Character by character, so that one CP932 lacks is replaced whole, not byte by byte.
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t len = Utf8SequenceLength(utf8, pos);
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      out += utf8[pos];
    } else {
      const std::string piece = FromUtf8().Run(utf8.substr(pos, len), len, "");
      out += piece.empty() ? std::string("?") : piece;
    }
    pos += len;
  }
  return out;
}

}  // namespace plat
