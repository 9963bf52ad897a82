#pragma once
// A temporary "drive" for the installer and the uninstaller (home, data folder and key
// store in one scratch folder), and a SetupUi that answers boxes from a script and keeps
// what was shown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/key_store.h"
#include "setup/core/setup_ui.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

struct ShownBox {
  std::string text, caption;
  setup::BoxKind kind;
  setup::BoxButtons buttons;
};

class ScriptedUi : public setup::SetupUi {
 public:
  // Answers for OK/Cancel boxes in order; when they run out, OK.
  std::deque<bool> answers;
  std::vector<ShownBox> boxes;
  std::vector<int> progress;
  std::vector<std::string> steps;
  std::vector<fs::path> opened;
  int beeps = 0;

  bool MessageBox(const std::string& text, const std::string& caption, setup::BoxKind kind,
                  setup::BoxButtons buttons) override {
    boxes.push_back({text, caption, kind, buttons});
    if (buttons == setup::BoxButtons::Ok) return true;
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Beep() override { ++beeps; }
  void ProgressChanged(int p) override { progress.push_back(p); }
  void StepChanged(const std::string& t) override { steps.push_back(t); }
  void OpenFolder(const fs::path& f) override { opened.push_back(f); }

  bool Showed(const std::string& textStart) const {
    for (const ShownBox& b : boxes)
      if (b.text.rfind(textStart, 0) == 0) return true;
    return false;
  }
};

// Points HOME, XDG_DATA_HOME and the key store into a scratch folder for one test.
class TempDrive {
 public:
  TempDrive() : scratch_("tamrisk_setup") {
    home_ = scratch_.path() / "home";
    fs::create_directories(home_ / ".local" / "share");
    Save("HOME");
    Save("XDG_DATA_HOME");
    Save("TAMRISK_KEYSTORE_DIR");
    Save("XDG_CONFIG_HOME");
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    ::setenv("TAMRISK_KEYSTORE_DIR", Keys().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    scratch_.rememberCurrentFolder();
  }
  ~TempDrive() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

  const fs::path& Root() const { return scratch_.path(); }
  const fs::path& Home() const { return home_; }
  fs::path DataHome() const { return home_ / ".local" / "share"; }
  fs::path Keys() const { return scratch_.path() / "keys"; }
  fs::path Bin() const { return home_ / ".local" / "bin"; }
  fs::path StartMenu() const { return DataHome() / "applications" / "Keswin"; }

 private:
  void Save(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  ScratchFolder scratch_;
  fs::path home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

inline void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of the built medium (the installation moves its files away).
inline fs::path CopyBuiltMedium(const fs::path& to) {
  fs::copy(fs::path(TAMRISK_BUILD_DIR) / "medium", to, fs::copy_options::recursive);
  return to;
}
