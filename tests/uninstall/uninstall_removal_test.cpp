// The uninstaller removes what the installer recorded and what the game made, and nothing
// else: a person's own files, folders reached through symbolic links and the folders above
// the player folders stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/cp932.h"
#include "setup/core/install_layout.h"
#include "setup/core/installation.h"
#include "setup/core/setup_texts.h"
#include "setup/setup_test_support.h"
#include "uninstall/core/uninstaller.h"

namespace {

// Each test installs a small game on a temporary drive with the real installer, changes its files
// or registry as play or a person would, runs the uninstaller and checks disk, registry and
// message boxes. Install has to come first where a test uses dir, because it sets that path.
// Uninstall leaves its results in the shared removed list and in ui. The expected texts are held
// as CP932, so they are converted to UTF-8 before they are compared with what ui recorded.
std::string U(const char* cp932) { return plat::Cp932ToUtf8(cp932); }

// The one ui serves every Uninstall call of a test, so its boxes pile up; a test that uninstalls
// repeatedly clears them between runs.
struct UninstallFixture : ::testing::Test {
  TempDrive drive;
  ScriptedUi ui;
  fs::path dir;
  fs::path medium;

  // Installs a small game (n data files beside the usual ones) the way the installer does.
  void Install(int dataFiles = 2, bool startMenu = true) {
    // Files on the medium carry names ending in an underscore and are installed under full ones:
    // Vornik.ex_ becomes Vornik.exe, bgm1.wa_ becomes Wave/bgm1.wav and Stage1.er_ becomes
    // Lib/Stage1.erg.
    medium = drive.Root() / "medium";
    WriteText(medium / "Vornik.ex_", "program");
    WriteText(medium / "Glimmet.dl_", "library");
    WriteText(medium / "bgm1.wa_", "wave");
    WriteText(medium / "bgm1.mi_", "midi");
    WriteText(medium / "Stage1.er_", "stage");
    for (int i = 0; i < dataFiles; ++i) WriteText(medium / ("Map" + std::to_string(i) + ".da_"), "map");
    WriteText(medium / "Vornik.lnk", setup_link_template());
    WriteText(medium / "Tessup.exe", "uninstaller");
    dir = drive.DataHome() / "Tamrisk";
    // The empty entry stands for the install folder itself.
    for (const char* sub : {"", "Wave", "Lib", "Data"}) fs::create_directories(dir / sub);
    // The installer gets its own ui, so its boxes cannot upset the exact box counts the tests
    // expect from the uninstaller.
    ScriptedUi installUi;
    setup::Installation install(installUi, [] { return true; });
    install.SourceDir = medium;
    install.InstallDir = dir;
    install.AddToStartMenu = startMenu;
    ASSERT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  }
  static std::string setup_link_template() {
    return "[Desktop Entry]\nType=Application\nName=Tamrisk\nExec=Vornik.exe\nPath=\n";
  }
  // Runs the removal through the button handler and copies the list out before the uninstaller
  // goes out of scope. The list is replaced on each call, so after a second run it holds only that
  // run's files.
  void Uninstall() {
    setup::Uninstaller u(ui);
    u.Button1Click();
    removed = u.Removed();
  }
  bool Reported(const char* cp932) const { return ui.Showed(U(cp932)); }
  std::vector<std::string> removed;
};

TEST_F(UninstallFixture, RemovesTheInstallationAndTheGamesOwnFiles) {
  Install();
  // What the game writes while it is played.
  for (const char* f : {"Data/Player.dat", "Data/shopdat1.dat", "Data/Shopdat0.dat", "Data/.dat",
                        "Data/Room3.dat", "Data/Keiko/Keiko.dat", "Data/Keiko/Room12.dat"})
    WriteText(dir / f, "played");
  ASSERT_TRUE(fs::exists(drive.StartMenu()));
  Uninstall();
  EXPECT_FALSE(fs::exists(dir)) << "the install folder stays";
  EXPECT_FALSE(fs::exists(drive.StartMenu()));
  EXPECT_TRUE(fs::exists(drive.DataHome() / "applications"));
  EXPECT_TRUE(fs::exists(drive.Bin() / "Tessup.exe"));  // it cannot remove itself
  plat::Registry reg(plat::HKEY_USERS);
  EXPECT_FALSE(reg.KeyExists(setup::kSettingsKey));
  EXPECT_TRUE(reg.KeyExists(".Default\\Software\\KESWIN"));
  plat::Registry machine(plat::HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(machine.KeyExists(setup::kUninstallKey));
  // A single box means that no step reported a failure before the closing message.
  ASSERT_EQ(ui.boxes.size(), 1u) << ui.boxes[0].text;
  EXPECT_EQ(ui.boxes[0].text, U(setup::setup_text::kUninstallDone));
  EXPECT_EQ(ui.boxes[0].kind, setup::BoxKind::Information);
  EXPECT_NE(std::find(ui.steps.begin(), ui.steps.end(),
                      (dir / "Data" / "Keiko" / "Keiko.dat").string() +
                          U(setup::setup_text::kRemovingSuffix)),
            ui.steps.end());
}

// A game killed during a whole-file write leaves ".NAME.tmpPID_N" beside the file.
TEST_F(UninstallFixture, TemporaryFilesOfTheGamesWritesGoWithTheirFolders) {
  Install();
  // The name is a dot, the target's full name, .tmp, the process number, an underscore and a
  // counter. So ..dat.tmp9_12 belongs to the file .dat, with process 9 and counter 12.
  for (const char* f : {"Data/Shopdat0.dat", "Data/.Shopdat0.dat.tmp4242_3", "Data/.Room2.dat.tmp17_0",
                        "Data/..dat.tmp9_12", "Data/Keiko/Keiko.dat", "Data/Keiko/.Keiko.dat.tmp31337_1"})
    WriteText(dir / f, "played");
  Uninstall();
  EXPECT_FALSE(fs::exists(dir)) << "the install folder stays";
  EXPECT_FALSE(Reported(setup::setup_text::kFolderRemoveFailed));
}

TEST_F(UninstallFixture, NamesLikeTheGamesTemporaryFilesSurvive) {
  Install();
  // Each name breaks one part of the pattern: a target the game does not write, no process number,
  // no counter, a trailing letter, no leading dot, process number 0, and a picture as target.
  const char* const mine[] = {"Data/.mine.dat.tmp12_0", "Data/.Shopdat0.dat.tmp_1", "Data/.Shopdat0.dat.tmp12_",
                              "Data/.Shopdat0.dat.tmp12_1x", "Data/Shopdat0.dat.tmp12_1",
                              "Data/.Shopdat0.dat.tmp0_1", "Data/Keiko/.photo.png.tmp5_5"};
  for (const char* f : mine) WriteText(dir / f, "mine");
  Uninstall();
  for (const char* f : mine) EXPECT_EQ(ReadText(dir / f), "mine") << f;
  // The surviving files keep their folders from being empty, so the folders stay and the user is
  // told.
  EXPECT_TRUE(Reported(setup::setup_text::kFolderRemoveFailed));
}

TEST_F(UninstallFixture, APersonsOwnFilesSurviveWithTheirFolders) {
  Install();
  WriteText(dir / "notes.txt", "mine");
  WriteText(dir / "diary.dat", "mine");            // what a walk into ".." would take
  WriteText(dir / "Data" / "mine.dat", "mine");    // what a walk into "." would take
  WriteText(dir / "Wave" / "song.wav", "mine");
  WriteText(dir / "Lib" / "other.erg", "mine");
  WriteText(dir / "Data" / "Keiko" / "photo.png", "mine");
  WriteText(dir / "Data" / "Keiko" / "Keiko.dat", "played");
  Uninstall();
  for (const char* f : {"notes.txt", "diary.dat", "Data/mine.dat", "Wave/song.wav",
                        "Lib/other.erg", "Data/Keiko/photo.png"})
    EXPECT_EQ(ReadText(dir / f), "mine") << f;
  // Inside a player folder the choice is made file by file: the played file goes while the photo
  // beside it stays.
  EXPECT_FALSE(fs::exists(dir / "Data" / "Keiko" / "Keiko.dat"));
  for (const char* f : {"Vornik.exe", "Glimmet.dll", "Wave/bgm1.wav", "Wave/bgm1.mid",
                        "Lib/Stage1.erg", "Data/Map0.dat", setup::kManifestName})
    EXPECT_FALSE(fs::exists(dir / f)) << f;
  EXPECT_TRUE(Reported(setup::setup_text::kFolderRemoveFailed));
  // Every removed file was one the installer or the game made.
  for (const std::string& r : removed) EXPECT_EQ(r.find("mine"), std::string::npos) << r;
}

TEST_F(UninstallFixture, SymbolicLinksAreNotFollowedOutOfTheInstallFolder) {
  Install();
  const fs::path outside = drive.Root() / "outside";
  WriteText(outside / "saved.dat", "elsewhere");
  WriteText(outside / "Stage1.erg", "elsewhere");
  // This link stands where a player folder would be, so a walk through Data meets it.
  fs::create_directory_symlink(outside, dir / "Data" / "Linked");
  // Lib replaced by a link to a folder holding a file of a listed name.
  fs::remove_all(dir / "Lib");
  fs::create_directory_symlink(outside, dir / "Lib");
  Uninstall();
  EXPECT_EQ(ReadText(outside / "saved.dat"), "elsewhere");
  EXPECT_EQ(ReadText(outside / "Stage1.erg"), "elsewhere");
  // The links themselves stay too, not only what they point to.
  EXPECT_TRUE(fs::is_symlink(dir / "Data" / "Linked"));
  EXPECT_TRUE(fs::is_symlink(dir / "Lib"));
  EXPECT_FALSE(fs::exists(dir / "Vornik.exe"));
}

TEST_F(UninstallFixture, SixtyOneFilesInAFolderAreAllRemoved) {
  Install(61);
  Uninstall();
  EXPECT_FALSE(fs::exists(dir));
  // The 5 are the program, the library, the wave, the midi and the stage file, which makes at
  // least 66 with the 61 maps.
  EXPECT_GE(removed.size(), 61u + 5u);
}

TEST_F(UninstallFixture, SharedOrRelativeInstallFoldersAreNotTouched) {
  // The last path leaves the home folder and comes back through "..", so it names the home folder
  // without being spelled like it.
  for (const std::string& path : {drive.Home().string(), std::string("/"), std::string("games"),
                                 drive.DataHome().string(), drive.Home().string() + "/../" +
                                     drive.Home().filename().string()}) {
    WriteText(drive.Home() / "Vornik.exe", "mine");
    // The planted manifest lists the planted program, so a run that got past the folder check
    // would delete it and fail the test.
    WriteText(drive.Home() / setup::kManifestName, "Vornik.exe\n");
    {
      // The inner block ends this registry object's life before the uninstaller runs.
      plat::Registry reg(plat::HKEY_USERS);
      ASSERT_TRUE(reg.OpenKey(setup::kSettingsKey, true));
      reg.WriteString("Path", path);
    }
    // Without this, a box from an earlier path would satisfy the check for the current one.
    ui.boxes.clear();
    Uninstall();
    EXPECT_TRUE(Reported(setup::setup_text::kUnsafeInstallDir)) << path;
    EXPECT_EQ(ReadText(drive.Home() / "Vornik.exe"), "mine") << path;
    EXPECT_TRUE(removed.empty()) << path;
  }
}

TEST_F(UninstallFixture, WithoutAManifestNoFileIsRemoved) {
  Install();
  fs::remove(dir / setup::kManifestName);
  Uninstall();
  EXPECT_TRUE(Reported(setup::setup_text::kNoManifest));
  EXPECT_TRUE(fs::exists(dir / "Vornik.exe"));
}

TEST_F(UninstallFixture, SecondRunFindsNothingAndReportsTheMissingKey) {
  Install();
  Uninstall();
  ui.boxes.clear();
  // The first run removed the settings key, so no install path is left. Joined to an empty path,
  // "Wave" would mean the folder under the current one, and this file would show it.
  WriteText(drive.Root() / "cwd" / "Wave" / "keep.wav", "current folder");
  fs::current_path(drive.Root() / "cwd");
  Uninstall();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, U(setup::setup_text::kKeyRemoveFailed));
  EXPECT_EQ(ui.boxes[1].text, U(setup::setup_text::kUninstallDone));
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(fs::exists(drive.Root() / "cwd" / "Wave" / "keep.wav"));
}

TEST_F(UninstallFixture, EmptyProgramsSettingLeavesTheLinksAlone) {
  Install();
  {
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(setup::kShellFoldersKey, true));
    // An empty value differs from a missing one: the key still opens but names no folder to look
    // for links in.
    reg.WriteString("Programs", "");
  }
  Uninstall();
  EXPECT_TRUE(fs::exists(drive.StartMenu()));  // the links were made under the old setting
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(UninstallFixture, WithoutStartMenuLinksTheirRemovalFailsSilently) {
  Install(2, false);
  Uninstall();
  EXPECT_FALSE(fs::exists(dir));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, U(setup::setup_text::kUninstallDone));
}

TEST(GameDataFiles, NamesTheGameWritesIntoData) {
  // Case does not matter, and a bare .dat counts as a game file.
  for (const char* n : {"Player.dat", "player.DAT", "Shopdat0.dat", "shopdat1.dat", ".dat",
                        "Room0.dat", "room15.dat"})
    EXPECT_TRUE(setup::IsGameDataFile(n)) << n;
  // Room needs a number after it, and Shopdat2 falls outside the accepted shop files 0 and 1.
  for (const char* n : {"Mapdat0.dat", "Room.dat", "Roomx.dat", "Player.txt", "mine.dat", "Shopdat2.dat"})
    EXPECT_FALSE(setup::IsGameDataFile(n)) << n;
}

}  // namespace
