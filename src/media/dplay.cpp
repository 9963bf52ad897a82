/*
 * Runs one network session through slot numbers: callers name providers, sessions and players by
 * index, and the tables here turn an index into a GUID or player id. The usual path is to list
 * providers, store their GUIDs, create the session object with CreateDirectPlay, then either host
 * or list sessions and join one. Both GUID tables fill through the one counter NetEnumCount, so it
 * has to return to 0 before a new list starts. Until CreateDirectPlay succeeds, the calls that
 * need the session object fail without touching the network.
 */
#include "media/dplay.h"

#include <cstring>
#include <vector>

const TGuid AppGuid = {0x41, 0x52, 0x92, 0x33, 0xF8, 0x05, 0xD0, 0x11,
                       0x80, 0x63, 0x00, 0xA0, 0xC9, 0x0A, 0xE8, 0x91};
TGuid ProviderGuids[kNetEnumSlots] = {};
TGuid SessionGuids[kNetEnumSlots] = {};
// Next free index while a GUID table is being filled; its address also goes to the session and
// player callbacks as their Context.
int32_t NetEnumCount = 0;
// An id of 0 counts as no player. The number of slots in use is not kept here; callers pass it in
// as Count.
uint32_t PlayerIds[kNetPlayerSlots] = {};
std::unique_ptr<plat::NetSession> DirectPlay2;
uint32_t LastReceivedFrom = 0;

namespace {

uint32_t ResultCode(plat::NetResult r) {
  switch (r) {
    case plat::NetResult::Ok: return DP_OK;
    case plat::NetResult::NoMessages: return DPERR_NOMESSAGES;
    case plat::NetResult::BufferTooSmall: return DPERR_BUFFERTOOSMALL;
    case plat::NetResult::InvalidPlayer: return DPERR_INVALIDPLAYER;
    case plat::NetResult::InvalidParams: return DPERR_INVALIDPARAMS;
    case plat::NetResult::NotConnected: return DPERR_NOCONNECTION;
    default: return DPERR_GENERIC;
  }
}

// A null GUID, or one past the sixth, is dropped silently. Duplicates are stored again, so indexes
// follow the order of the calls.
void AddGuid(TGuid* table, const uint8_t Guid[16]) {
  if (!Guid || NetEnumCount < 0 || NetEnumCount >= kNetEnumSlots) return;
  std::memcpy(table[NetEnumCount].data(), Guid, 16);
  ++NetEnumCount;
}

// Builds the value byte by byte, low byte first, so neither the buffer's alignment nor the
// machine's byte order matters: 01 02 00 00 gives 513.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The player id of a create or destroy record of the given type; 0 for anything else.
uint32_t RecordPlayer(const uint8_t* Msg, uint32_t type) {
  // No length is passed, so a non-null Msg must hold at least 8 bytes when its type matches: the
  // type, then the id.
  if (!Msg || ReadU32(Msg) != type) return 0;
  return ReadU32(Msg + 4);
}

}  // namespace

void DirectPlayEnumerate(TProviderEnumCallback Callback, void* Context) {
  if (!Callback) return;
  for (const plat::NetProviderInfo& p : plat::NetProviders())
    if (!Callback(p.guid.data(), p.name.c_str(), 1, 0, Context)) break;
}

// Needed before a provider list is filled, because DirectPlayEnumerate leaves the counter alone;
// the session and player listings reset it themselves.
void ResetNetEnumeration() { NetEnumCount = 0; }

void AddProviderGuid(const uint8_t Guid[16]) { AddGuid(ProviderGuids, Guid); }

void AddSessionGuid(const uint8_t Guid[16]) { AddGuid(SessionGuids, Guid); }

void SetPlayerId(uint32_t Id, uint8_t Index) {
  if (Index < kNetPlayerSlots) PlayerIds[Index] = Id;
}

bool CreateDirectPlay(int32_t ProviderIndex) {
  if (ProviderIndex < 0 || ProviderIndex >= kNetEnumSlots) return false;
  const TGuid provider = ProviderGuids[ProviderIndex];
  std::unique_ptr<plat::NetSession> session = plat::CreateNetSession(provider);
  if (!session) session = plat::CreateNetSession(provider);  // once more, as the platform may fail once
  if (!session) return false;
  // The previous session object is replaced at this point and not earlier, so a failed creation
  // leaves it in place.
  DirectPlay2 = std::move(session);
  return true;
}

