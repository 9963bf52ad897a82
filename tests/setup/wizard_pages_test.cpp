// The wizard's pages driven without a screen: the default folder, the folder list, the
// folder question, the options, the disk space text and the cancel question.
#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "setup/core/setup_texts.h"
#include "setup/core/wizard.h"
#include "setup/setup_test_support.h"

namespace {

// Drives SetupWizard without a screen by setting its fields, clicking its buttons and reading back
// the page, the boxes and the folders. Button1Click leads from the welcome page 0 to the folder
// page 1, the options page 2 and the disk space page 3, and once more to install, so the number of
// clicks decides where a test stands. Boxes with a choice take their answers from ui.answers in
// order, and OK once it is empty, so each answer has to be queued before the click that asks.
std::string U(const char* cp932) { return plat::Cp932ToUtf8(cp932); }

struct WizardFixture : ::testing::Test {
  TempDrive drive;
  ScriptedUi ui;
  std::optional<uint64_t> freeBytes = uint64_t{50} << 30;
  // Reads freeBytes at the time of the call, so a test can change the figure after the wizard is
  // built.
  setup::SetupWizard wizard{ui, [this](const fs::path&) { return freeBytes; }};

  void SetUp() override {
    fs::create_directories(drive.Root() / "medium");
    // Must come before FormCreate, which takes the current folder as the source.
    fs::current_path(drive.Root() / "medium");
    wizard.FormCreate();
  }
};

TEST_F(WizardFixture, StartsOnTheWelcomePageWithTheDefaultFolder) {
  EXPECT_EQ(wizard.PageIndex, 0);
  EXPECT_EQ(wizard.InstallDrive, 'C');
  EXPECT_EQ(wizard.SourceDir(), drive.Root() / "medium");
  EXPECT_EQ(wizard.Edit1, (drive.DataHome() / "Tamrisk").string());
  EXPECT_TRUE(wizard.CheckBox1);
  EXPECT_TRUE(wizard.CheckBox2);
}

TEST_F(WizardFixture, FolderListGivesTheFolderBelowTheChosenOne) {
  wizard.ListBox1.SetDirectory("/");
  // The root already ends in a slash, so the name must follow without a second one.
  EXPECT_EQ(wizard.Edit1, "/Tamrisk");
  fs::create_directories(drive.Root() / "Games" / "Old");
  wizard.ListBox1.SetDirectory(drive.Root() / "Games");
  EXPECT_EQ(wizard.Edit1, (drive.Root() / "Games" / "Tamrisk").string());
  // The list shows the folders down to this one, then its sub-folders; choosing one moves.
  const auto entries = wizard.ListBox1.Entries();
  // The root, the Games folder and Old are the least there can be; the check also keeps front()
  // and back() valid.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries.front().label, "/");
  EXPECT_EQ(entries.back().label, "Old");
  EXPECT_FALSE(entries.back().open);
  // Choosing an entry changes the folder as SetDirectory does, and Edit1 follows with Tamrisk put
  // below it.
  wizard.ListBox1.Activate(entries.size() - 1);
  EXPECT_EQ(wizard.Edit1, (drive.Root() / "Games" / "Old" / "Tamrisk").string());
}

TEST_F(WizardFixture, MissingFolderIsOfferedAndMadeWithItsParentsAndSubfolders) {
  wizard.Button1Click();
  ASSERT_EQ(wizard.PageIndex, 1);
  // Neither "new" nor "deeper" exists, so the whole chain has to be made.
  wizard.Edit1 = (drive.Root() / "new" / "deeper" / "Tamrisk").string();
  ui.answers = {true};
  wizard.Button1Click();
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kMakeFolderQuestion)));
  EXPECT_EQ(wizard.PageIndex, 2);
  EXPECT_EQ(wizard.InstallDir(), fs::path(wizard.Edit1));
  for (const char* sub : {"Wave", "Lib", "Data"})
    EXPECT_TRUE(fs::is_directory(fs::path(wizard.Edit1) / sub)) << sub;
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(WizardFixture, ATrailingSeparatorIsDropped) {
  wizard.Button1Click();
  // As a path, "Tamrisk/" has an empty last part and does not equal "Tamrisk", so the separator
  // has to go before the folder is used.
  wizard.Edit1 = (drive.Root() / "games" / "Tamrisk").string() + "/";
  wizard.Button1Click();
  EXPECT_EQ(wizard.InstallDir(), drive.Root() / "games" / "Tamrisk");
  EXPECT_EQ(wizard.InstallDir().string().back(), 'k');
}

