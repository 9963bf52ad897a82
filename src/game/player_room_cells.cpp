/*
 * Reads one map cell; the range checks let wall tests probe past a room's edge.
 */
#include "game/player_room_cells.h"

#include "game/game_state.h"

uint8_t RoomCell(int Room0, int Col, int Row) {
  if (Room0 < 0 || Room0 >= kMaxRooms) return 0;
  if (Col < 0 || Col >= kRoomColumns || Row < 0 || Row >= kRoomRows) return 0;
  return Game().RoomBuffer[RoomCellIndex(Room0, Col, Row)];
}
