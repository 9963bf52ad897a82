#pragma once
// Paths of the game folder, looked up without regard to case, and whole-file reads
// and writes. The game was written for a file system that ignores case, so "Player"
// and "player", "DATA" and "Data" must name the same file here too.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Two names are the same file name when they match with ASCII letters folded.
// Bytes of 0x80 and above are compared as they are (UTF-8 names on disk never
// carry ASCII bytes inside a multi-byte character).
bool SameFileName(std::string_view a, std::string_view b);

// Finds the entry of folder `dir` whose name matches `name` without regard to case.
// The exact spelling wins when it exists; otherwise the first match in name order.
// Returns `dir / name` unchanged when nothing matches (so the result can be created).
std::filesystem::path ResolveName(const std::filesystem::path& dir, std::string_view name);

// Resolves each component in turn below `base`. Empty components are skipped, so a
// path built from an empty town name lands in the folder above it.
std::filesystem::path ResolvePath(const std::filesystem::path& base,
                                  std::initializer_list<std::string_view> components);
std::filesystem::path ResolvePath(const std::filesystem::path& base,
                                  const std::vector<std::string>& components);

// The current folder (the game folder) followed by the resolved components.
std::filesystem::path GamePath(std::initializer_list<std::string_view> components);
std::filesystem::path GamePath(const std::vector<std::string>& components);

// Whole-file access. ReadFileWhole returns false when the file cannot be opened or read.
bool ReadFileWhole(const std::filesystem::path& path, std::vector<uint8_t>& out);
// Writes through a temporary file in the same folder (flushed and synced), then renames
// it over `path`, so a crash never leaves half a file. Throws EGameError on failure,
// leaving any old file as it was. Temporary files of such writes that a killed process
// left behind (".NAME.tmpPID_N" of a process that is gone, or older than ten minutes)
// are removed the first time this process writes into their folder.
void WriteFileWhole(const std::filesystem::path& path, const void* data, size_t size);
void WriteFileWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);
// Whole-file writes this process has completed (for measurements and tests).
uint64_t WholeFileWrites();
// Removes the stale temporary files described above from `dir` now.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir);
// The NAME of a whole-file write's temporary file ".NAME.tmpPID_N"; empty for any other name.
std::string WholeWriteTarget(std::string_view name);

bool FileExists(const std::filesystem::path& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::filesystem::path& path);
// Creates one folder level; true when it exists afterwards.
bool MakeDirectory(const std::filesystem::path& path);
// Creates every missing level; true when it exists afterwards.
bool MakeDirectories(const std::filesystem::path& path);
// Names of the entries of a folder in name order; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::filesystem::path& dir);

// A name that came from a player or from a file, about to become one path component.
// The name is Shift-JIS (code page 932) text: a byte 0x5C that is the second byte of
// a double-byte character is part of that character, a lone 0x5C is a separator.
// Refused: '/', a lone '\\', "." and "..", control characters, bytes that are not
// CP932 (0x80, 0xA0, 0xFD..0xFF), a lead byte without its second byte, and the empty
// name unless `allowEmpty`.
bool IsSafeName(std::string_view cp932Name, bool allowEmpty = false);

// The on-disk spelling (UTF-8) of a CP932 name. Throws EGameError for bytes that do
// not convert. ASCII comes through unchanged.
std::string FileNameFromCp932(std::string_view cp932Name);

}  // namespace plat
