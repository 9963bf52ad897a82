// Game records and session events as another machine's player would send them, through the
// receive path the frame loop takes (PollNetwork over a session that hands out the input).
// The input's first bytes pick the mode, area, boss state, players and own number; then a
// sequence of records follows. What must hold after each one: a refused record changes
// nothing but the drop counter; an accepted one changes only the tables its kind may touch
// (and sends or writes only when its kind may); every file a handler wrote loads again.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../game/net_fake_session.h"
#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/town_shop_stock.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"
#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;

// The parts of the game state a record may change, as a mask.
enum Part : uint32_t {
  kActors = 1u << 0,
  kPlayer = 1u << 1,
  kHouses = 1u << 2,
  kMap = 1u << 3,
  kColours = 1u << 4,
  kScores = 1u << 5,
  kMode = 1u << 6,
  kChat = 1u << 7,
  kStock = 1u << 8,
  kEnemyControl = 1u << 9,
  kFlags = 1u << 10,
  kBoss = 1u << 11,
  kRoomUploads = 1u << 12,
  kSession = 1u << 13,
  kStageCount = 1u << 14,
  kSpells = 1u << 15,
  kSends = 1u << 16,
  kFiles = 1u << 17,
  kPlayerPlaces = 1u << 18,  // the local player data the session keeps per player
  kPlace = 1u << 19,
};

// What each kind's handler may change.
uint32_t MayTouch(uint8_t kind) {
  switch (kind) {
    case nmPosition: return kActors | kPlayerPlaces;
    case nmEnterScreen: return kActors | kPlayerPlaces | kSends | kEnemyControl;
    case nmEnemySync: return kActors | kEnemyControl;
    case nmChatChar: return kChat;
    case nmAttack: return kActors;
    case nmProjectiles: return kActors | kSpells;
    case nmGift: return kPlayer | kChat | kActors | kSpells;
    case nmActorState: return kActors;
    case nmPlayerHit: return kActors | kChat;
    case nmStageState: return kBoss | kActors | kPlayer | kFlags | kChat | kSends;
    case nmHouse: return kHouses | kMap | kFiles | kChat;
    case nmDrop: return kActors | kRoomUploads | kFiles | kChat;
    case nmShopStock: return kStock | kFiles | kChat;
    case nmMapChange: return kMap | kActors | kFlags | kSends | kChat;
    case nmActorCopy: return kActors;
    case nmTeam: return kColours | kStageCount | kMode;
    case nmMatchResult: return kScores | kFlags | kMode | kChat | kSends;
    default: return 0;
  }
}

template <typename T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameChat(const TGameState& a, const TGameState& b) {
  for (int i = 0; i < kChatLineCount; ++i)
    if (a.ChatLines[i].Text != b.ChatLines[i].Text || a.ChatLines[i].Free != b.ChatLines[i].Free) return false;
  // Flag byte 0 counts down the chat lines' time on screen.
  return Same(a.ChatSenders, b.ChatSenders) && a.GameFlags[0] == b.GameFlags[0];
}