TEST_F(WizardFixture, RefusingTheFolderAsksTheCancelQuestion) {
  wizard.Button1Click();
  wizard.Edit1 = (drive.Root() / "nothere").string();
  ui.answers = {false, false};  // no folder, then stay in the wizard
  wizard.Button1Click();
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kAbortQuestion)));
  EXPECT_EQ(wizard.PageIndex, 1);
  EXPECT_FALSE(wizard.Closed);
  EXPECT_FALSE(fs::exists(drive.Root() / "nothere"));
}

TEST_F(WizardFixture, SharedAndRelativeFoldersAreRefused) {
  wizard.Button1Click();
  for (const std::string& dir : {drive.Home().string(), std::string("/"), std::string("games/Tamrisk"),
                                drive.DataHome().string(), drive.Home().parent_path().string()}) {
    // Cleared each round, or the box from the folder before would satisfy the check.
    ui.boxes.clear();
    wizard.Edit1 = dir;
    wizard.Button1Click();
    EXPECT_TRUE(ui.Showed(U(setup::setup_text::kFolderNotAllowed))) << dir;
    EXPECT_EQ(wizard.PageIndex, 1) << dir;
  }
}

TEST_F(WizardFixture, DiskSpaceLinesShowSixtyFourBitFigures) {
  freeBytes = uint64_t{3} << 40;  // 3 TiB: more than "%d" could show
  wizard.Button1Click();
  wizard.Button1Click();  // the default folder: made after the question
  ASSERT_EQ(wizard.PageIndex, 2);
  wizard.CheckBox1 = false;
  wizard.Button1Click();
  EXPECT_EQ(wizard.PageIndex, 3);
  ASSERT_EQ(wizard.Memo1.size(), 2u);
  EXPECT_EQ(wizard.Memo1[0], U(setup::setup_text::kRequiredSpace) + std::string("10010 KBytes"));
  // 3 * 2^40 bytes / 1024 = 3221225472, above 2147483647, the largest signed 32-bit number.
  EXPECT_EQ(wizard.Memo1[1], U(setup::setup_text::kRootSpace) + std::string("3221225472 KBytes"));
  EXPECT_FALSE(wizard.Install().AddToStartMenu);
  EXPECT_TRUE(wizard.Install().AddUninstaller);
}

TEST_F(WizardFixture, TooLittleSpaceWarnsAndMayStillGoOn) {
  // 10009 KBytes, one short of the 10010 required.
  freeBytes = uint64_t{10009} * 1024;
  wizard.Button1Click();
  wizard.Button1Click();
  // Queued only now: the second click has already asked about the folder and would have used up
  // this answer.
  ui.answers = {false};  // the cancel question: stay
  wizard.Button1Click();
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kNotEnoughSpace)));
  EXPECT_TRUE(ui.Showed(U(setup::setup_text::kAbortQuestion)));
  EXPECT_EQ(wizard.PageIndex, 3);
  EXPECT_FALSE(wizard.Closed);
}

TEST_F(WizardFixture, CancellingClosesWithAbortedAndInstallsNothing) {
  WriteText(drive.Root() / "medium" / "Vornik.ex_", "program");
  wizard.Button1Click();
  wizard.Button1Click();
  wizard.Button1Click();
  ASSERT_EQ(wizard.PageIndex, 3);
  // OK to the cancel question, which means leaving the wizard.
  ui.answers = {true};
  EXPECT_TRUE(wizard.Button2Click());
  EXPECT_TRUE(wizard.Closed);
  EXPECT_EQ(wizard.Result, setup::SetupWizard::Outcome::Aborted);
  // Page 3 is where this click would install, so the packed file still being on the medium shows
  // that it did nothing.
  wizard.Button1Click();  // a closed wizard does nothing more
  EXPECT_TRUE(fs::exists(drive.Root() / "medium" / "Vornik.ex_"));
  EXPECT_FALSE(fs::exists(drive.DataHome() / "Tamrisk" / "Vornik.exe"));
  plat::Registry reg(plat::HKEY_USERS);
  EXPECT_FALSE(reg.KeyExists(".Default\\Software\\KESWIN\\Tamrisk"));
}

