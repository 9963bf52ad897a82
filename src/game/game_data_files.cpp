#include "game/game_data_files.h"

#include <cstring>
#include <exception>
#include <iterator>
#include <system_error>
#include <vector>

#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/town_houses.h"
#include "platform/app/error.h"
#include "platform/files/files.h"

namespace {

constexpr int kFileRows = kRoomRows - 1;        // 29 rows in the file, row 29 stays 0
constexpr int kFileColumns = kRoomColumns - 1;  // 39 columns in the file, column 39 stays 0

std::string DataName(const std::string& file) { return "Data/" + file; }

// Reads a file byte by byte in the order of its format; running out of bytes is
// reported with the name of the field being read.
class ByteReader {
 public:
  ByteReader(std::vector<uint8_t> bytes, std::string fileName)
      : bytes_(std::move(bytes)), file_(std::move(fileName)) {}

  uint8_t Byte(const std::string& field) {
    if (pos_ >= bytes_.size()) Fail("the file ends inside " + field);
    return bytes_[pos_++];
  }
  void Skip(const std::string& field) { Byte(field); }
  [[noreturn]] void Fail(const std::string& why) const { throw EGameError(file_ + ": " + why); }

 private:
  std::vector<uint8_t> bytes_;
  std::string file_;
  size_t pos_ = 0;
};

std::vector<uint8_t> ReadDataFile(const std::filesystem::path& path, const std::string& shownName) {
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(path) || !plat::ReadFileWhole(path, bytes))
    throw EGameError("Cannot open file \"" + shownName + "\"");
  return bytes;
}

// A file name handed in by a caller becomes one component below Data/.
void CheckFileName(const std::string& name) {
  if (!plat::IsSafeName(name)) throw EGameError("\"" + name + "\" is not a usable data file name");
}

std::filesystem::path DataFilePath(const std::string& name) {
  CheckFileName(name);
  return plat::GamePath({"Data", plat::FileNameFromCp932(name)});
}

std::string RoomObjectFileName(int room) { return "Room" + std::to_string(room) + ".dat"; }

}  // namespace

namespace {
// The bytes that stand for themselves in a folder name made from a name that cannot be one;
// '-' is kept for the escapes and '.' so that the name is never "." or "..".
bool KeptInFolderName(uint8_t b) { return b > 0x20 && b < 0x7F && b != '/' && b != '\\' && b != '-' && b != '.'; }
}  // namespace