bool HostSession(const std::string& Name) {
  NetEnumCount = 0;
  if (!DirectPlay2) return false;
  return DirectPlay2->Host(AppGuid, Name, kNetMaxPlayers) == plat::NetResult::Ok;
}

bool EnumNetSessions(TSessionEnumCallback Callback) {
  // Resets the counter but not SessionGuids, whose old entries stay until AddSessionGuid
  // overwrites them.
  NetEnumCount = 0;
  if (!DirectPlay2) return false;
  std::vector<plat::NetSessionInfo> sessions;
  if (DirectPlay2->EnumSessions(AppGuid, sessions) != plat::NetResult::Ok) return false;
  if (!Callback) return true;
  uint32_t timeOut = 0;
  for (const plat::NetSessionInfo& s : sessions) {
    // Only sessions that can be joined are listed: a full one would take the joiner to the
    // name screen and refuse him there.
    if (s.currentPlayers >= s.maxPlayers) continue;
    // Lives for one pass of the loop, so the callback must copy what it wants to keep.
    TSessionDesc desc;
    desc.Flags = DPSESSION_MIGRATEHOST_KEEPALIVE;
    desc.Instance = s.instance;
    desc.Application = s.application;
    desc.MaxPlayers = s.maxPlayers;
    desc.CurrentPlayers = s.currentPlayers;
    desc.SessionName = s.name;
    // A callback that answers false ends the listing at once and does not get the closing call.
    if (!Callback(&desc, &timeOut, 0, &NetEnumCount)) return true;
  }
  // The closing call; an answer of true would ask for another round, which this
  // provider does not make (everything that answers has answered).
  Callback(nullptr, &timeOut, DPESC_TIMEDOUT, &NetEnumCount);
  return true;
}

bool EnumSessionPlayers(TPlayerEnumCallback Callback, uint8_t SessionIndex) {
  NetEnumCount = 0;
  if (!DirectPlay2 || SessionIndex >= kNetEnumSlots) return false;
  std::vector<plat::NetPlayerInfo> players;
  // SessionIndex refers to the table filled by the earlier session listing; resetting NetEnumCount
  // above did not clear it.
  if (DirectPlay2->EnumPlayers(SessionGuids[SessionIndex], players) != plat::NetResult::Ok) return false;
  if (!Callback) return true;
  for (const plat::NetPlayerInfo& p : players)
    if (!Callback(p.id, DPPLAYERTYPE_PLAYER, p.name, 0, &NetEnumCount)) break;
  return true;
}

bool CreateLocalPlayer(const std::string& Name) {
  if (!DirectPlay2) return false;
  plat::NetPlayerId id = 0;
  if (DirectPlay2->CreatePlayer(Name, id) != plat::NetResult::Ok) return false;
  PlayerIds[0] = id;
  return true;
}

uint8_t JoinSession(const std::string& Name, uint8_t SessionIndex, uint8_t PlayerSlot) {
  if (!DirectPlay2 || SessionIndex >= kNetEnumSlots) return 1;
  // The session is opened before PlayerSlot is checked, so a slot of 20 or more gives 2, not 1.
  if (DirectPlay2->Join(SessionGuids[SessionIndex], AppGuid) != plat::NetResult::Ok) return 1;
  // The session stays open when the player cannot be made.
  if (PlayerSlot >= kNetPlayerSlots) return 2;
  plat::NetPlayerId id = 0;
  if (DirectPlay2->CreatePlayer(Name, id) != plat::NetResult::Ok) return 2;
  PlayerIds[PlayerSlot] = id;
  return 0;
}

uint32_t SendToPlayer(const void* Data, uint8_t FromSlot, uint8_t ToSlot, uint32_t Size) {
  if (!DirectPlay2) return DPERR_NOCONNECTION;
  if (FromSlot >= kNetPlayerSlots || (ToSlot != kNetAllSlots && ToSlot >= kNetPlayerSlots))
    return DPERR_INVALIDPLAYER;
  const plat::NetPlayerId to = ToSlot == kNetAllSlots ? plat::kNetAllPlayers : PlayerIds[ToSlot];
  // A slot holding the broadcast id is refused; otherwise a record meant for one player would go
  // to all of them.
  if (ToSlot != kNetAllSlots && to == plat::kNetAllPlayers) return DPERR_INVALIDPLAYER;
  return ResultCode(DirectPlay2->Send(PlayerIds[FromSlot], to, Data, Size));
}

