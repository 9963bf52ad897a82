// One composed frame with the message window, the chat lines and the chat input, saved
// as a PNG in the build folder for a look (message_window_frame.png).
#include <gtest/gtest.h>

#include <string>

#include "game/text_chat.h"
#include "game/text_chat_input.h"
#include "game/text_message_window.h"
#include "message_window_support.h"
#include "platform/video/png.h"

namespace {
class MessageRender : public texttest::TextFixture {};
}  // namespace

TEST_F(MessageRender, RendersHelpPageChatAndInput) {
  // A plain scene behind, and a status sheet with the window and box tiles.
  back->fill(sample::Shade(sample::rForest, 4));
  for (int y = 0; y < 480; y += 32) back->fillRect({0, y, 640, y + 2}, sample::Shade(sample::rForest, 6));
  status->fillRect({16, 64, 24, 72}, sample::Shade(sample::rBlue, 3));
  status->fillRect({16, 72, 24, 80}, sample::Shade(sample::rGrey, 3));
  status->fillRect({40, 64, 43, 80}, sample::kLightYellow);

  std::string page;
  GetMessageText(0, page);
  ClearTextSurface(*textCanvas);
  ShowMessageWindow(page);
  int frames = 0;
  while (Game().MessagePos != kMessageEnd && frames < 300) {
    MessageFrame();
    ++frames;
  }
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
  EXPECT_GT(frames, 30);

  Game().PlayerNames[2].assign("Bob");
  AddChatLine("Mode Font is Reset...", 0, 0);
  for (char c : std::string("HELLO")) AddChatLine(std::string(1, c), 2, 1);
  Game().GameMode = gmChat;
  Game().MyPlayerNo = 0;
  for (uint16_t vk : {87, 72, 69, 82, 69, 191}) OnChatKey(std::string(1, static_cast<char>(vk)), vk);
  DrawChatLines(*back, *backCanvas);
  Game().ChatBlink = 16;
  DrawChatInput(*back, *status, *backCanvas);

  // The help text is white inside the text area, starting at screen x 140.
  EXPECT_TRUE(texttest::Ink(*back, 140, 96, 160, 112, back->at(130, 100)));
  EXPECT_GT(texttest::CountOf(*back, sample::kWhite), 500);
  const std::string out = std::string(TAMRISK_BUILD_DIR) + "/message_window_frame.png";
  std::string error;
  EXPECT_TRUE(plat::WritePng(out, *back, CurrentPalette(), &error)) << error;
}