std::string TownFolderName(std::string_view cp932Name) {
  // A name that is a folder name as it stands keeps it: the towns saved under it stay.
  if (plat::IsSafeName(cp932Name, true)) {
    try {
      return plat::FileNameFromCp932(cp932Name);
    } catch (const EGameError&) {
      // Bytes of a lead and trail pair that name no character: spelled out below.
    }
  }
  // Any other name (the name screen types 0x80..0x90 from the numpad and F1, and a peer may
  // send any bytes) is spelled byte by byte, every byte not kept as "-" and two hex digits.
  // Every machine spells the host's name the same way. The name screen cannot type '-'
  // (its key is Enter), so no typed name that is already a folder name looks like this.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : cp932Name) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (KeptInFolderName(b)) {
      out += c;
    } else {
      out += '-';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string CurrentTownName() {
  const TGameState& g = Game();
  return TownFolderName(g.SessionTown.empty() ? g.PlayerNames[0].str() : g.SessionTown);
}

void MakePlayerFolder(const std::string& Name) {
  // The name comes from the keyboard or, for the host's folder on a joiner, from a peer:
  // it becomes one folder below Data/.
  try {
    const std::string town = TownFolderName(Name);
    if (town.empty()) return;
    std::error_code ec;
    std::filesystem::create_directory(plat::GamePath({"Data", town}), ec);
  } catch (const std::exception&) {
  }
}

// ---- Map file ---------------------------------------------------------------------------

TMapFile ReadMapFile(const std::string& name) {
  const TGameState& g = Game();
  const std::string shown = DataName(name);
  ByteReader in(ReadDataFile(DataFilePath(name), shown), shown);

  // Rooms, grid cells and overlays beyond the counts of this file keep the values of the map
  // loaded before, so the copies start from it.
  TMapFile m;
  m.Buffer.assign(std::begin(g.RoomBuffer), std::end(g.RoomBuffer));
  std::memcpy(m.EnemyLists, g.RoomEnemyLists, sizeof(m.EnemyLists));
  std::memcpy(m.Grid, g.RoomGrid, sizeof(m.Grid));
  std::memcpy(m.Overlays, g.MapOverlays, sizeof(m.Overlays));
  std::memcpy(m.Hazards, g.RoomHazards, sizeof(m.Hazards));

  const int rooms = in.Byte("the room count");
  if (rooms < 1 || rooms > kMaxRooms)
    in.Fail("the room count " + std::to_string(rooms) + " is outside 1.." + std::to_string(kMaxRooms));

  for (int r = 0; r < rooms; ++r) {
    const std::string cellsField = "the cells of room " + std::to_string(r + 1);
    for (int row = 0; row < kFileRows; ++row) {
      for (int column = 0; column < kFileColumns; ++column) {
        m.Buffer[RoomCellIndex(r, column, row)] = in.Byte(cellsField);
        in.Skip(cellsField);
      }
    }
    const std::string listField = "the enemy list of room " + std::to_string(r + 1);
    for (int k = 0; k < 8; ++k) m.EnemyLists[r][k] = in.Byte(listField);
  }
  in.Skip("the byte after the rooms");
  m.WallLimit = in.Byte("the wall limit");
  const int width = in.Byte("the grid width");
  if (width < 1 || width > kGridSize)
    in.Fail("the grid width " + std::to_string(width) + " is outside 1.." + std::to_string(kGridSize));
  const int height = in.Byte("the grid height");
  if (height < 1 || height > kGridSize)
    in.Fail("the grid height " + std::to_string(height) + " is outside 1.." + std::to_string(kGridSize));
  m.GridWidth = static_cast<uint8_t>(width);
  m.GridHeight = static_cast<uint8_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t room = in.Byte("the room grid");
      // A room past this file's count would show whatever an earlier map left in that
      // room's cells (or nothing ever loaded): such a grid is refused.
      if (room > rooms)
        in.Fail("the room grid names room " + std::to_string(room) + " at (" + std::to_string(x) + ", " +
                std::to_string(y) + "), but the file has " + std::to_string(rooms) + " rooms");
      m.Grid[x][y] = room;
    }
  }
  const int lastOverlay = in.Byte("the overlay count");
  if (lastOverlay > kMaxOverlays - 1)
    in.Fail("the overlay count " + std::to_string(lastOverlay) + " is outside 0.." +
            std::to_string(kMaxOverlays - 1));
  for (int k = 0; k <= lastOverlay; ++k) {
    TMapOverlay& o = m.Overlays[k];
    o.Code = in.Byte("the overlay records");
    o.X8 = in.Byte("the overlay records");
    o.Y8 = in.Byte("the overlay records");
    o.Width = in.Byte("the overlay records");
    o.Height = in.Byte("the overlay records");
  }
  in.Skip("the byte after the overlays");
  for (int r = 0; r < rooms; ++r) {
    const std::string field = "the room record of room " + std::to_string(r + 1);
    m.Hazards[r][0] = in.Byte(field);
    m.Hazards[r][1] = in.Byte(field);
    for (int k = 2; k < 7; ++k) in.Skip(field);
  }
  return m;
}

void KeepMapFile(const TMapFile& m) {
  TGameState& g = Game();
  for (int r = 0; r < kMaxRooms; ++r)
    for (int column = 0; column < kRoomColumns; ++column)
      for (int row = 0; row < kRoomRows; ++row)
        g.SetRoomCell(r, column, row, m.Buffer[RoomCellIndex(r, column, row)]);
  std::memcpy(g.RoomEnemyLists, m.EnemyLists, sizeof(m.EnemyLists));
  g.WallLimit = m.WallLimit;
  g.GridWidth = m.GridWidth;
  g.GridHeight = m.GridHeight;
  std::memcpy(g.RoomGrid, m.Grid, sizeof(m.Grid));
  std::memcpy(g.MapOverlays, m.Overlays, sizeof(m.Overlays));
  std::memcpy(g.RoomHazards, m.Hazards, sizeof(m.Hazards));
}

void LoadMapFile(const std::string& name) { KeepMapFile(ReadMapFile(name)); }

// ---- Enemy file -------------------------------------------------------------------------

