#pragma once
// A game form on the null display in a private copy of the sample game folder, with its
// own key store, driven pass by pass through a scripted event source.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "game/mainsunit.h"
#include "media/ddraw.h"
#include "platform/app/application.h"
#include "platform/app/message_box.h"
#include "platform/app/script_events.h"
#include "platform/video/display.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace formtest {

namespace fs = std::filesystem;

class FormFixture : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    root_ = scratch_.path();
    gameDir_ = root_ / "game";
    fs::copy(TAMRISK_GAME_DIR, gameDir_, fs::copy_options::recursive);
    keyStore_ = root_ / "keystore";
    fs::create_directories(keyStore_);
    setenv("TAMRISK_KEYSTORE_DIR", keyStore_.c_str(), 1);
    scratch_.rememberCurrentFolder();
    fs::current_path(gameDir_);
    plat::SetMessageBoxHeadless(true);
    plat::ClearRecordedMessages();
    SetDisplayBackend(&display_);
  }

  void TearDown() override {
    form_.reset();
    app_.reset();
    events_.reset();
    Form2 = nullptr;
    SetDisplayBackend(nullptr);
    plat::ClearRecordedMessages();
  }

  // A form on a loop whose keys come from `script`, ending after `frames` frames.
  TForm2& MakeForm(const std::string& script = "", uint64_t frames = 1000000) {
    form_.reset();  // a second form of one test: the old one lets go of its loop first
    events_ = std::make_unique<plat::ScriptEventSource>(script, frames);
    app_ = std::make_unique<plat::Application>(*events_);
    form_ = std::make_unique<TForm2>(*app_);
    Form2 = form_.get();
    return *form_;
  }

  // FormCreate and FormShow as the program runs them (as form events).
  TForm2& StartForm() {
    TForm2& f = MakeForm();
    app_->Guard([&] { f.FormCreate(); });
    app_->Guard([&] { f.FormShow(); });
    return f;
  }

  std::string LastMessage() const {
    const auto& m = plat::RecordedMessages();
    return m.empty() ? std::string() : m.back().text;
  }

  ScratchFolder scratch_{"form-test"};
  plat::NullDisplay display_;
  std::unique_ptr<plat::ScriptEventSource> events_;
  std::unique_ptr<plat::Application> app_;
  std::unique_ptr<TForm2> form_;
  fs::path root_, gameDir_, keyStore_;
};

}  // namespace formtest
