#pragma once
// The map, enemy, player, house and room-object files under Data/.
//
// A file that is missing (where it must exist), too short, or whose counts do not fit
// the game's tables raises EGameError naming the file and the field, and leaves the
// game state as it was: everything is read and checked before anything is kept.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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


constexpr int kPlayerFileSize = sizeof(TPlayerData);  // 122
constexpr int kHouseFileSize = sizeof(THouseRec) * 6;  // 48
constexpr int kRoomObjectFileSize = 60;

// The on-disk name of a town folder for the CP932 player name `cp932Name` (empty in
// stand-alone play: the files then lie in Data/ itself). A name that could leave
// Data/ (separators, "..", control characters) raises EGameError.
std::string TownFolderName(std::string_view cp932Name);
// The town folder's name: the session's town (fixed when the session was opened or joined),
// else the host's name, made safe as TownFolderName does.
std::string CurrentTownName();
