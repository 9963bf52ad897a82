/*
 * Retargets a desktop entry by rewriting its text line by line. RetargetLink checks the old file
 * and the new texts, prepares three replacement lines, then copies the input into a buffer,
 * swapping matching keys only inside the [Desktop Entry] group. The file is written once the whole
 * text is ready, so rejected input leaves it as it was.
 */
#include "setup/core/desktop_link.h"

#include <exception>
#include <sstream>

#include "platform/files/files.h"

namespace setup {

namespace {

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    // The last continuation byte sits at i + extra, so that index must exist: a three-byte lead at
    // i = 0 in a two-byte string gives 2 >= 2 and fails before the loop reads past the end.
    if (extra > 0 && i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

bool KeyIs(const std::string& line, const char* key) {
  const std::string k = std::string(key) + "=";
  if (line.compare(0, k.size(), k) == 0) return true;
  // "Key =" with blanks before the sign.
  const std::string bare(key);
  if (line.compare(0, bare.size(), bare) != 0) return false;
  size_t i = bare.size();
  while (i < line.size() && line[i] == ' ') ++i;
  // Needs at least one blank, since the form without blanks matched above. Name[de]= stops at the
  // bracket and gives false, so translated names are copied unchanged.
  return i > bare.size() && i < line.size() && line[i] == '=';
}

}  // namespace

std::string LinkTemplateText() {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Tamrisk\n"
         "Exec=Vornik.exe\n"
         "Path=\n"
         "Terminal=false\n"
         "Categories=Game;\n";
}

std::string QuoteExecArgument(const std::string& arg) {
  // An empty argument is not plain and comes out as a pair of quotes; bare, it would vanish from
  // the joined line.
  bool plain = !arg.empty();
  for (unsigned char c : arg) {
    if (c <= ' ' || std::string("\"'\\><~|&;$*?#()`%=").find(static_cast<char>(c)) != std::string::npos)
      plain = false;
  }
  if (plain) return arg;
  std::string out(1, '"');
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  out += '"';
  return out;
}

std::string EscapeDesktopValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool RetargetLink(const std::filesystem::path& link, const LinkTarget& target) {
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(link) || !plat::ReadFileWhole(link, bytes)) return false;
  const std::string text(bytes.begin(), bytes.end());
  if (!ValidUtf8(text) || !ValidUtf8(target.name) || !ValidUtf8(target.workingDir)) return false;
  std::string exec;
  for (const std::string& a : target.exec) {
    if (!ValidUtf8(a)) return false;
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(a);
  }
  const std::string nameLine = "Name=" + EscapeDesktopValue(target.name);
  // Quoting comes before escaping because a reader undoes them in reverse: the one backslash in
  // a\b becomes two when quoted and four in the file.
  const std::string execLine = "Exec=" + EscapeDesktopValue(exec);
  const std::string pathLine = "Path=" + EscapeDesktopValue(target.workingDir);

  std::istringstream in(text);
  std::string line, out;
  bool inEntry = false, sawEntry = false, hasName = false, hasExec = false, hasPath = false;
  // Adds the keys a group lacked at its end, before the next header is copied. The call after the
  // loop serves an entry group that runs to the end of the file.
  auto closeEntry = [&] {
    if (!inEntry) return;
    if (!hasName) out += nameLine + "\n";
    if (!hasExec) out += execLine + "\n";
    if (!hasPath) out += pathLine + "\n";
    inEntry = false;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      closeEntry();
      inEntry = line == "[Desktop Entry]";
      sawEntry = sawEntry || inEntry;
    } else if (inEntry && KeyIs(line, "Name")) {
      line = nameLine;
      hasName = true;
    } else if (inEntry && KeyIs(line, "Exec")) {
      line = execLine;
      hasExec = true;
    } else if (inEntry && KeyIs(line, "Path")) {
      line = pathLine;
      hasPath = true;
    }
    out += line + "\n";
  }
  closeEntry();
  if (!sawEntry) return false;
  try {
    plat::WriteFileWhole(link, out);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace setup