uint32_t ReceiveNetMessage(void* Buffer, uint8_t& FromKind, uint32_t& Size) {
  if (!DirectPlay2) return DPERR_NOCONNECTION;
  plat::NetPlayerId from = 0, to = 0;
  size_t size = Size;
  const plat::NetResult r = DirectPlay2->Receive(from, to, Buffer, size);
  // For other results, such as no message waiting, Size keeps the caller's value.
  if (r == plat::NetResult::Ok || r == plat::NetResult::BufferTooSmall) Size = static_cast<uint32_t>(size);
  if (r == plat::NetResult::Ok) {
    FromKind = from == plat::kNetSystemSender ? kNetSystemKind : 0;
    // Changes on success alone, so after an empty poll LastSenderSlot still answers for the record
    // before it.
    LastReceivedFrom = from;
  }
  return ResultCode(r);
}

uint8_t LastSenderSlot(uint8_t Count) {
  // Unfilled slots also hold 0, so without this test a system record would match the first of
  // them.
  if (LastReceivedFrom == 0) return 255;
  const int count = Count > kNetPlayerSlots ? kNetPlayerSlots : Count;
  for (int i = 0; i < count; ++i)
    if (PlayerIds[i] == LastReceivedFrom) return static_cast<uint8_t>(i);
  return 255;
}

bool SetNetPlayerData(uint8_t Slot, uint32_t Size, const void* Data) {
  if (!DirectPlay2 || Slot >= kNetPlayerSlots) return false;
  return DirectPlay2->SetPlayerData(PlayerIds[Slot], Data, Size) == plat::NetResult::Ok;
}

bool GetNetPlayerData(uint8_t Slot, uint32_t Size, void* Data) {
  if (!DirectPlay2 || Slot >= kNetPlayerSlots) return false;
  size_t size = Size;
  return DirectPlay2->GetPlayerData(PlayerIds[Slot], Data, size) == plat::NetResult::Ok;
}

void StoreJoinedPlayer(const uint8_t* Msg, uint8_t Slot) {
  const uint32_t id = RecordPlayer(Msg, DPSYS_CREATEPLAYERORGROUP);
  // Ignores a record of another type or an id of 0, so the slot keeps its present id.
  if (id != 0 && Slot < kNetPlayerSlots) PlayerIds[Slot] = id;
}

// Returns the slot the player held before the table closed up, or 99 if nothing was removed. Count
// is passed by value, so lowering it after a removal is left to the caller.
uint8_t RemoveLeftPlayer(const uint8_t* Msg, uint8_t Count) {
  const uint32_t id = RecordPlayer(Msg, DPSYS_DESTROYPLAYERORGROUP);
  if (id == 0) return 99;
  const int count = Count > kNetPlayerSlots ? kNetPlayerSlots : Count;
  int found = -1;
  for (int i = 0; i < count; ++i)
    if (PlayerIds[i] == id) found = i;  // the last matching index counts
  if (found < 0) return 99;
  RemovePlayerSlot(Count, static_cast<uint8_t>(found));
  return static_cast<uint8_t>(found);
}

void RemovePlayerSlot(uint8_t Count, uint8_t Index) {
  const int count = Count > kNetPlayerSlots ? kNetPlayerSlots : Count;
  // Moves later ids down one place, keeping their order. With Count 4 and Index 1, slots 2 and 3
  // move to 1 and 2, while slot 3 keeps its old id and falls outside a count of 3.
  for (int i = Index + 1; i < count; ++i) PlayerIds[i - 1] = PlayerIds[i];
}

bool ReleaseDirectPlay() {
  if (DirectPlay2) {
    // Closes the session while the object still exists. The id and GUID tables keep their
    // contents.
    DirectPlay2->Close();
    DirectPlay2.reset();
  }
  return true;
}

uint32_t NetSystemType(const uint8_t* Msg, uint32_t Size) {
  // The type takes four bytes, so a shorter record answers 0 instead of being read past its end.
  if (!Msg || Size < 4) return 0;
  return ReadU32(Msg);
}

std::string JoinedPlayerName(const uint8_t* Msg, uint32_t Size) {
  auto rec = plat::DecodeSystemRecord(Msg, Size);
  if (!rec || rec->type != DPSYS_CREATEPLAYERORGROUP) return {};
  return rec->name;
}
