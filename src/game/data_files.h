#pragma once
// The map, enemy, player, house and room-object files under Data/.
#include <string>

#include "game/game_state.h"

void LoadMapFile(const std::string& name);
void LoadEnemyFile(const std::string& name);
void SavePlayerFile(const std::string& name);
void LoadPlayerFile(const std::string& name);
void SaveHouseFile();
void LoadHouseFile();
void LoadRoomObjects(int room, int send, int toPlayer);
void SaveRoomObjects(int room);
void EditRoomObjects(const uint8_t rec[6], uint8_t code);

extern uint8_t RoomTransfer[60];
extern uint8_t RoomTransferNo;
