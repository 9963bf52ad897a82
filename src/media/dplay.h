#pragma once
// The network transport under the game's protocol: the providers and the open sessions
// of this game, the session object for a chosen provider, hosting or joining, the local
// player, the session's player ids in join order, guaranteed records to one player or
// to all, one incoming record per call, and each player's small record kept locally.
// It knows nothing of the game's message kinds. 99 stands for all players when sending
// and for a system record when receiving.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/net_session.h"

using TGuid = plat::NetGuid;

// Results of the send, receive and data calls, numbered as the original platform's.
constexpr uint32_t DP_OK = 0;
constexpr uint32_t DPERR_BUFFERTOOSMALL = 0x8877001E;
constexpr uint32_t DPERR_NOCONNECTION = 0x88770064;
constexpr uint32_t DPERR_INVALIDPLAYER = 0x88770096;
constexpr uint32_t DPERR_NOMESSAGES = 0x887700BE;
constexpr uint32_t DPERR_INVALIDPARAMS = 0x80070057;
constexpr uint32_t DPERR_GENERIC = 0x80004005;

// The first 32-bit value of a system record (layout in platform/net/net_session.h).
constexpr uint32_t DPSYS_CREATEPLAYERORGROUP = plat::kNetSysCreatePlayer;
constexpr uint32_t DPSYS_DESTROYPLAYERORGROUP = plat::kNetSysDestroyPlayer;
constexpr uint32_t DPSYS_SESSIONLOST = plat::kNetSysSessionLost;

// Flags the calls hand to the platform, as the original numbered them.
constexpr uint32_t DPSESSION_MIGRATEHOST_KEEPALIVE = 68;
constexpr uint32_t DPESC_TIMEDOUT = 1;
constexpr uint32_t DPPLAYERTYPE_PLAYER = 0;

constexpr uint8_t kNetAllSlots = 99;     // ToSlot: every other player
constexpr uint8_t kNetSystemKind = 99;   // FromKind of a system record
constexpr int kNetEnumSlots = 6;         // providers and sessions kept
constexpr int kNetPlayerSlots = 20;      // PlayerIds[0..19]
constexpr uint32_t kNetMaxPlayers = 19;

// The session description the session enumeration hands to its callback.
struct TSessionDesc {
  uint32_t Size = 80;
  uint32_t Flags = 0;
  TGuid Instance{};
  TGuid Application{};
  uint32_t MaxPlayers = 0;
  uint32_t CurrentPlayers = 0;
  std::string SessionName;  // Shift-JIS bytes as the host gave them
};

using TProviderEnumCallback = bool (*)(const uint8_t Guid[16], const char* Name, uint32_t MajorVersion,
                                       uint32_t MinorVersion, void* Context);
// Desc is nullptr for the closing time-out call (Flags DPESC_TIMEDOUT).
using TSessionEnumCallback = bool (*)(const TSessionDesc* Desc, uint32_t* TimeOut, uint32_t Flags,
                                      void* Context);
using TPlayerEnumCallback = bool (*)(uint32_t Id, uint32_t PlayerType, const std::string& ShortName,
                                     uint32_t Flags, void* Context);

// The application GUID {33925241-05F8-11D0-8063-00A0C90AE891}: only sessions of this game
// are listed, hosted and joined.
extern const TGuid AppGuid;
extern TGuid ProviderGuids[kNetEnumSlots];
extern TGuid SessionGuids[kNetEnumSlots];
extern int32_t NetEnumCount;
extern uint32_t PlayerIds[kNetPlayerSlots];
extern std::unique_ptr<plat::NetSession> DirectPlay2;

// The platform's provider enumeration: the callback once per provider, in order, until it
// answers false.
void DirectPlayEnumerate(TProviderEnumCallback Callback, void* Context);

void ResetNetEnumeration();
void AddProviderGuid(const uint8_t Guid[16]);
void AddSessionGuid(const uint8_t Guid[16]);
void SetPlayerId(uint32_t Id, uint8_t Index);
bool CreateDirectPlay(int32_t ProviderIndex);
bool HostSession(const std::string& Name);
// The sessions of this game that have room for another player, then the closing call.
bool EnumNetSessions(TSessionEnumCallback Callback);
bool EnumSessionPlayers(TPlayerEnumCallback Callback, uint8_t SessionIndex);
bool CreateLocalPlayer(const std::string& Name);
// 0 joined, 1 session not opened, 2 player not created.
uint8_t JoinSession(const std::string& Name, uint8_t SessionIndex, uint8_t PlayerSlot);
uint32_t SendToPlayer(const void* Data, uint8_t FromSlot, uint8_t ToSlot, uint32_t Size);
// Size: the buffer's size on entry, the record's on return (also when it did not fit).
uint32_t ReceiveNetMessage(void* Buffer, uint8_t& FromKind, uint32_t& Size);
// The player id the relay stamped on the last record ReceiveNetMessage took (0 for a
// system record), and its index in PlayerIds[0..Count), or 255 when it is not there.
extern uint32_t LastReceivedFrom;
uint8_t LastSenderSlot(uint8_t Count);
bool SetNetPlayerData(uint8_t Slot, uint32_t Size, const void* Data);
bool GetNetPlayerData(uint8_t Slot, uint32_t Size, void* Data);
void StoreJoinedPlayer(const uint8_t* Msg, uint8_t Slot);
uint8_t RemoveLeftPlayer(const uint8_t* Msg, uint8_t Count);
void RemovePlayerSlot(uint8_t Count, uint8_t Index);
bool ReleaseDirectPlay();

// The parts of a system record the game reads: its type, and the short name of the
// player a create record announces (empty for anything else).
uint32_t NetSystemType(const uint8_t* Msg, uint32_t Size);
std::string JoinedPlayerName(const uint8_t* Msg, uint32_t Size);
