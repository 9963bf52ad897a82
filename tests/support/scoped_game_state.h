#pragma once
// A fresh game-state block for one test: Game() points at it while the object lives and
// goes back to the block it pointed at before when it ends.
#include <memory>

#include "game/game_state.h"

class ScopedGameState {
 public:
  ScopedGameState() : previous_(&Game()), state_(std::make_unique<TGameState>()) {
    SetGame(state_.get());
  }
  ~ScopedGameState() { SetGame(previous_); }
  ScopedGameState(const ScopedGameState&) = delete;
  ScopedGameState& operator=(const ScopedGameState&) = delete;

  TGameState& state() { return *state_; }

 private:
  TGameState* previous_;
  std::unique_ptr<TGameState> state_;
};