void LoadEnemyFile(const std::string& name) {
  TGameState& g = Game();
  const std::string shown = DataName(name);
  ByteReader in(ReadDataFile(DataFilePath(name), shown), shown);

  TEnemyKind kinds[kMaxEnemyKinds];
  std::memcpy(kinds, g.EnemyKinds, sizeof(kinds));
  uint8_t scripts[sizeof(g.EnemyScripts)];
  std::memcpy(scripts, g.EnemyScripts, sizeof(scripts));
  TEnemyRect rects[kMaxEnemyRects];
  std::memcpy(rects, g.EnemyRects, sizeof(rects));

  const int kindCount = in.Byte("the kind count");
  if (kindCount > kMaxEnemyKinds)
    in.Fail("the kind count " + std::to_string(kindCount) + " is outside 0.." + std::to_string(kMaxEnemyKinds));
  for (int k = 0; k < kindCount; ++k) {
    for (int b = 0; b < 8; ++b) kinds[k].Bytes[b] = in.Byte("the enemy kind records");
  }
  const int scriptCount = in.Byte("the script count");
  if (scriptCount > kMaxScripts)
    in.Fail("the script count " + std::to_string(scriptCount) + " is outside 0.." + std::to_string(kMaxScripts));
  for (int k = 0; k < scriptCount * 10; ++k) scripts[k] = in.Byte("the movement scripts");
  const int rectCount = in.Byte("the rectangle count");
  if (rectCount > kMaxEnemyRects)
    in.Fail("the rectangle count " + std::to_string(rectCount) + " is outside 0.." +
            std::to_string(kMaxEnemyRects));
  for (int k = 0; k < rectCount; ++k) {
    rects[k].X = static_cast<int16_t>(in.Byte("the sprite rectangles") + 256);
    rects[k].Y = in.Byte("the sprite rectangles");
    rects[k].Width = in.Byte("the sprite rectangles");
    rects[k].Height = in.Byte("the sprite rectangles");
  }

  std::memcpy(g.EnemyKinds, kinds, sizeof(kinds));
  std::memcpy(g.EnemyScripts, scripts, sizeof(scripts));
  std::memcpy(g.EnemyRects, rects, sizeof(rects));
  g.EnemyKindCount = static_cast<uint8_t>(kindCount);
  g.EnemyScriptCount = static_cast<uint8_t>(scriptCount);
  g.EnemyRectCount = static_cast<uint8_t>(rectCount);
}

// ---- Player file ------------------------------------------------------------------------

void SavePlayerFile(const std::string& name) {
  TGameState& g = Game();
  plat::WriteFileWhole(DataFilePath(name + ".dat"), &g.PlayerData, sizeof(g.PlayerData));
}

void LoadPlayerFile(const std::string& name) {
  TGameState& g = Game();
  const std::string shown = DataName(name + ".dat");
  std::vector<uint8_t> bytes = ReadDataFile(DataFilePath(name + ".dat"), shown);
  // A short file would leave a record half old and half new; it is refused whole.
  if (bytes.size() < sizeof(TPlayerData))
    throw EGameError(shown + ": the file holds " + std::to_string(bytes.size()) + " bytes, a player record " +
                     std::to_string(sizeof(TPlayerData)));
  std::memcpy(&g.PlayerData, bytes.data(), sizeof(TPlayerData));

  if (g.StandAlone == 0) {
    // Items of id 32 do not survive into a network game.
    const int usable = UsableItems();
    int i = 0;
    while (i <= 18) {
      if (g.PlayerData.Items[i].Id != 32) {
        ++i;
      } else if (i < usable) {
        RemoveItem(static_cast<uint8_t>(i));  // the next entry moved here: test it again
      } else {
        // Left behind when Capacity fell; no removal is defined there, so it is emptied.
        g.PlayerData.Items[i] = TItemRec{0, 0, 0, 0};
        ++i;
      }
    }
  }

  std::memset(&g.GameFlags[5], 0, 8);
}

// ---- House file -------------------------------------------------------------------------

namespace {
std::filesystem::path HouseFilePath() {
  const std::string town = CurrentTownName();
  return plat::GamePath({"Data", town, town + ".dat"});
}
// The name shown in messages: the file below the game folder.
std::string ShownName(const std::filesystem::path& path) {
  return path.lexically_relative(std::filesystem::current_path()).generic_string();
}
std::filesystem::path RoomObjectFilePath(int room) {
  const std::string town = CurrentTownName();
  return plat::GamePath({"Data", town, RoomObjectFileName(room)});
}
}  // namespace

void SaveHouseFile() { plat::WriteFileWhole(HouseFilePath(), Game().HouseTable, sizeof(Game().HouseTable)); }

