// Makes the installation medium from the built game folder: every installation file under
// its packed name (the last extension letter replaced by '_'), the link template, the help
// file, the uninstaller unpacked and the installer itself, all in one flat folder.
// Usage: make_medium GAMEFOLDER SETUPBIN HELPFILE OUTFOLDER
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files/files.h"
#include "setup/core/desktop_link.h"
#include "setup/core/install_layout.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Files the game writes while it runs; a game folder that was played in keeps them.
bool MadeByPlaying(const std::string& name) {
  const std::string n = Lower(name);
  return n == "player.dat" || n == ".dat" || (n.rfind("room", 0) == 0 && n.size() > 8);
}

void Copy(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::status(from).permissions());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_medium GAMEFOLDER SETUPBIN HELPFILE OUTFOLDER\n");
    return 2;
  }
  const fs::path game = argv[1], bin = argv[2], help = argv[3], out = argv[4];
  try {
    fs::remove_all(out);
    fs::create_directories(out);
    std::map<std::string, fs::path> packedNames;  // lower-case packed name -> source
    std::string leftOut;  // files the installer could not place (no packable extension)
    auto add = [&](const fs::path& file, const std::string& expectFolder) {
      const std::string real = file.filename().string();
      const std::string packed = setup::PackedName(real);
      if (packed.empty()) {
        leftOut += " " + real;
        return true;
      }
      if (setup::kTargetFolders[setup::TargetKind(real)] != expectFolder) {
        std::fprintf(stderr, "make_medium: %s would be installed into another folder, left out\n",
                     file.c_str());
        return true;
      }
      const auto [it, fresh] = packedNames.emplace(Lower(packed), file);
      if (!fresh) {
        std::fprintf(stderr, "make_medium: %s and %s have one packed name %s\n",
                     it->second.c_str(), file.c_str(), packed.c_str());
        return false;
      }
      Copy(file, out / packed);
      return true;
    };
    for (const std::string folder : {"", "Wave", "Data", "Lib"}) {
      const fs::path dir = folder.empty() ? game : plat::ResolvePath(game, {folder});
      for (const std::string& n : plat::ListDirectory(dir)) {
        const fs::path f = dir / n;
        struct stat st;
        if (::lstat(f.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (folder == "Data" && MadeByPlaying(n)) continue;
        if (!add(f, folder)) return 1;
      }
    }
    if (!add(help, "")) return 1;
    plat::WriteFileWhole(out / setup::kLinkTemplate, setup::LinkTemplateText());
    Copy(bin / setup::kUninstallerProgram, out / setup::kUninstallerProgram);
    Copy(bin / "Pellagh.exe", out / "Pellagh.exe");
    std::printf("make_medium: %zu packed files in %s\n", packedNames.size(), out.c_str());
    if (!leftOut.empty()) std::printf("make_medium: left out (no packable extension):%s\n", leftOut.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_medium: %s\n", e.what());
    return 1;
  }
  return 0;
}
