/*
 * Keeps the default state block and the pointer behind Game(), through which the random generator
 * reaches its seed.
 */
#include "game/game_state.h"

#include "platform/app/clock.h"

namespace {
TGameState processBlock;
}  // namespace

namespace game_detail {
// Constant-initialised, so it is set before any other file's start-up code runs.
TGameState* current = &processBlock;
}  // namespace game_detail

void TGameState::SetRoomCell(int room0, int column, int row, uint8_t code) {
  if (room0 < 0 || room0 >= kMaxRooms || column < 0 || column >= kRoomColumns || row < 0 ||
      row >= kRoomRows)
    return;
  uint8_t& cell = RoomBuffer[RoomCellIndex(room0, column, row)];
  if (cell == code) return;
  cell = code;
  // Blits made from the old cells no longer match; -1 names no room, so they count as stale.
  if (OverlayCache.Room0 == room0) OverlayCache.Room0 = -1;
}

void SetGame(TGameState* state) { game_detail::current = state ? state : &processBlock; }

uint32_t Random(uint32_t n) {
  uint32_t& seed = Game().RandSeed;
  seed = seed * 134775813u + 1u;
  // The high half of the 64-bit product is the result: n = 6 with seed 0x80000000 gives 3. It
  // stays below n, and is 0 for n = 0.
  return static_cast<uint32_t>((static_cast<uint64_t>(n) * seed) >> 32);
}

void Randomize() { Game().RandSeed = plat::TimeOfDayMs(); }
