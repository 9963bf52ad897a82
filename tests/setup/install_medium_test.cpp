// The whole installation from the built medium into a temporary drive, the installed game
// started headless, and the installation's options and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/text/cp932.h"
#include "setup/core/install_layout.h"
#include "setup/core/installation.h"
#include "setup/core/setup_texts.h"
#include "setup/core/wizard.h"
#include "setup/setup_test_support.h"

namespace {

// Runs the installer into a scratch drive and checks the files, links, registry keys and boxes it
// leaves behind. Two tests go through RunWizard, which clicks the pages as a person would; the
// InstallFixture tests call RunInstall directly on the tiny medium that SmallMedium writes.
// TempDrive comes first in each test because it points the environment and the key store into the
// scratch folder before the installer looks at them. ScriptedUi answers and records the boxes, and
// KeyString reads the keys back. Expected texts pass through U, because the installer's constants
// are CP932 and what it shows is UTF-8.
std::string U(const char* cp932) { return plat::Cp932ToUtf8(cp932); }
const std::string kGameLink = U(setup::setup_text::kGameLinkName) + ".desktop";
const std::string kHelpLink = U(setup::setup_text::kHelpLinkName) + ".desktop";

// Opens the key without creating it, so a check cannot bring about the key it looks for. A missing
// key gives "<no key>", which keeps it apart from a key whose value is empty.
std::string KeyString(plat::RootKey root, const std::string& key, const std::string& value) {
  plat::Registry reg(root);
  if (!reg.OpenKey(key, false)) return "<no key>";
  return reg.ReadString(value);
}

// Runs the wizard's five pages with the given options from the current folder.
setup::SetupWizard::Outcome RunWizard(ScriptedUi& ui, const fs::path& installDir, bool startMenu,
                                      bool uninstaller) {
  // Reports 2^34 bytes (16 GiB) free for whatever folder is asked about, far above the 10010
  // KBytes the wizard wants, so no space warning uses up a scripted answer.
  setup::SetupWizard wizard(ui, [](const fs::path&) { return std::optional<uint64_t>(1ull << 34); });
  // Takes the current folder as the source medium, so the caller must have changed into the medium
  // before this.
  wizard.FormCreate();
  wizard.Button1Click();
  // The folder must be in place before the second click, which checks it and asks to make it if it
  // is missing.
  wizard.Edit1 = installDir.string();
  wizard.Button1Click();
  // Both options are set while their page is open; the click that leaves the page hands them to
  // the Installation.
  wizard.CheckBox1 = startMenu;
  wizard.CheckBox2 = uninstaller;
  wizard.Button1Click();
  // The fourth click installs and returns only when the run is over, so the result can be read
  // straight away.
  wizard.Button1Click();
  EXPECT_TRUE(wizard.Closed);
  EXPECT_FALSE(wizard.Button1Enabled);
  return wizard.Result;
}

TEST(InstallFromMedium, InstalledGameStartsFromItsFolder) {
  TempDrive drive;
  const fs::path medium = CopyBuiltMedium(drive.Root() / "medium");
  fs::current_path(medium);
  ScriptedUi ui;
  const fs::path dir = drive.DataHome() / "Tamrisk";
  ASSERT_EQ(RunWizard(ui, dir, true, true), setup::SetupWizard::Outcome::Installed);
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kInstallDone)));
  EXPECT_EQ(ui.boxes.size(), 2u);  // the folder question and the success box, nothing else

  // Every packed file moved under its real name into its folder; the medium keeps the rest.
  for (const char* f : {"Vornik.exe", "Glimmet.dll", "Paletteb.bmp", "Tamrisk.hlp",
                        "Data/Mapdat0.dat", "Data/Enemyda.dat", "Wave/bgm1.wav", "Wave/bgm1.mid",
                        "Wave/sword.wav"})
    EXPECT_TRUE(fs::is_regular_file(dir / f)) << f;
  struct stat st;
  ASSERT_EQ(::stat((dir / "Vornik.exe").c_str(), &st), 0);
  // The menu link runs Vornik.exe directly, so the file needs its execute bit once it is in place.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // Files are moved, not copied: a packed name still on the medium would mean one was left behind.
  for (const auto& e : fs::directory_iterator(medium))
    EXPECT_FALSE(setup::IsPackedName(e.path().filename().string())) << e.path();
  EXPECT_TRUE(fs::exists(medium / "Pellagh.exe"));
  EXPECT_FALSE(fs::exists(medium / "Tessup.exe"));
  // The link template only serves to make the menu links, so no copy of it may stay in the install
  // folder.
  EXPECT_FALSE(fs::exists(dir / "Vornik.lnk"));
  // Stops here on an empty list, since front() of an empty vector is undefined.
  ASSERT_FALSE(ui.progress.empty());
  EXPECT_EQ(ui.progress.front(), 4);

  // Links in the Start menu's Keswin folder, pointed at the install folder.
  const std::string game = ReadText(drive.StartMenu() / kGameLink);
  // The closing newline makes the whole value count: a longer path that merely begins with the
  // expected one would not match.
  EXPECT_NE(game.find("Exec=" + (dir / "Vornik.exe").string() + "\n"), std::string::npos) << game;
  EXPECT_NE(game.find("Path=" + dir.string() + "\n"), std::string::npos) << game;
  EXPECT_NE(game.find("Name=" + U(setup::setup_text::kGameLinkName) + "\n"), std::string::npos);
  const std::string help = ReadText(drive.StartMenu() / kHelpLink);
  EXPECT_NE(help.find("Exec=xdg-open " + (dir / "Tamrisk.hlp").string() + "\n"), std::string::npos)
      << help;
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_EQ(ui.opened[0], drive.StartMenu());

  // The uninstaller in the Windows folder and its entry; the settings key with its defaults.
  EXPECT_TRUE(fs::is_regular_file(drive.Bin() / "Tessup.exe"));
  EXPECT_EQ(KeyString(plat::HKEY_LOCAL_MACHINE, setup::kUninstallKey, "DisplayName"), "Tamrisk");
  EXPECT_EQ(KeyString(plat::HKEY_LOCAL_MACHINE, setup::kUninstallKey, "UninstallString"),
            (drive.Bin() / "Tessup.exe").string());
  {
    // The block ends this Registry's life before the game starts; a fresh one is opened afterwards
    // to see what the game left in the key.
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk", false));
    EXPECT_EQ(reg.ReadString("Path"), dir.string());
    EXPECT_EQ(reg.ReadInteger("Bgm"), 0);
    for (const char* k : {"Key1", "Key2", "Key3", "Key4"}) EXPECT_EQ(reg.ReadInteger(k), 1) << k;
    EXPECT_EQ(reg.ReadInteger("Font"), 0);
    // The leading backslash makes the path count from the root key and not from the Tamrisk key
    // that is open here.
    EXPECT_TRUE(reg.KeyExists("\\.Default\\Software\\KESWIN\\Tamrisk\\Stage2"));
    EXPECT_TRUE(reg.KeyExists("\\.Default\\Software\\KESWIN\\Tamrisk\\Stage3"));
  }
  // The record of what was installed.
  const std::string manifest = ReadText(dir / setup::kManifestName);
  // Newlines on both sides match a complete entry. Entries are relative to the install folder and
  // use forward slashes, as in Wave/bgm1.mid.
  EXPECT_NE(manifest.find("\nVornik.exe\n"), std::string::npos);
  EXPECT_NE(manifest.find("\nWave/bgm1.mid\n"), std::string::npos);

  // The installed game starts headless from its folder with the installer's settings.
  const fs::path state = drive.Root() / "state.txt";
  // The command goes through the shell, so the paths stand in single quotes. The key store is
  // passed along so that the game reads the keys just written.
  const std::string cmd = std::string(TAMRISK_BUILD_DIR) + "/playtest --dir '" + dir.string() +
                          "' --frames 5 --state '" + state.string() + "' --keystore '" +
                          drive.Keys().string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string s = ReadText(state);
  EXPECT_NE(s.find("Frames=5\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Messages=0\n"), std::string::npos) << s;
  // The game read the installer's key (its own first key would have wave music on) and
  // kept the install folder in it.
  plat::Registry reg(plat::HKEY_USERS);
  ASSERT_TRUE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk", false));
  EXPECT_EQ(reg.ReadInteger("Bgm"), 0);
  EXPECT_EQ(reg.ReadString("Path"), dir.string());
}

