#pragma once
// A fresh game-state block for one test: Game() points at it while the object lives and
// goes back to the block it pointed at before when it ends. A boss library the block still
// holds then is freed, as the program's end frees it (FormDestroy), which tests skip.
#include <memory>

#include "game/game_state.h"
#include "platform/module/module.h"

class ScopedGameState {
 public:
  ScopedGameState() : previous_(&Game()), state_(std::make_unique<TGameState>()) {
    SetGame(state_.get());
  }
  ~ScopedGameState() {
    if (state_->BossModule) plat::FreeLibrary(state_->BossModule);
    SetGame(previous_);
  }
  ScopedGameState(const ScopedGameState&) = delete;
  ScopedGameState& operator=(const ScopedGameState&) = delete;

  TGameState& state() { return *state_; }

 private:
  TGameState* previous_;
  std::unique_ptr<TGameState> state_;
};
