#pragma once
// A private folder under the temporary directory for one test: made fresh (mkdtemp) when
// the object is built and removed with everything in it when it goes. A test that moves
// into it, or that changes the current folder itself, gets its old current folder back.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  // The folder is named `prefix` followed by six random characters.
  explicit ScratchFolder(const std::string& prefix = "tamrisk_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    path_ = pattern;
  }

  ~ScratchFolder() {
    std::error_code ec;
    if (oldCurrent_) std::filesystem::current_path(*oldCurrent_, ec);
    std::filesystem::remove_all(path_, ec);
  }

  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Notes the current folder, to be put back when the scratch folder goes (only the
  // first call counts).
  void rememberCurrentFolder() {
    if (!oldCurrent_) oldCurrent_ = std::filesystem::current_path();
  }

  // Makes the scratch folder the current one until it goes.
  void enterAsCurrentFolder() {
    rememberCurrentFolder();
    std::filesystem::current_path(path_);
  }

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> oldCurrent_;
};