// A small medium of its own: n packed data files, the template, the uninstaller.
fs::path SmallMedium(const fs::path& at, int n) {
  for (int i = 0; i < n; ++i) {
    const std::string number = std::to_string(i);
    // File0.da_ holds "0", File1.da_ holds "1" and so on; each is unpacked to a .dat name and
    // belongs in the Data folder.
    WriteText(at / ("File" + number + ".da_"), number);
  }
  WriteText(at / "Vornik.ex_", "program");
  // Exec is a bare name here, so a link with the full path shows that the installer filled it in.
  WriteText(at / "Vornik.lnk", "[Desktop Entry]\nType=Application\nName=Tamrisk\nExec=Vornik.exe\n");
  WriteText(at / "Tessup.exe", "uninstaller");
  return at;
}

// Member order matters: drive is built first so that the environment is redirected, and ui before
// install, which is handed a reference to it.
struct InstallFixture : ::testing::Test {
  TempDrive drive;
  ScriptedUi ui;
  bool abortAsked = false;
  bool abortAnswer = true;
  // Asked when a file of the medium cannot be moved: true ends the run as Aborted, false goes on
  // to the next file. The default is true, so a test that expects to get past a failure must set
  // abortAnswer to false.
  setup::Installation install{ui, [this] {
                                abortAsked = true;
                                return abortAnswer;
                              }};
  void SetUp() override {
    install.SourceDir = SmallMedium(drive.Root() / "medium", 3);
    install.InstallDir = drive.Root() / "Tamrisk";
    // RunInstall is called without the wizard, which would otherwise have made these folders. The
    // empty name stands for the install folder itself.
    for (const char* sub : {"", "Wave", "Lib", "Data"}) fs::create_directories(install.InstallDir / sub);
  }
};

