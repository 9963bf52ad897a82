// The resource embedding tool the sample libraries and plug-ins are built with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTool = fs::path(TAMRISK_BUILD_DIR) / "tools" / "embed_resources" / "embed_resources";
const fs::path kTiny = fs::path(TAMRISK_SOURCE_DIR) / "tools" / "embed_resources" / "fixtures" / "tiny.bmp";

// Each test gets its own fixture object. The members initialise in declaration order, so scratch_
// has to stay above dir_, which copies its path.
class EmbedTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Five bytes with no newline: a, a double quote, b, a backslash, c. That length is the 5u the
    // table test looks for, so changing the text means changing the number there.
    std::ofstream(dir_ / "mes.txt") << "a\"b\\c";
    std::ofstream(dir_ / "notbmp.bmp") << "plain text, not a bitmap";
  }
  // The cd lets bare names such as mes.txt and out.cpp resolve in the scratch folder. args goes to
  // the shell as it stands, so a caller quotes its own paths, as is done for kTiny. The result is
  // the raw std::system status, good only for comparing with 0.
  int Run(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + kTool.string() + "' " + args + " 2>/dev/null";
    return std::system(cmd.c_str());
  }
  // A missing out.cpp reads as an empty string, in which every find gives npos. The checks for
  // absent text therefore mean something only after Run has been asserted to return 0.
  std::string Out() {
    std::ifstream in(dir_ / "out.cpp");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  ScratchFolder scratch_{"tamrisk_embed"};
  const fs::path dir_ = scratch_.path();
};

}  // namespace

TEST_F(EmbedTool, WritesATableOfEveryResource) {
  ASSERT_EQ(Run("out.cpp Mes TEXT mes.txt Bossg BITMAP '" + kTiny.string() + "'"), 0);
  const std::string src = Out();
  EXPECT_NE(src.find("{\"Mes\", \"TEXT\", kData0, 5u}"), std::string::npos) << src;
  // The bitmap loses its 14-byte file header: 94 - 14 bytes.
  EXPECT_NE(src.find("{\"Bossg\", \"BITMAP\", kData1, 80u}"), std::string::npos) << src;
  EXPECT_NE(src.find("TamriskResources(void)"), std::string::npos);
  EXPECT_EQ(src.find("RegisterProgramResources"), std::string::npos);
  // The second run writes over the first one's out.cpp, so the accessor found above must be gone
  // from it.
  ASSERT_EQ(Run("--program out.cpp Mes TEXT mes.txt"), 0);
  EXPECT_NE(Out().find("plat::RegisterProgramResources(&kTable)"), std::string::npos);
  EXPECT_EQ(Out().find("TamriskResources(void)"), std::string::npos);
}

TEST_F(EmbedTool, RefusesBadInputAndLeavesNoOutput) {
  // The rows share one folder and none may create out.cpp, so a file left by one row would fail
  // the later rows too. The duplicate row differs in case only, Mes TEXT against MES text, so it
  // is refused only if case is ignored.
  const char* bad[] = {
      "out.cpp Mes TEXT",                           // not a triple
      "out.cpp Mes TEXT missing.txt",               // no such file
      "out.cpp Pic BITMAP notbmp.bmp",              // a bitmap that is no BMP
      "out.cpp Mes TEXT mes.txt MES text mes.txt",  // the same name and type twice
      "out.cpp '' TEXT mes.txt",                    // no name
  };
  for (const char* args : bad) {
    EXPECT_NE(Run(args), 0) << args;
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp")) << args;
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp.tmp")) << args;
  }
}
