/*
 * Checks the module layer through its public calls: loading libraries, fetching exports, reading
 * embedded resources and finding a library file by name. The tests that load a library use one of
 * two built fixtures whose FixtureAnswer export returns "A" or "B", so the answer shows which file
 * was really opened. Plain tests load the fixtures by full path from the build tree. Those on
 * ModuleFolder work in a scratch folder that is also the current folder, where files are placed
 * under chosen names to test the lookup. Handles are freed only after the last call through a
 * pointer taken from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/module/module.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(TAMRISK_BUILD_DIR) / "test_modules";
using AnswerFn = const char* (*)();

// Takes the length from the vector, so a resource needs no terminating zero, and a stray one would
// make the comparison fail.
std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Reads through stream buffer iterators, which do not skip whitespace as formatted reading would,
// so the result can be compared byte for byte.
std::vector<uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A scratch folder that is also the current folder while the test runs.
class ModuleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.enterAsCurrentFolder();
  }
  // `as` is relative to the scratch folder and may name subfolders; they are made first because
  // copy_file does not create missing parents.
  void Place(const std::string& fixture, const fs::path& as) {
    fs::create_directories((dir_ / as).parent_path());
    fs::copy_file(kFixtures / fixture, dir_ / as, fs::copy_options::overwrite_existing);
  }
  ScratchFolder scratch_{"tamrisk_module"};
  // Initialized from scratch_, so it has to stay declared after it.
  const fs::path dir_ = scratch_.path();
};

}  // namespace

TEST(Module, ResourcesAreFoundByNameAndTypeWithoutRegardToCase) {
  plat::ModuleHandle m = plat::LoadLibrary((kFixtures / "FixtureA.dll").string());
  ASSERT_NE(m, nullptr);
  auto answer = plat::GetProc<AnswerFn>(m, "FixtureAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_STREQ(answer(), "A");
  EXPECT_EQ(plat::GetProcAddress(m, "NoSuchExport"), nullptr);

  for (const char* name : {"Bossg", "BOSSG", "bossg"}) {
    auto bmp = plat::LoadResource(m, name, "bitmap");
    ASSERT_TRUE(bmp) << name;
    // Bitmap resources are kept without the file header, as packed DIBs.
    const std::vector<uint8_t> file = FileBytes(fs::path(TAMRISK_SOURCE_DIR) / "tools/embed_resources/fixtures/tiny.bmp");
    // The file header is the first 14 bytes: a file of 100 bytes must give a resource of 86.
    EXPECT_EQ(*bmp, std::vector<uint8_t>(file.begin() + 14, file.end()));
  }
  // Name and type must both match, and the name in full: Bossg exists but not as TEXT, and Bossgx
  // is not accepted for its first five letters.
  EXPECT_FALSE(plat::LoadResource(m, "Bossg", "TEXT"));
  EXPECT_FALSE(plat::LoadResource(m, "Bossgx", "BITMAP"));
  EXPECT_FALSE(plat::LoadResource(m, "", "BITMAP"));

  auto mes = plat::LoadResource(m, "MES", "Text");
  ASSERT_TRUE(mes);
  EXPECT_TRUE(plat::FreeLibrary(m));
  // The copy outlives the library.
  EXPECT_EQ(Text(*mes), "Fixture A text@second page");
}

TEST(Module, LibrariesWithTheSameExportsStayApart) {
  // Both libraries stay open together, so a lookup by export name across the whole process, not by
  // handle, would give the same answer twice.
  plat::ModuleHandle a = plat::LoadLibrary((kFixtures / "FixtureA.dll").string());
  plat::ModuleHandle b = plat::LoadLibrary((kFixtures / "FixtureB.dll").string());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(plat::GetProc<AnswerFn>(a, "FixtureAnswer")(), "A");
  EXPECT_STREQ(plat::GetProc<AnswerFn>(b, "FixtureAnswer")(), "B");
  // The library loaded last is asked first, then the other, so neither load order nor the previous
  // lookup can decide the result.
  EXPECT_EQ(Text(*plat::LoadResource(b, "mes", "TEXT")), "Fixture B text");
  EXPECT_EQ(Text(*plat::LoadResource(a, "mes", "TEXT")), "Fixture A text@second page");
  EXPECT_TRUE(plat::FreeLibrary(a));
  EXPECT_TRUE(plat::FreeLibrary(b));
}

// A null handle is valid input to each of these calls and gives the empty result of its kind:
// null, no resource, false or an empty name.
TEST(Module, NoModuleHasNothing) {
  EXPECT_EQ(plat::GetProcAddress(nullptr, "FixtureAnswer"), nullptr);
  EXPECT_FALSE(plat::LoadResource(nullptr, "Bossg", "BITMAP"));
  EXPECT_FALSE(plat::FreeLibrary(nullptr));
  EXPECT_EQ(plat::ModuleFileName(nullptr), "");
}

TEST(Module, TheProgramCarriesRegisteredResources) {
  // Six bytes with no terminator; the length travels in the table entry through sizeof.
  static const unsigned char kMes[] = {'h', 'e', 'l', 'p', '@', 'x'};
  static const TamriskResource kEntries[] = {{"ProgMes", "TEXT", kMes, sizeof kMes}};
  static const TamriskResourceTable kTable = {TAMRISK_RESOURCE_MAGIC, 1, kEntries};
  // Differs from kTable only in its magic, so the failed lookup can only come from that check. It
  // has to be registered first: after kTable the same lookup would succeed anyway.
  static const TamriskResourceTable kBad = {0x12345678u, 1, kEntries};
  plat::RegisterProgramResources(&kBad);  // wrong magic: ignored
  EXPECT_FALSE(plat::LoadResource(plat::ProgramModule(), "progmes", "text"));
  plat::RegisterProgramResources(&kTable);
  auto r = plat::LoadResource(plat::ProgramModule(), "progmes", "text");
  ASSERT_TRUE(r);
  EXPECT_EQ(Text(*r), "help@x");
  EXPECT_TRUE(plat::FreeLibrary(plat::ProgramModule()));  // never really freed
  EXPECT_TRUE(plat::LoadResource(plat::ProgramModule(), "ProgMes", "TEXT"));
}

TEST_F(ModuleFolder, BareNamesGetDllAndMatchWithoutRegardToCase) {
  Place("FixtureA.dll", "GLIMTEST.DLL");
  plat::ModuleHandle m = plat::LoadLibrary("Glimtest");
  ASSERT_NE(m, nullptr);
  // The reported path has the spelling found on disk, not the one that was asked for.
  EXPECT_EQ(fs::path(plat::ModuleFileName(m)), dir_ / "GLIMTEST.DLL");
  EXPECT_STREQ(plat::GetProc<AnswerFn>(m, "FixtureAnswer")(), "A");
  plat::FreeLibrary(m);
}

TEST_F(ModuleFolder, ATrailingDotMeansNoExtension) {
  Place("FixtureB.dll", "Noext");
  plat::ModuleHandle m = plat::LoadLibrary("noext.");
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(plat::GetProc<AnswerFn>(m, "FixtureAnswer")(), "B");
  plat::FreeLibrary(m);
  // The failed load is expected to write to stderr; the text is captured and dropped to keep it
  // out of the test log.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::LoadLibrary("noext"), nullptr);  // looks for noext.dll
  testing::internal::GetCapturedStderr();
}

TEST_F(ModuleFolder, PathsWithFoldersResolveEveryComponent) {
  Place("FixtureA.dll", "Lib/Stage1.erg");
  Place("FixtureB.dll", "Lib/Gorlith0.erg");
  // Three spellings of one file: exact, all capitals, and an absolute path in lower case. Folder
  // and file name both differ in case, so matching the last component alone would not be enough.
  for (const std::string& name : std::vector<std::string>{"Lib/Stage1.erg", "LIB/STAGE1.ERG", (dir_ / "lib/stage1.erg").string()}) {
    plat::ModuleHandle m = plat::LoadLibrary(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_STREQ(plat::GetProc<AnswerFn>(m, "FixtureAnswer")(), "A");
    plat::FreeLibrary(m);
  }
  // A second library in the same folder must answer "B", which rules out a lookup that settles for
  // the first file it meets.
  plat::ModuleHandle boss = plat::LoadLibrary((dir_ / "Lib" / "GORLITH0.erg").string());
  ASSERT_NE(boss, nullptr);
  EXPECT_STREQ(plat::GetProc<AnswerFn>(boss, "FixtureAnswer")(), "B");
  plat::FreeLibrary(boss);
}

TEST_F(ModuleFolder, MissingAndBrokenLibrariesAreReportedAndGiveNothing) {
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the load below.
  std::ofstream(dir_ / "Broken.dll") << "not a shared object";
  // Three ways to fail: no such file, a missing folder, and a file that is found but cannot be
  // loaded. The message must hold the name as the caller gave it.
  for (const char* name : {"NoSuchLibraryAnywhere", "Lib/Stage9.erg", "Broken"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::LoadLibrary(name), nullptr) << name;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(name), std::string::npos) << err;
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::LoadLibrary(""), nullptr);
  testing::internal::GetCapturedStderr();
}

TEST_F(ModuleFolder, TheSearchTakesTheFoldersInOrder) {
  fs::create_directories(dir_ / "prog");
  fs::create_directories(dir_ / "cur");
  // One byte is enough, since the search is expected to locate a file, not to load it.
  std::ofstream(dir_ / "cur" / "Glimmet.dll") << "x";
  EXPECT_EQ(plat::FindLibraryFile("Glimmet", {dir_ / "prog", dir_ / "cur"}), dir_ / "cur" / "Glimmet.dll");
  // The earlier folder wins even though its file is spelled differently and the later one matches
  // the case exactly.
  std::ofstream(dir_ / "prog" / "glimmet.DLL") << "x";
  EXPECT_EQ(plat::FindLibraryFile("Glimmet", {dir_ / "prog", dir_ / "cur"}), dir_ / "prog" / "glimmet.DLL");
  EXPECT_EQ(plat::FindLibraryFile("Glimmet", {dir_ / "cur", dir_ / "prog"}), dir_ / "cur" / "Glimmet.dll");
  // An extension of its own is kept; a folder of that name is no library.
  fs::create_directories(dir_ / "cur" / "Other.dll");
  // Glimmet.dll is present in both folders, yet a name ending in .erg must not fall back to it.
  EXPECT_EQ(plat::FindLibraryFile("Glimmet.erg", {dir_ / "prog", dir_ / "cur"}), std::nullopt);
  EXPECT_EQ(plat::FindLibraryFile("Other", {dir_ / "cur"}), std::nullopt);
}

TEST_F(ModuleFolder, TheProgramFolderComesBeforeTheCurrentFolder) {
  // The program folder is shared between runs, so the process id keeps two test processes from
  // using the same file.
  const fs::path inProgram = plat::ProgramFolder() / ("ProgFirst" + std::to_string(::getpid()) + ".dll");
  const std::string bare = inProgram.stem().string();
  // At first the library is only in the current folder, which shows that this folder is still
  // searched when the program folder has no match.
  Place("FixtureA.dll", bare + ".dll");
  plat::ModuleHandle m = plat::LoadLibrary(bare);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(plat::GetProc<AnswerFn>(m, "FixtureAnswer")(), "A");
  plat::FreeLibrary(m);

  fs::copy_file(kFixtures / "FixtureB.dll", inProgram, fs::copy_options::overwrite_existing);
  m = plat::LoadLibrary(bare);
  // Removed before the assertion, because a failing ASSERT leaves the test at once and would leave
  // the file in the program folder. A loaded library stays usable after its file is unlinked.
  fs::remove(inProgram);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(plat::GetProc<AnswerFn>(m, "FixtureAnswer")(), "B");
  EXPECT_EQ(fs::path(plat::ModuleFileName(m)), inProgram);
  plat::FreeLibrary(m);
}