uint32_t ChangedParts(const TGameState& a, const TGameState& b) {
  uint32_t changed = 0;
  auto mark = [&](bool same, uint32_t part) {
    if (!same) changed |= part;
  };
  mark(Same(a.ActorTable, b.ActorTable), kActors);
  mark(Same(a.PlayerData, b.PlayerData), kPlayer);
  mark(Same(a.HouseTable, b.HouseTable), kHouses);
  mark(Same(a.RoomBuffer, b.RoomBuffer), kMap);
  mark(Same(a.PlayerColors, b.PlayerColors), kColours);
  mark(Same(a.MatchScores, b.MatchScores) && a.ScoreReports == b.ScoreReports, kScores);
  mark(a.GameMode == b.GameMode, kMode);
  mark(SameChat(a, b), kChat);
  mark(Same(a.ShopStock, b.ShopStock) && a.ShopStockFile == b.ShopStockFile, kStock);
  mark(a.EnemyController == b.EnemyController && a.ScriptStep == b.ScriptStep, kEnemyControl);
  mark(std::memcmp(a.GameFlags + 1, b.GameFlags + 1, sizeof a.GameFlags - 1) == 0, kFlags);
  mark(a.BossActive == b.BossActive && a.BossLife == b.BossLife && a.BossDying == b.BossDying &&
           a.BossTick == b.BossTick && a.EndingPending == b.EndingPending,
       kBoss);
  mark(Same(a.RoomTransfer, b.RoomTransfer) && a.RoomTransferNo == b.RoomTransferNo &&
           Same(a.RoomUploads, b.RoomUploads) && Same(a.RoomUploadNo, b.RoomUploadNo),
       kRoomUploads);
  mark(a.PlayerCount == b.PlayerCount && a.MyPlayerNo == b.MyPlayerNo && Same(a.PlayerNames, b.PlayerNames) &&
           a.JoinMarker == b.JoinMarker && a.StandAlone == b.StandAlone,
       kSession);
  mark(a.NetStageCount == b.NetStageCount, kStageCount);
  mark(Same(a.RemoteSpellKinds, b.RemoteSpellKinds) && a.RainIdle == b.RainIdle, kSpells);
  mark(a.Area == b.Area && a.RoomX == b.RoomX && a.RoomY == b.RoomY, kPlace);
  return changed;
}

// The private folder's Data/ as every input starts it: the item shop's stock of the sample
// game and the town folder of the host, nothing else.
const std::string& SampleStock() {
  static const std::string bytes = [] {
    fuzzgame::UseSampleFile("Data/Shopdat1.dat");
    return fuzzgame::ReadFile("Data/Shopdat1.dat");
  }();
  return bytes;
}

void ResetData() {
  const std::string& stock = SampleStock();
  const fs::path data = fuzzgame::Folder() / "Data";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data);
  fuzzgame::WriteFile("Data/Shopdat1.dat", reinterpret_cast<const uint8_t*>(stock.data()), stock.size());
}

// Every file the game keeps for the town loads again (into a copy of the state).
void CheckFilesLoad(TGameState& g) {
  TGameState probe = g;
  SetGame(&probe);
  try {
    LoadHouseFile();
    LoadShopStock(kItemShopStock);
    FUZZ_CHECK(fuzzgame::ReadFile("Data/Shopdat1.dat").size() == kStockFileSize);
    for (int room = 1; room <= 6; ++room) LoadRoomObjects(room, 0, 0);
  } catch (const EGameError& e) {
    std::fprintf(stderr, "a written file does not load: %s\n", e.what());
    FUZZ_CHECK(false);
  }
  SetGame(&g);
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}
  bool AtEnd() const { return left_ == 0; }
  uint8_t Byte() {
    if (left_ == 0) return 0;
    --left_;
    return *p_++;
  }

 private:
  const uint8_t* p_;
  size_t left_;
};

