#pragma once
// The map, enemy, player, house and room-object files under Data/.
//
// A file that is missing (where it must exist), too short, or whose counts do not fit
// the game's tables raises EGameError naming the file and the field, and leaves the
// game state as it was: everything is read and checked before anything is kept.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
// A room object's six-byte record as the room-object file and the house upload hold it: cell
// x, cell y, kind, DX, DY and the extra byte.
void RoomObjectRecord(const TActorRec& a, uint8_t rec[6]);

constexpr int kPlayerFileSize = sizeof(TPlayerData);  // 122
constexpr int kHouseFileSize = sizeof(THouseRec) * 6;  // 48
constexpr int kRoomObjectFileSize = 60;

// A map file read and checked but not yet kept: LoadMapFile is KeepMapFile(ReadMapFile(name)).
// Rooms, grid cells and overlays the file does not cover hold the map in memory at the read.
struct TMapFile {
  std::vector<uint8_t> Buffer;  // the whole RoomBuffer
  uint8_t EnemyLists[kMaxRooms][8] = {};
  uint8_t Grid[kGridSize][kGridSize] = {};
  TMapOverlay Overlays[kMaxOverlays] = {};
  uint8_t Hazards[kMaxRooms][2] = {};
  uint8_t WallLimit = 0, GridWidth = 0, GridHeight = 0;
};
TMapFile ReadMapFile(const std::string& name);
void KeepMapFile(const TMapFile& map);

// The ten records of a room-object file (Room<room>.dat of the town folder). ReadRoomObjects
// answers false when there is no such file and raises for a short one; PlaceRoomObjects puts
// the records into slots 127..136 as LoadRoomObjects does.
using TRoomObjectFile = std::array<uint8_t, kRoomObjectFileSize>;
bool ReadRoomObjects(int room, TRoomObjectFile& out);
void PlaceRoomObjects(const TRoomObjectFile& file);

// The on-disk name of a town folder for the CP932 player name `cp932Name` (empty in
// stand-alone play: the files then lie in Data/ itself). Always one folder below Data/:
// a name that is a safe folder name is used as it is (spelled in UTF-8); any other name
// (separators, "..", control characters, bytes that are no CP932 text) is spelled with
// each such byte as "-" and two upper-case hex digits, '-' and '.' included.
std::string TownFolderName(std::string_view cp932Name);
// The town folder's name: the session's town (fixed when the session was opened or joined),
// else the host's name, made safe as TownFolderName does.
std::string CurrentTownName();
// Makes the folder for the town's files below Data/, named from Name by TownFolderName.
void MakePlayerFolder(const std::string& Name);
