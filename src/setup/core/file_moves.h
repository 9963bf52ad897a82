#pragma once
// Moving and copying files without ever replacing one that is already there, also from
// one file system to another (the medium may be a different disk from the install folder).
#include <filesystem>
#include <string>

namespace setup {

enum class MoveResult {
  Moved,
  TargetExists,  // nothing was changed
  Failed,        // nothing was changed (a half copy is removed again)
};

// True when anything has that name: a file, a folder, or a link, even one to nothing.
bool AnythingNamed(const std::filesystem::path& p);

// Moves the regular file `from` to `to`. A rename when both lie on one file system,
// otherwise a copy (contents and permission bits) into a temporary file beside `to`, linked
// to its name only when that name is free, and then the source is removed.
MoveResult MoveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string* why = nullptr);

// Copies the regular file `from` to `to` when `to` does not exist yet.
MoveResult CopyFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string* why = nullptr);

// True when both are regular files with the same bytes.
bool SameFileContents(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace setup
