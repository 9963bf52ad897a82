/*
 * Runs Registry and KeyStore against real hive files in a scratch folder that the fixture selects
 * through an environment variable. Some tests write through a Registry and check the result with a
 * second handle, with KeyStore::LoadFile or in the raw bytes; others put raw text in place first
 * and check what is accepted. The hive file is the state the handles share, so a change made by
 * one handle, or directly to the file, must show in the next call on another. The variable belongs
 * to the whole process, so these tests cannot run side by side in threads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/error.h"
#include "platform/files/files.h"
#include "platform/registry/key_store.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using plat::HKEY_LOCAL_MACHINE;
using plat::HKEY_USERS;
using plat::Registry;

namespace {

// The framework builds a new fixture for each test, so no test sees another's keys. SetUp must run
// before the first Registry or HiveFile call, since the folder comes from the variable it sets.
class KeyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TAMRISK_KEYSTORE_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TAMRISK_KEYSTORE_DIR");
  }
  // A missing file reads as an empty string, so an empty result alone does not prove that the file
  // exists.
  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces what the file held. The stream is a temporary that closes at the end of its
  // statement, so the text is in the file before the next call reads it.
  void WriteRaw(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  ScratchFolder scratch_{"tamrisk_keys"};
  // Built from scratch_, so it must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path dir_ = scratch_.path() / "Keswin";
};

TEST_F(KeyStoreTest, HiveFilesLieInTheOverriddenFolder) {
  EXPECT_EQ(plat::KeyStoreDir(), dir_);
  EXPECT_NE(plat::HiveFile(HKEY_USERS), plat::HiveFile(HKEY_LOCAL_MACHINE));
  EXPECT_EQ(plat::HiveFile(HKEY_USERS).parent_path(), dir_);
}

TEST_F(KeyStoreTest, DefaultFolderFollowsXdgConfigHome) {
  ::unsetenv("TAMRISK_KEYSTORE_DIR");
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv below may invalidate the pointer getenv returned. After that, old
  // only tells whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(plat::KeyStoreDir(), fs::path("/somewhere/config/Keswin"));
  // A variable that was not set is removed again, not left behind as an empty one.
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(KeyStoreTest, KeysAndValuesIgnoreCaseAndKeepTheirFirstSpelling) {
  Registry reg(HKEY_USERS);
  EXPECT_FALSE(reg.KeyExists(".Default\\Software\\KESWIN\\Tamrisk"));
  // Opening without the create flag must not make the key; the same goes for the lookup before it.
  EXPECT_FALSE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk", false));
  ASSERT_TRUE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk\\", true));
  reg.WriteInteger("Key1", 1);
  reg.CloseKey();

  Registry other(HKEY_USERS);  // a second handle sees the file, as another program would
  EXPECT_TRUE(other.KeyExists(".default\\SOFTWARE\\keswin\\tamrisk"));
  EXPECT_TRUE(other.KeyExists(".Default\\SoftWare\\KESWIN\\Tamrisk\\"));
  ASSERT_TRUE(other.OpenKey(".DEFAULT\\SoftWare\\KESWIN\\TAMRISK", false));
  // The path comes back in the spelling stored when the key was made, not the one used to open it.
  EXPECT_EQ(other.CurrentPath(), ".Default\\Software\\KESWIN\\Tamrisk");
  EXPECT_EQ(other.ReadInteger("KEY1"), 1);
  other.WriteInteger("key1", 0);  // the same value, not a second one
  EXPECT_EQ(other.GetValueNames(), std::vector<std::string>{"Key1"});
  EXPECT_EQ(other.ReadInteger("Key1"), 0);
}

TEST_F(KeyStoreTest, HivesAreSeparate) {
  Registry users(HKEY_USERS);
  ASSERT_TRUE(users.OpenKey("SOFTWARE\\X", true));
  Registry machine(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(machine.KeyExists("SOFTWARE\\X"));
}

// A path without a leading backslash starts at the open key, one with it at the root. With A\B
// open, "C" means A\B\C, while "\C" is looked for at the root and not found.
TEST_F(KeyStoreTest, RelativeAndAbsolutePaths) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("A\\B", true));
  ASSERT_TRUE(reg.CreateKey("C"));  // relative to the open key
  // CreateKey does not move the handle: "C" is still found relative to A\B.
  EXPECT_TRUE(reg.KeyExists("C"));
  EXPECT_TRUE(reg.KeyExists("\\A\\B\\C"));
  EXPECT_FALSE(reg.KeyExists("\\C"));
  ASSERT_TRUE(reg.OpenKey("C", false));
  EXPECT_EQ(reg.CurrentPath(), "A\\B\\C");
  ASSERT_TRUE(reg.OpenKey("\\A", false));
  EXPECT_EQ(reg.CurrentPath(), "A");
  EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"B"});
  EXPECT_TRUE(reg.HasSubKeys());
}

// Missing and mistyped values differ: a wrong type raises for both kinds of read, while an absent
// value raises for an integer and gives an empty text for a string.
TEST_F(KeyStoreTest, ReadingMissingOrMistypedValuesRaises) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("K", true));
  reg.WriteString("Name", "text");
  reg.WriteInteger("Number", -5);
  EXPECT_EQ(reg.ReadInteger("Number"), -5);
  EXPECT_EQ(reg.ReadString("Name"), "text");
  try {
    reg.ReadInteger("Name");
    // FAIL returns from the test, so a read that does not throw cannot pass unnoticed.
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'Name'");
  }
  try {
    reg.ReadInteger("Key1");
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Failed to get data for 'Key1'");
  }
  EXPECT_THROW(reg.ReadString("Number"), EGameError);
  EXPECT_EQ(reg.ReadString("Absent"), "");  // as the class library reads a missing string
  EXPECT_FALSE(reg.ValueExists("Absent"));
  // A value may change its type when written again.
  reg.WriteString("Number", "now text");
  EXPECT_EQ(reg.ReadString("Number"), "now text");
  EXPECT_TRUE(reg.DeleteValue("number"));
  EXPECT_FALSE(reg.ValueExists("Number"));
}

TEST_F(KeyStoreTest, DeleteKeyTakesItsSubkeysAndFailsWhenMissing) {
  Registry reg;
  // CreateKey also makes the missing parents; KESWIN and Tamrisk come into being here.
  ASSERT_TRUE(reg.CreateKey(".Default\\SoftWare\\KESWIN\\Tamrisk\\Stage2"));
  ASSERT_TRUE(reg.CreateKey(".Default\\SoftWare\\KESWIN\\Tamrisk\\Stage3"));
  ASSERT_TRUE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk", false));
  reg.WriteString("Path", "/opt/Tamrisk");
  // With the key still open, the path given to DeleteKey would be taken as relative to Tamrisk and
  // not found.
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey(".Default\\SOFTWARE\\KESWIN\\Tamrisk"));
  EXPECT_FALSE(reg.KeyExists(".Default\\Software\\KESWIN\\Tamrisk\\Stage2"));
  EXPECT_TRUE(reg.KeyExists(".Default\\Software\\KESWIN"));
  EXPECT_FALSE(reg.DeleteKey(".Default\\Software\\KESWIN\\Tamrisk"));
  EXPECT_FALSE(reg.DeleteKey(""));  // the root stays
}

// reg still has the key open when the other handle deletes it. The write must notice this from the
// file and not recreate the key from its own path.
TEST_F(KeyStoreTest, WritingIntoADeletedKeyRaises) {
  Registry reg, other;
  ASSERT_TRUE(reg.OpenKey("Gone", true));
  ASSERT_TRUE(other.DeleteKey("Gone"));
  EXPECT_THROW(reg.WriteInteger("V", 1), EGameError);
  EXPECT_FALSE(other.KeyExists("Gone"));  // not brought back by the failed write
}

TEST_F(KeyStoreTest, AwkwardBytesSurviveTheFile) {
  const std::string sjisKey = "\x83\x5C\x83\x74\x83\x67";       // ソフト: second byte 0x5C
  const std::string utf8Text = "\xE3\x82\xBF\xE3\x83\xA0";      // UTF-8
  // Holds the characters that carry meaning in the file, such as quote, percent, brackets, equals
  // sign and line ends, along with a control byte and 0xFF. It serves as both name and text, so
  // both are escaped and read back.
  const std::string odd = "a\"b%c\nd\r\te\\f[g]h=int:1\x01\xFF";
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\" + sjisKey + "\\Sub", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\" + sjisKey + "\\Sub");  // no split inside the kanji
  reg.WriteString(odd, odd);
  reg.WriteString("utf8", utf8Text);
  reg.WriteString("empty", "");

  // Parsing the written file again gives the same tree.
  plat::KeyStore store = plat::KeyStore::LoadFile(plat::HiveFile(HKEY_USERS));
  // Find takes names already split, so the 0x5C inside the kanji is not at risk here. The case of
  // the ASCII names is ignored as usual.
  const plat::KeyNode* key = store.Find({"software", sjisKey, "SUB"});
  ASSERT_NE(key, nullptr);
  ASSERT_NE(key->FindValue(odd), nullptr);
  EXPECT_EQ(key->FindValue(odd)->Str, odd);
  EXPECT_EQ(key->FindValue("utf8")->Str, utf8Text);
  EXPECT_EQ(key->FindValue("empty")->Str, "");
  EXPECT_EQ(store.Serialize(), Slurp(plat::HiveFile(HKEY_USERS)));
  // One line per key or value: no raw control bytes in the text.
  for (char c : Slurp(plat::HiveFile(HKEY_USERS))) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
}

TEST_F(KeyStoreTest, ShiftJisSecondBytesAreNotFolded) {
  // 0x83 0x41 (ア) and 0x83 0x61 (ャ) differ only by what would be ASCII case.
  EXPECT_FALSE(plat::SameKeyName("\x83\x41", "\x83\x61"));
  // The Z follows a complete two-byte character, so it is plain ASCII and does fold.
  EXPECT_TRUE(plat::SameKeyName("\x83\x41Z", "\x83\x41z"));
  // Leading, doubled and trailing backslashes give no empty names in a path passed by a caller. In
  // a hive file an empty name is damage instead.
  EXPECT_EQ(plat::SplitKeyPath("\\A\\\\B\\"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(plat::SplitKeyPath("\x95\x5C\\x"), (std::vector<std::string>{"\x95\x5C", "x"}));
}

TEST_F(KeyStoreTest, WritesAreWholeAndLeaveNoTemporaryFiles) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("A", true));
  // Five separate writes, so a temporary file left by any of them would show in the listing.
  for (int i = 0; i < 5; ++i) reg.WriteInteger("V" + std::to_string(i), i);
  std::vector<std::string> files = plat::ListDirectory(dir_);
  EXPECT_EQ(files, std::vector<std::string>{plat::HiveFile(HKEY_USERS).filename().string()});
  EXPECT_EQ(Slurp(plat::HiveFile(HKEY_USERS)),
            "KESWIN KEY STORE 1\n[A]\n\"V0\"=int:0\n\"V1\"=int:1\n\"V2\"=int:2\n\"V3\"=int:3\n\"V4\"=int:4\n");
}

// An emptied file is damage, unlike a missing one, which counts as an empty hive.
TEST_F(KeyStoreTest, CorruptFilesAreReportedAndNeverOverwritten) {
  const std::string cases[] = {
      "",                                                   // emptied file
      "[A]\n",                                              // no header
      "KESWIN KEY STORE 1\n\"V\"=int:1\n",                  // value outside a key
      "KESWIN KEY STORE 1\n[A\n",                           // unterminated key
      "KESWIN KEY STORE 1\n[A\\\\B]\n",                     // empty key name
      "KESWIN KEY STORE 1\n[A]\n\"V\"=int:x\n",             // bad integer
      "KESWIN KEY STORE 1\n[A]\n\"V\"=int:4294967296\n",    // beyond 32 bits
      "KESWIN KEY STORE 1\n[A]\n\"V\"=dword:1\n",           // unknown type
      "KESWIN KEY STORE 1\n[A]\n\"V\"=str:\"abc\n",         // unterminated text
      "KESWIN KEY STORE 1\n[A]\n\"V\"=str:\"a%4\"\n",       // cut escape
      "KESWIN KEY STORE 1\n[A]\n\"V\"=str:\"a%G1\"\n",      // bad escape
      "KESWIN KEY STORE 1\n[A]\n\"V\"=int:1\n\"v\"=int:2\n",  // the same value twice
      "KESWIN KEY STORE 1\n[A]\ngarbage\n",
  };
  const fs::path hive = plat::HiveFile(HKEY_USERS);
  for (const std::string& text : cases) {
    WriteRaw(hive, text);
    EXPECT_THROW(plat::KeyStore::LoadFile(hive), EGameError) << text;
    Registry reg;
    // The create flag is the risky case: a damaged hive taken for an empty one would be replaced
    // by a new file holding only A. The comparison below shows the bytes are untouched.
    EXPECT_THROW(reg.OpenKey("A", true), EGameError) << text;
    EXPECT_THROW(reg.KeyExists("A"), EGameError) << text;
    EXPECT_EQ(Slurp(hive), text);
  }
  WriteRaw(hive, "KESWIN KEY STORE 1\n[A]\ngarbage\n");
  try {
    plat::KeyStore::LoadFile(hive);
    FAIL();
  } catch (const EGameError& e) {
    // Lines count from 1 with the header included: header 1, [A] 2, garbage 3.
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(hive.string()), std::string::npos) << e.what();
  }
}

TEST_F(KeyStoreTest, AHiveThatCannotBeWrittenFailsOpenCreateAndWrites) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("A", true));
  // A plain file where the key store folder should be.
  fs::remove_all(dir_);
  // A file in the folder's place blocks writing even for a user whom permissions do not stop, so
  // the test also holds when run as root.
  WriteRaw(dir_, "");
  Registry blocked;
  // Opening and creating report an unwritable hive by returning false; the value write below has
  // no result to return and raises.
  EXPECT_FALSE(blocked.OpenKey("B", true));
  EXPECT_FALSE(blocked.CreateKey("B"));
  try {
    reg.WriteInteger("V", 1);
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Failed to set data for 'V'");
  }
}

TEST_F(KeyStoreTest, ReadsCarriageReturnsCommentsAndBlankLines) {
  // A\B has no line for its parent A, so the load must accept a key whose parent is not listed.
  WriteRaw(plat::HiveFile(HKEY_USERS), "KESWIN KEY STORE 1\r\n# note\r\n\r\n[A\\B]\r\n\"V\"=int:-7\r\n");
  Registry reg;
  ASSERT_TRUE(reg.OpenKey("a\\b", false));
  EXPECT_EQ(reg.ReadInteger("v"), -7);
}

}  // namespace

namespace {

// The separator goes between the parts only: "a" three times with a backslash gives a\a\a. A count
// of 0 gives an empty string.
std::string Repeat(const std::string& part, size_t n, const std::string& sep) {
  std::string out;
  out.reserve((part.size() + sep.size()) * n);
  for (size_t i = 0; i < n; ++i) {
    if (i) out += sep;
    out += part;
  }
  return out;
}

TEST_F(KeyStoreTest, KeysBeyondTheRegistrysLimitsAreDamage) {
  const fs::path hive = plat::HiveFile(HKEY_USERS);
  struct Case {
    std::string keyLine;
    bool accepted;
  };
  const Case cases[] = {
      {"[" + Repeat("a", 512, "\\") + "]", true},
      {"[" + Repeat("a", 513, "\\") + "]", false},
      {"[" + Repeat("a", 300000, "\\") + "]", false},  // once overflowed the stack
      {"[" + std::string(255, 'n') + "]", true},
      {"[" + std::string(256, 'n') + "]", false},
      {"[" + Repeat("%41", 255, "") + "]", true},  // the limit counts the name, not its escapes
  };
  for (const Case& c : cases) {
    // The case sits between good lines, so one key beyond the limits must condemn the whole file
    // and not just be skipped. In the escaped case 765 characters stand for a name of 255 bytes,
    // which is allowed.
    const std::string text = "KESWIN KEY STORE 1\n[Keep]\n\"V\"=int:1\n" + c.keyLine + "\n\"W\"=int:2\n";
    WriteRaw(hive, text);
    Registry reg;
    if (c.accepted) {
      // The longest key line has about 600,000 characters, so only its start goes into the
      // message.
      EXPECT_NO_THROW(plat::KeyStore::LoadFile(hive)) << c.keyLine.substr(0, 40);
      EXPECT_TRUE(reg.KeyExists("Keep"));
    } else {
      EXPECT_THROW(plat::KeyStore::LoadFile(hive), EGameError) << c.keyLine.substr(0, 40);
      EXPECT_THROW(reg.OpenKey("Keep", true), EGameError);
      EXPECT_EQ(Slurp(hive), text);  // refused, never rewritten
    }
  }
}

TEST_F(KeyStoreTest, CallsBeyondTheLimitsFailAndWriteNothing) {
  Registry reg;
  ASSERT_TRUE(reg.CreateKey(Repeat("k", 512, "\\")));
  EXPECT_FALSE(reg.CreateKey(Repeat("k", 513, "\\")));
  EXPECT_FALSE(reg.OpenKey(Repeat("k", 513, "\\"), true));
  EXPECT_FALSE(reg.KeyExists(Repeat("k", 513, "\\")));
  EXPECT_FALSE(reg.CreateKey(std::string(256, 'x')));
  ASSERT_TRUE(reg.OpenKey(std::string(255, 'x'), true));
  // A value name has its own limit, kMaxValueNameBytes. The write raises, while asking for such a
  // name simply finds nothing.
  EXPECT_THROW(reg.WriteInteger(std::string(plat::kMaxValueNameBytes + 1, 'v'), 1), EGameError);
  EXPECT_FALSE(reg.ValueExists(std::string(plat::kMaxValueNameBytes + 1, 'v')));
  // What was written reads back: the deepest key line holds its whole path once.
  plat::KeyStore store = plat::KeyStore::LoadFile(plat::HiveFile(HKEY_USERS));
  EXPECT_NE(store.Find(plat::SplitKeyPath(Repeat("K", 512, "\\"))), nullptr);
  // Each level has its own line with its path, 2d + 2 bytes at depth d, which sums to 263,680 for
  // 512 levels. The bound leaves room for that but not for much repetition.
  EXPECT_LT(Slurp(plat::HiveFile(HKEY_USERS)).size(), 600000u);
}

TEST_F(KeyStoreTest, AHiveBeyondTheSizeBoundIsDamage) {
  const fs::path hive = plat::HiveFile(HKEY_USERS);
  std::string text = "KESWIN KEY STORE 1\n[A]\n\"V\"=str:\"";
  // The text alone fills the bound, so the header, key line and quotes push the file over it.
  text += std::string(plat::kMaxHiveBytes, 'x');
  text += "\"\n";
  WriteRaw(hive, text);
  EXPECT_THROW(plat::KeyStore::LoadFile(hive), EGameError);
  Registry reg;
  EXPECT_THROW(reg.KeyExists("A"), EGameError);
  EXPECT_EQ(fs::file_size(hive), text.size());

  // Nor does a write make one.
  fs::remove(hive);
  ASSERT_TRUE(reg.OpenKey("A", true));
  EXPECT_THROW(reg.WriteString("V", std::string(plat::kMaxHiveBytes, 'x')), EGameError);
  // The refused value must not linger in the handle either.
  EXPECT_FALSE(reg.ValueExists("V"));
}

// Thousands of keys and values once made every call quadratic (minutes for these).
TEST_F(KeyStoreTest, ManyKeysAndValuesStayUsable) {
  constexpr int kCount = 100000;
  std::string text = "KESWIN KEY STORE 1\n";
  for (int i = 0; i < kCount; ++i) text += "[Many\\Key" + std::to_string(i) + "]\n";
  text += "[Values]\n";
  for (int i = 0; i < kCount; ++i) text += "\"V" + std::to_string(i) + "\"=int:" + std::to_string(i) + "\n";
  WriteRaw(plat::HiveFile(HKEY_USERS), text);

  Registry reg;
  // A step of 997 samples 101 of the 100,000 keys across the whole range, enough to show a slow
  // lookup without trying each one.
  for (int i = 0; i < kCount; i += 997) EXPECT_TRUE(reg.KeyExists("many\\KEY" + std::to_string(i)));
  EXPECT_FALSE(reg.KeyExists("Many\\Key" + std::to_string(kCount)));
  ASSERT_TRUE(reg.OpenKey("Values", false));
  for (int i = 0; i < kCount; i += 997) EXPECT_EQ(reg.ReadInteger("v" + std::to_string(i)), i);
  // Replaces one value and adds another in a single call.
  reg.WriteValues({plat::KeyValue::Integer("V5", -5), plat::KeyValue::Integer("New", 1)});
  EXPECT_EQ(reg.ReadInteger("V5"), -5);
  EXPECT_TRUE(reg.DeleteValue("V0"));
  EXPECT_EQ(reg.ReadInteger("V99999"), 99999);  // the index follows the removal
  // One value added, New, and one removed, V0, so the count is back at 100,000.
  EXPECT_EQ(reg.GetValueNames().size(), static_cast<size_t>(kCount) + 1 - 1);
  ASSERT_TRUE(reg.OpenKey("\\Many", false));
  EXPECT_TRUE(reg.DeleteKey("Key7"));
  EXPECT_EQ(reg.GetKeyNames().size(), static_cast<size_t>(kCount) - 1);
}

TEST_F(KeyStoreTest, SeveralValuesAreOneWriteAndUnchangedValuesNone) {
  Registry reg;
  // Only differences from this count are tested, as earlier writes in the same process may have
  // raised it.
  const uint64_t before = plat::WholeFileWrites();
  // Creates four levels of keys and three values, yet the file is written once.
  ASSERT_TRUE(reg.OpenKeyAndWrite(".Default\\Software\\KESWIN\\Tamrisk\\",
                                  {plat::KeyValue::Integer("Key1", 1), plat::KeyValue::Integer("Key2", 0),
                                   plat::KeyValue::String("Path", "/opt")}));
  EXPECT_EQ(plat::WholeFileWrites(), before + 1);
  EXPECT_EQ(reg.CurrentPath(), ".Default\\Software\\KESWIN\\Tamrisk");
  EXPECT_EQ(reg.ReadInteger("key1"), 1);
  EXPECT_EQ(reg.ReadString("PATH"), "/opt");

  // The same values again, by either call: nothing to write.
  reg.WriteValues({plat::KeyValue::Integer("KEY1", 1), plat::KeyValue::Integer("Key2", 0)});
  reg.WriteInteger("Key2", 0);
  EXPECT_TRUE(reg.OpenKeyAndWrite("\\.default\\software\\keswin\\tamrisk", {plat::KeyValue::String("Path", "/opt")}));
  // The create flag on a key that already exists changes nothing, so it must not cost a write.
  EXPECT_TRUE(reg.OpenKey("\\.Default\\Software\\KESWIN\\Tamrisk", true));
  EXPECT_EQ(plat::WholeFileWrites(), before + 1);

  // Key1 changes in its place and Key3 goes to the end, after Path: values keep the order in which
  // they were first written.
  reg.WriteValues({plat::KeyValue::Integer("Key1", 0), plat::KeyValue::Integer("Key3", 1)});
  EXPECT_EQ(plat::WholeFileWrites(), before + 2);
  EXPECT_EQ(Slurp(plat::HiveFile(HKEY_USERS)),
            "KESWIN KEY STORE 1\n[.Default]\n[.Default\\Software]\n[.Default\\Software\\KESWIN]\n"
            "[.Default\\Software\\KESWIN\\Tamrisk]\n\"Key1\"=int:0\n\"Key2\"=int:0\n\"Path\"=str:\"/opt\"\n"
            "\"Key3\"=int:1\n");

  // All or nothing: a value that cannot be stored keeps the others out too.
  EXPECT_THROW(reg.WriteValues({plat::KeyValue::Integer("Key4", 1),
                                plat::KeyValue::Integer(std::string(plat::kMaxValueNameBytes + 1, 'v'), 1)}),
               EGameError);
  EXPECT_FALSE(reg.ValueExists("Key4"));
}

TEST_F(KeyStoreTest, ChangesByOthersAreSeenEvenWithinOneClockTick) {
  const fs::path hive = plat::HiveFile(HKEY_USERS);
  Registry reg;
  ASSERT_TRUE(reg.OpenKeyAndWrite("A", {plat::KeyValue::Integer("V", 1)}));
  EXPECT_EQ(reg.ReadInteger("V"), 1);
  // Another program rewrites the file in place, same size, at once.
  const fs::file_time_type stamp = fs::last_write_time(hive);
  {
    // Opening for both reading and writing does not truncate, so the same file is changed in place
    // and keeps its size.
    std::fstream f(hive, std::ios::in | std::ios::out | std::ios::binary);
    std::string text = Slurp(hive);
    text[text.find("int:1")+4] = '2';
    f << text;
  }
  // Puts the old time back, so size and modification time both match what reg last saw; a cache
  // trusting those two alone would still answer 1. The block above has to close the stream first,
  // as its flush would set a new time.
  fs::last_write_time(hive, stamp);
  EXPECT_EQ(reg.ReadInteger("V"), 2);
  // Another handle's change is seen by this one.
  Registry other;
  ASSERT_TRUE(other.OpenKey("A", false));
  other.WriteInteger("V", 3);
  EXPECT_EQ(reg.ReadInteger("V"), 3);
  // A file removed behind our back is an empty hive again.
  fs::remove(hive);
  EXPECT_FALSE(reg.KeyExists("A"));
}

}  // namespace