void LoadHouseFile() {
  TGameState& g = Game();
  const std::filesystem::path path = HouseFilePath();
  if (!plat::FileExists(path)) return;
  const std::string shown = ShownName(path);
  std::vector<uint8_t> bytes = ReadDataFile(path, shown);
  if (bytes.size() < sizeof(g.HouseTable))
    throw EGameError(shown + ": the file holds " + std::to_string(bytes.size()) + " bytes, the house table " +
                     std::to_string(sizeof(g.HouseTable)));
  std::memcpy(g.HouseTable, bytes.data(), sizeof(g.HouseTable));
  for (int i = 0; i < 6; ++i) {
    const THouseRec& h = g.HouseTable[i];
    if (h.Owner == 0) continue;
    StampHouse(static_cast<uint8_t>(11 - i / 2), h.Kind, static_cast<uint16_t>(h.CellX),
               static_cast<uint16_t>(h.CellY));
  }
}

// ---- Room-object files ------------------------------------------------------------------

bool ReadRoomObjects(int room, TRoomObjectFile& out) {
  const std::filesystem::path path = RoomObjectFilePath(room);
  if (!plat::FileExists(path)) return false;
  const std::string shown = ShownName(path);
  std::vector<uint8_t> bytes = ReadDataFile(path, shown);
  if (bytes.size() < kRoomObjectFileSize)
    throw EGameError(shown + ": the file holds " + std::to_string(bytes.size()) + " bytes, ten room objects " +
                     std::to_string(kRoomObjectFileSize));
  std::memcpy(out.data(), bytes.data(), out.size());
  return true;
}

void PlaceRoomObjects(const TRoomObjectFile& file) {
  for (int i = 0; i < kRoomObjects; ++i) {
    const uint8_t* rec = &file[i * 6];
    const uint8_t kind = rec[2];
    TActorRec& a = Game().ActorTable[actRoomObject + i];
    if (kind > 3) {
      a.State = kDropState;
      a.X = rec[0] * 8;
      a.Y = rec[1] * 8;
      a.Frame = kind;
      a.DX = rec[3];
      a.DY = rec[4];
      a.Extra = rec[5];
    } else {
      a.State = 0;
    }
  }
}

void LoadRoomObjects(int room, int send, int toPlayer) {
  TRoomObjectFile file;
  if (!ReadRoomObjects(room, file)) return;
  if (send == 0) {
    PlaceRoomObjects(file);
    return;
  }
  for (int i = 0; i < 10; ++i) {
    const uint8_t* rec = &file[i * 6];
    if (rec[2] > 3) SendDrop(rec, static_cast<uint8_t>(toPlayer), static_cast<uint8_t>(i));
  }
}

void RoomObjectRecord(const TActorRec& a, uint8_t rec[6]) {
  rec[0] = static_cast<uint8_t>(a.X / 8);
  rec[1] = static_cast<uint8_t>(a.Y / 8);
  rec[2] = a.Frame;
  rec[3] = static_cast<uint8_t>(a.DX);
  rec[4] = static_cast<uint8_t>(a.DY);
  rec[5] = a.Extra;
}

void SaveRoomObjects(int room) {
  uint8_t out[kRoomObjectFileSize] = {};
  for (int i = 0; i < kRoomObjects; ++i) {
    const TActorRec& a = Game().ActorTable[actRoomObject + i];
    if (a.State != kDropState || a.Frame <= 3) continue;
    RoomObjectRecord(a, &out[i * 6]);
  }
  plat::WriteFileWhole(RoomObjectFilePath(room), out, sizeof(out));
}

void EditRoomObjects(const uint8_t rec[6], uint8_t code) {
  TGameState& g = Game();
  if (code >= 100 && code <= 254) {
    std::memset(g.RoomTransfer, 0, sizeof(g.RoomTransfer));
    g.RoomTransferNo = static_cast<uint8_t>(code - 99);
    std::memcpy(g.RoomTransfer, rec, 6);
  } else if (code <= 9) {
    std::memcpy(&g.RoomTransfer[code * 6], rec, 6);
  } else if (code == 255) {
    // Only the six house rooms have room-object files; an end without any start (or
    // a start naming no house room) from a peer must not litter the town folder.
    if (g.RoomTransferNo >= 1 && g.RoomTransferNo <= 6) {
      plat::WriteFileWhole(RoomObjectFilePath(g.RoomTransferNo), g.RoomTransfer, sizeof(g.RoomTransfer));
    }
  }
  // Codes 10..99 lie outside the ten records and are ignored.
}
