#pragma once
// The cells of the room maps: the codes that act on the player and reading one cell.
#include <cstdint>

// Map cell codes that act on the player.
enum : uint8_t {
  cellEventA = 6, cellEventB = 7, cellExitA = 8, cellExitB = 9, cellExitC = 10, cellDoor = 11,
  cellWarp = 15, cellRestA = 29, cellRestB = 30, cellHeal = 247,
};

// The cell code of (Col, Row) in room Room0 (0-based); 0 outside the room's 40 x 30 cells
// or for a room index outside the tables.
uint8_t RoomCell(int Room0, int Col, int Row);
