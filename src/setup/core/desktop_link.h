#pragma once
// Start-menu links as desktop entries: the medium's template "Vornik.lnk" is one, copied
// under the links' names and then pointed at the installed files by rewriting its keys.
#include <filesystem>
#include <string>
#include <vector>

namespace setup {

// The template the medium carries.
std::string LinkTemplateText();

// One argument of an Exec line, quoted as desktop entries want it when it holds anything
// but plain characters (and with '%' doubled).
std::string QuoteExecArgument(const std::string& arg);
// A string value with the escapes of the format (\\, \n, \t, \r).
std::string EscapeDesktopValue(const std::string& value);

struct LinkTarget {
  std::string name;               // shown in the menu (UTF-8)
  std::vector<std::string> exec;  // program and its arguments
  std::string workingDir;         // Path=
};

// Rewrites Name=, Exec= and Path= of the desktop entry group in `link` (adding the keys
// that are missing), written whole. False when the file is not a desktop entry or cannot
// be read or written, or the texts are not UTF-8.
bool RetargetLink(const std::filesystem::path& link, const LinkTarget& target);

}  // namespace setup