// With both options off the uninstaller stays on the medium and no menu folder appears, but the
// settings key does not depend on either option.
TEST_F(InstallFixture, WithoutStartMenuOrUninstallerTheSettingsAreStillWritten) {
  install.AddToStartMenu = false;
  install.AddUninstaller = false;
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  EXPECT_FALSE(fs::exists(install.InstallDir / "Vornik.lnk"));
  EXPECT_FALSE(fs::exists(drive.StartMenu()));
  EXPECT_TRUE(fs::exists(install.SourceDir / "Tessup.exe"));
  EXPECT_FALSE(fs::exists(drive.Bin() / "Tessup.exe"));
  EXPECT_EQ(KeyString(plat::HKEY_LOCAL_MACHINE, setup::kUninstallKey, "DisplayName"), "<no key>");
  EXPECT_EQ(KeyString(plat::HKEY_USERS, setup::kSettingsKey, "Path"), install.InstallDir.string());
  EXPECT_TRUE(ui.opened.empty());
}

TEST_F(InstallFixture, SixtyOneFilesAreAllMoved) {
  fs::remove_all(install.SourceDir);
  install.SourceDir = SmallMedium(drive.Root() / "big", 61);
  // 61 data files and Vornik.ex_ make 62. Vornik.lnk and Tessup.exe do not end in an underscore
  // and are not counted.
  EXPECT_EQ(install.ListSourceFiles().size(), 62u);
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  for (int i = 0; i < 61; ++i)
    EXPECT_TRUE(fs::exists(install.InstallDir / "Data" / ("File" + std::to_string(i) + ".dat"))) << i;
  EXPECT_EQ(install.Progress(), 100);  // the bar stops at its end
  EXPECT_EQ(install.Manifest().files.size(), 63u);  // the files and the template link
}

TEST_F(InstallFixture, AnExistingFileIsNotReplacedAndTheFailureIsShown) {
  WriteText(install.InstallDir / "Data" / "File1.dat", "the person's own");
  abortAnswer = false;  // go on after the failure
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::WithErrors);
  EXPECT_EQ(ReadText(install.InstallDir / "Data" / "File1.dat"), "the person's own");
  EXPECT_TRUE(abortAsked);
  // Showed compares only the start of a box's text, here the message followed directly by the full
  // target path.
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kFileInstallFailed) +
                        (install.InstallDir / "Data" / "File1.dat").string()));
  // The record lists what this run put in place, so a file that was there before must stay out of
  // it.
  EXPECT_FALSE(install.Manifest().Contains("Data/File1.dat"));
  EXPECT_TRUE(install.Manifest().Contains("Data/File2.dat"));
  // The later steps ran.
  EXPECT_EQ(KeyString(plat::HKEY_USERS, setup::kSettingsKey, "Path"), install.InstallDir.string());
}