constexpr int kMaxSteps = 200;
constexpr plat::NetPlayerId kFirstId = 101;  // the fake session's player k has id 101 + k

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::FreshState state;
  TGameState& g = *state;
  ResetData();
  FakeSessionGuard guard;
  Input in(data, size);

  // The situation the records meet.
  const uint8_t mode = in.Byte() % (gmNetSetupChat + 1);
  const uint8_t areaPick = in.Byte() % 107;
  const uint8_t boss = in.Byte();
  const uint8_t count = static_cast<uint8_t>(1 + in.Byte() % kNetMaxPlayers);
  const uint8_t me = static_cast<uint8_t>(in.Byte() % count);
  const uint8_t room = in.Byte();
  const uint8_t control = in.Byte();
  FakeNetSession* net = InstallFakeSession(count, me);
  g.GameMode = mode;
  g.Area = areaPick <= 105 ? areaPick : 0;
  g.BossActive = boss & 1;
  g.BossDying = (boss >> 1) & 1;
  g.BossLife = static_cast<uint8_t>(boss >> 2);
  g.RoomX = static_cast<uint8_t>(room % kGridSize);
  g.RoomY = static_cast<uint8_t>((room / kGridSize) % kGridSize);
  g.GridWidth = static_cast<uint8_t>(1 + (room >> 5) % kGridSize);
  g.GridHeight = static_cast<uint8_t>(1 + (control >> 5) % kGridSize);
  g.EnemyController = static_cast<uint8_t>(control % count);
  g.ShopStockFile = (control & 16) ? 1 : 0;
  for (uint8_t k = 0; k < count; ++k) {
    g.PlayerNames[k].assign("P" + std::to_string(k));
    InitRemotePlayerData(k);
  }
  // The town folder is fixed when the session is hosted or joined.
  g.SessionTown = g.PlayerNames[0].str();
  MakePlayerFolder(g.SessionTown);
  if (g.ShopStockFile == 1) LoadShopStock(kItemShopStock);

  for (int step = 0; step < kMaxSteps && !in.AtEnd(); ++step) {
    const TGameState before = g;
    const size_t sentBefore = net->sent.size();
    const auto placesBefore = net->data;
    const uint64_t writesBefore = plat::WholeFileWrites();

    const uint8_t pick = in.Byte();
    bool event = pick < 24;
    uint8_t kind = 0;
    std::vector<uint8_t> rec;
    plat::NetPlayerId from = plat::kNetSystemSender;
    if (event) {
      const plat::NetPlayerId id = kFirstId + in.Byte() % 32;
      if (pick % 3 == 0) {
        const uint8_t n = in.Byte() % 12;
        std::string name;
        for (uint8_t i = 0; i < n; ++i) name += static_cast<char>(in.Byte());
        rec = plat::EncodeSystemRecord({plat::kNetSysCreatePlayer, id, name});
        net->known.push_back(id);
      } else if (pick % 3 == 1) {
        rec = plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, id, {}});
      } else {
        rec = plat::EncodeSystemRecord({plat::kNetSysSessionLost, 0, {}});
      }
    } else {
      from = kFirstId + in.Byte() % 24;  // past the players too: ids nobody has
      kind = in.Byte();
      const uint8_t lengthPick = in.Byte();
      const size_t length = lengthPick == 0 ? std::max<size_t>(1, NetMessageLength(kind)) : lengthPick - 1u;
      if (length > 0) rec.push_back(kind);
      while (rec.size() < length) rec.push_back(in.Byte());
    }
    net->inbox.push_back({from, rec});
    PollNetwork();
    FUZZ_CHECK(net->inbox.empty() || g.StandAlone == 1);
    net->inbox.clear();

    uint32_t changed = ChangedParts(before, g);
    if (net->sent.size() != sentBefore) changed |= kSends;
    if (plat::WholeFileWrites() != writesBefore) changed |= kFiles;
    if (net->data != placesBefore) changed |= kPlayerPlaces;
    FUZZ_CHECK(g.PlayerCount <= kMaxPlayers);
    FUZZ_CHECK(g.RecvBuffer.size() <= plat::kNetMaxRecord);
    if (!event) {
      const bool refused = g.NetRecordsDropped != before.NetRecordsDropped;
      if (refused) {
        FUZZ_CHECK(g.NetRecordsDropped == before.NetRecordsDropped + 1);
        FUZZ_CHECK(changed == 0);
      } else {
        if ((changed & ~MayTouch(kind)) != 0)
          std::fprintf(stderr, "a record of kind %d changed parts %x\n", kind, changed & ~MayTouch(kind));
        FUZZ_CHECK((changed & ~MayTouch(kind)) == 0);
      }
    } else {
      FUZZ_CHECK(g.NetRecordsDropped == before.NetRecordsDropped);
      FUZZ_CHECK((changed & ~(kSession | kColours | kChat | kSends | kPlayerPlaces | kActors)) == 0);
    }
    if (changed & kFiles) CheckFilesLoad(g);
  }
  return 0;
}