TEST_F(WizardFixture, MessageBoxesHaveTheirCaptionsButtonsAndKinds) {
  WriteText(drive.Root() / "medium" / "Vornik.ex_", "program");
  WriteText(drive.Root() / "medium" / "Tessup.exe", "uninstaller");
  WriteText(drive.Root() / "medium" / "Vornik.lnk", "[Desktop Entry]\nType=Application\n");
  freeBytes = uint64_t{10009} * 1024;
  // The space error has only an OK button and takes no answer, so the second one goes to the
  // cancel question that follows it.
  ui.answers = {true, false};  // make the folder; after the space error, stay and install
  for (int i = 0; i < 4; ++i) wizard.Button1Click();
  ASSERT_EQ(wizard.Result, setup::SetupWizard::Outcome::Installed);
  // The wizard's own message boxes are plain (no icon): only the typed dialogs carry one.
  using setup::BoxButtons;
  using setup::BoxKind;
  struct Row {
    const char* text;
    const char* caption;
    BoxKind kind;
    BoxButtons buttons;
  };
  const Row rows[] = {
      {setup::setup_text::kMakeFolderQuestion, setup::setup_text::kConfirmCaption, BoxKind::Plain,
       BoxButtons::OkCancel},
      {setup::setup_text::kNotEnoughSpace, setup::setup_text::kErrorCaption, BoxKind::Plain,
       BoxButtons::Ok},
      {setup::setup_text::kAbortQuestion, setup::setup_text::kConfirmCaption, BoxKind::Plain,
       BoxButtons::OkCancel},
      {setup::setup_text::kInstallDone, setup::setup_text::kConfirmCaption, BoxKind::Plain,
       BoxButtons::Ok},
  };
  // Checked before the loop, which indexes boxes by row and would run past the end if one were
  // missing.
  ASSERT_EQ(ui.boxes.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(ui.boxes[i].text, U(rows[i].text)) << i;
    EXPECT_EQ(ui.boxes[i].caption, U(rows[i].caption)) << i;
    EXPECT_EQ(ui.boxes[i].kind, rows[i].kind) << i;
    EXPECT_EQ(ui.boxes[i].buttons, rows[i].buttons) << i;
  }
}

}  // namespace

namespace {

// Boxes that press the cancel button while the installation runs (as a click that the
// progress bar's repaint lets through would).
class CancellingUi : public ScriptedUi {
 public:
  // Null until the test sets it, so progress reported before that clicks nothing.
  setup::SetupWizard* wizard = nullptr;
  bool cancelled = false;
  void ProgressChanged(int p) override {
    ScriptedUi::ProgressChanged(p);
    if (wizard) cancelled = wizard->Button2Click();
  }
};

TEST(WizardInstalling, TheCancelButtonDoesNothingWhileFilesMove) {
  TempDrive drive;
  WriteText(drive.Root() / "medium" / "Vornik.ex_", "program");
  WriteText(drive.Root() / "medium" / "Tessup.exe", "uninstaller");
  // Without this template the link would fail and the run would end with errors instead of
  // Installed.
  WriteText(drive.Root() / "medium" / "Vornik.lnk", "[Desktop Entry]\nType=Application\n");
  fs::current_path(drive.Root() / "medium");
  CancellingUi ui;
  setup::SetupWizard wizard(ui, [](const fs::path&) { return std::optional<uint64_t>(1ull << 34); });
  wizard.FormCreate();
  for (int i = 0; i < 3; ++i) wizard.Button1Click();
  // Set just before the last click, so that the cancel button is pressed only during the
  // installation.
  ui.wizard = &wizard;
  wizard.Button1Click();
  // No answers are queued, so a cancel question would have been answered with OK and ended the
  // run; false means that the click was ignored.
  EXPECT_FALSE(ui.cancelled);
  EXPECT_EQ(wizard.Result, setup::SetupWizard::Outcome::Installed);
  EXPECT_TRUE(fs::exists(drive.DataHome() / "Tamrisk" / "Vornik.exe"));
}

}  // namespace