TEST_F(InstallFixture, AFileDifferingOnlyInCaseCountsAsThere) {
  // On a file system that tells case apart, FILE2.DAT and File2.dat could stand side by side; the
  // installer must still treat the name as taken.
  WriteText(install.InstallDir / "Data" / "FILE2.DAT", "the person's own");
  abortAnswer = false;
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::WithErrors);
  EXPECT_FALSE(fs::exists(install.InstallDir / "Data" / "File2.dat"));
  // The box names the file in the way by its own spelling, not by the name that was to be written.
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kFileInstallFailed) +
                        (install.InstallDir / "Data" / "FILE2.DAT").string()));
  EXPECT_TRUE(fs::exists(install.SourceDir / "File2.da_"));
}

TEST_F(InstallFixture, ConfirmedAbortStopsBeforeTheLaterSteps) {
  fs::remove_all(install.InstallDir / "Data");
  // With a plain file called Data, none of the .da_ files can reach its folder. The real folder
  // has to go first, or the text could not be written under that name.
  WriteText(install.InstallDir / "Data", "a file where the folder should be");
  abortAnswer = true;
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Aborted);
  EXPECT_FALSE(fs::exists(drive.StartMenu()));
  EXPECT_FALSE(fs::exists(drive.Bin() / "Tessup.exe"));
  EXPECT_EQ(KeyString(plat::HKEY_USERS, setup::kSettingsKey, "Path"), "<no key>");
}

TEST_F(InstallFixture, EmptyProgramsSettingSkipsTheLinksAndSaysSo) {
  {
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(setup::kShellFoldersKey, true));
    // The value exists but is empty, unlike in the other tests, where nothing is set and the links
    // go to the usual menu folder.
    reg.WriteString("Programs", "");
  }
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kNoStartMenu)));
  // An empty programs folder joined with the menu folder's name would give a path at the root of
  // the disk.
  EXPECT_FALSE(fs::exists("/Keswin"));
  EXPECT_FALSE(fs::exists(install.InstallDir / "Vornik.lnk"));
  EXPECT_TRUE(fs::exists(drive.Bin() / "Tessup.exe"));
}

TEST_F(InstallFixture, ExistingLinksAreKeptButRetargeted) {
  WriteText(drive.StartMenu() / kGameLink,
            "[Desktop Entry]\nType=Application\nName=Old\nExec=/old/Vornik.exe\nPath=/old\nIcon=mine\n");
  // The spaces in this path are the point: Exec needs quotes around the program, while Path takes
  // the folder as it is.
  install.InstallDir = drive.Root() / "Games and more" / "Tamrisk";
  // SetUp made the folders below the earlier InstallDir only, so the new one needs its own.
  for (const char* sub : {"", "Wave", "Lib", "Data"}) fs::create_directories(install.InstallDir / sub);
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  const std::string game = ReadText(drive.StartMenu() / kGameLink);
  EXPECT_NE(game.find("Icon=mine\n"), std::string::npos) << game;  // kept, not replaced
  EXPECT_NE(game.find("Exec=\"" + (install.InstallDir / "Vornik.exe").string() + "\"\n"),
            std::string::npos) << game;
  EXPECT_NE(game.find("Path=" + install.InstallDir.string() + "\n"), std::string::npos) << game;
  EXPECT_EQ(game.find("/old"), std::string::npos) << game;
}

TEST_F(InstallFixture, UninstallEntryOnlyWhenTheUninstallerReallyMoved) {
  // Other contents under the same name count as a failure: the file is kept, and no uninstall
  // entry may point at a program that is not ours.
  WriteText(drive.Bin() / "Tessup.exe", "someone else's program");
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::WithErrors);
  EXPECT_EQ(ReadText(drive.Bin() / "Tessup.exe"), "someone else's program");
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kFileInstallFailed) + (drive.Bin() / "Tessup.exe").string()));
  EXPECT_EQ(KeyString(plat::HKEY_LOCAL_MACHINE, setup::kUninstallKey, "DisplayName"), "<no key>");
  EXPECT_FALSE(abortAsked);  // only file moves of the medium ask to stop
}

TEST_F(InstallFixture, TheSameUninstallerLeftFromBeforeCounts) {
  // The same text that SmallMedium writes into its Tessup.exe, so the two files are equal and the
  // entry is still made.
  WriteText(drive.Bin() / "Tessup.exe", "uninstaller");
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  EXPECT_EQ(KeyString(plat::HKEY_LOCAL_MACHINE, setup::kUninstallKey, "UninstallString"),
            (drive.Bin() / "Tessup.exe").string());
}

TEST_F(InstallFixture, AMissingWindowsFolderIsMade) {
  // TempDrive makes only .local/share, so the installer has to create .local/bin itself.
  ASSERT_FALSE(fs::exists(drive.Bin()));
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::Completed);
  EXPECT_EQ(ReadText(drive.Bin() / "Tessup.exe"), "uninstaller");
}

}  // namespace

namespace {

TEST_F(InstallFixture, AMissingLinkTemplateIsShownAsAFailedLink) {
  fs::remove(install.SourceDir / "Vornik.lnk");
  EXPECT_EQ(install.RunInstall(), setup::InstallOutcome::WithErrors);
  // The box names the link that could not be made, not the template that is gone.
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kFileInstallFailed) + (drive.StartMenu() / kGameLink).string()));
  EXPECT_FALSE(fs::exists(drive.StartMenu() / kGameLink));
  EXPECT_FALSE(abortAsked);
}

}  // namespace

namespace {

// The end of the installation names what failed: a file, or only a registry key (every
// file then is in place).
TEST(InstallEnd, SaysWhetherFilesOrOnlyKeysFailed) {
  using namespace setup::setup_text;
  struct Case {
    const char* name;
    const char* blockedHive;  // made a folder, so that it cannot be written
    bool fileInTheWay;
    const char* end;
    setup::SetupWizard::Outcome outcome;
  };
  using Outcome = setup::SetupWizard::Outcome;
  // A failed file outranks a failed key: the third row has both and must end with the same text as
  // the row with only a file.
  const Case cases[] = {
      {"settings key", "HKEY_USERS.keys", false, kInstallKeysIncomplete, Outcome::InstalledWithErrors},
      {"uninstall entry", "HKEY_LOCAL_MACHINE.keys", false, kInstallKeysIncomplete,
       Outcome::InstalledWithErrors},
      {"a file and the settings key", "HKEY_USERS.keys", true, kInstallIncomplete,
       Outcome::InstalledWithErrors},
      {"a file", nullptr, true, kInstallIncomplete, Outcome::InstalledWithErrors},
      {"nothing", nullptr, false, kInstallDone, Outcome::Installed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDrive drive;
    fs::current_path(SmallMedium(drive.Root() / "medium", 3));
    if (c.blockedHive) fs::create_directories(drive.Keys() / c.blockedHive);
    const fs::path dir = drive.Root() / "Tamrisk";
    // Writing this file also makes the install folder, so the wizard does not ask about it and the
    // first answer goes to the failed file.
    if (c.fileInTheWay) WriteText(dir / "Data" / "File1.dat", "the person's own");
    ScriptedUi ui;
    // The first question is the new folder's, or, when the folder is there, whether to stop
    // at the failed file: make it, and go on.
    ui.answers = {!c.fileInTheWay};
    EXPECT_EQ(RunWizard(ui, dir, true, true), c.outcome);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, U(c.end));
    // The same box reports a failure in either hive, so it is expected for the settings key too.
    EXPECT_EQ(ui.Showed(U(kUninstallKeyFailed)), c.blockedHive != nullptr);
    EXPECT_TRUE(fs::exists(dir / "Vornik.exe"));
    EXPECT_TRUE(fs::exists(drive.Bin() / "Tessup.exe"));
  }
  // The loop passes the constant through U on both sides and would not notice a wrong text; this
  // compares it with the sentence written out.
  EXPECT_EQ(U(kInstallKeysIncomplete),
            "インストールは終了しましたが、設定をレジストリーに書き込めませんでした。");
}

}  // namespace
