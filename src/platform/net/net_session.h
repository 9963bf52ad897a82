#pragma once
// The session layer: one machine hosts a session and relays for everyone (a star); the
// others join it. Records are byte blocks delivered guaranteed and in order; the layer
// adds system records of its own (a player was created or destroyed, the session was
// lost). Every call is made from the game's one thread; a network thread per session
// does the talking and fills an incoming queue that Receive takes one record from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

using NetGuid = std::array<uint8_t, 16>;
using NetPlayerId = uint32_t;

// Id 0 is never a player: as a receiver it means every other player, as a sender it
// marks a system record of the layer.
inline constexpr NetPlayerId kNetAllPlayers = 0;
inline constexpr NetPlayerId kNetSystemSender = 0;
// A session never holds more players than this.
inline constexpr uint32_t kNetPlayerLimit = 19;
// Largest record (game or system) and longest session or player name, in bytes.
inline constexpr size_t kNetMaxRecord = 65536;
inline constexpr size_t kNetMaxName = 64;

enum class NetResult {
  Ok,
  NoMessages,      // the incoming queue is empty
  BufferTooSmall,  // the size now holds the needed size; the record stays queued
  InvalidPlayer,   // an id that is not a player of the session (or not the own one)
  InvalidParams,   // a record or name too long, an empty record
  NotConnected,    // no session open, or it was lost
  NoSession,       // no session answered at the address, or not the one asked for
  SessionFull,
  RosterChanged,   // players came or went since the session was listed
  Failed,          // no answer in time, or the machine refused otherwise
};
const char* NetResultName(NetResult r);

// System records, sent by kNetSystemSender. Little-endian layout:
//   [0..3] type; create-player: [4..7] id, [8] name length n, [9..9+n) the short name;
//   destroy-player: [4..7] id; session lost: the type alone.
// A create reaches every machine before that player's first record; a destroy after
// its last.
enum : uint32_t {
  kNetSysCreatePlayer = 3,
  kNetSysDestroyPlayer = 5,
  kNetSysSessionLost = 49,
};
struct NetSystemRecord {
  uint32_t type = 0;
  NetPlayerId id = 0;
  std::string name;
};
std::vector<uint8_t> EncodeSystemRecord(const NetSystemRecord& rec);
std::optional<NetSystemRecord> DecodeSystemRecord(const uint8_t* data, size_t size);

struct NetSessionInfo {
  NetGuid instance{};
  NetGuid application{};
  std::string name;
  uint32_t maxPlayers = 0;
  uint32_t currentPlayers = 0;
};

struct NetPlayerInfo {
  NetPlayerId id = 0;
  std::string name;
};

struct NetProviderInfo {
  NetGuid guid{};
  std::string name;
};
// The providers this machine offers, in the order machines of the game's era listed
// them: "IPX", "TCP/IP", "Modem", "Serial". The provider screen shows a fixed picture for
// each of the four; here every one of them is the one UDP transport, finding the session
// at the configured address (net_config.h), so each picture leads to a session.
std::vector<NetProviderInfo> NetProviders();
const NetGuid& TcpIpProviderGuid();

class NetSession {
 public:
  virtual ~NetSession() = default;

  // Opens a new session on this machine, which relays for everyone; no player yet.
  // maxPlayers is held to 1..kNetPlayerLimit.
  virtual NetResult Host(const NetGuid& application, const std::string& name,
                         uint32_t maxPlayers) = 0;
  // The sessions of `application` that answer at the provider's address (blocking, up
  // to the provider's time-out when nobody answers).
  virtual NetResult EnumSessions(const NetGuid& application, std::vector<NetSessionInfo>& out) = 0;
  // The players of a listed session not yet joined, in join order. This listing is the
  // one a later Join is checked against.
  virtual NetResult EnumPlayers(const NetGuid& instance, std::vector<NetPlayerInfo>& out) = 0;
  // Opens a listed session. Refused with SessionFull, or RosterChanged when players came
  // or went since it was listed.
  virtual NetResult Join(const NetGuid& instance, const NetGuid& application) = 0;
  // The one local player; on a joined session the same checks as Join apply again.
  virtual NetResult CreatePlayer(const std::string& name, NetPlayerId& id) = 0;
  // Queues a record from the own player to one player or to kNetAllPlayers (every
  // other player); returns without waiting for the wire.
  virtual NetResult Send(NetPlayerId from, NetPlayerId to, const void* data, size_t size) = 0;
  // Takes the oldest incoming record. `size` holds the buffer's size on entry and the
  // record's size on return; a record larger than the buffer gives BufferTooSmall and
  // stays queued. System records come with from = kNetSystemSender.
  virtual NetResult Receive(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size) = 0;
  // Data kept on this machine only, per player id. Reading a player that has none yet
  // gives `size` zero bytes.
  virtual NetResult SetPlayerData(NetPlayerId id, const void* data, size_t size) = 0;
  virtual NetResult GetPlayerData(NetPlayerId id, void* data, size_t& size) = 0;
  // Leaves the session (the queued records go out first) and stops the network thread.
  virtual void Close() = 0;
};

// The session of the provider `provider` (one of NetProviders()), configured from the
// settings (net_config.h); nullptr for an unknown provider.
std::unique_ptr<NetSession> CreateNetSession(const NetGuid& provider);

// A session that never connects: every open fails and the queue stays empty.
class NullNetSession : public NetSession {
 public:
  NetResult Host(const NetGuid&, const std::string&, uint32_t) override { return NetResult::Failed; }
  NetResult EnumSessions(const NetGuid&, std::vector<NetSessionInfo>& out) override {
    out.clear();
    return NetResult::Ok;
  }
  NetResult EnumPlayers(const NetGuid&, std::vector<NetPlayerInfo>&) override { return NetResult::NoSession; }
  NetResult Join(const NetGuid&, const NetGuid&) override { return NetResult::NoSession; }
  NetResult CreatePlayer(const std::string&, NetPlayerId&) override { return NetResult::NotConnected; }
  NetResult Send(NetPlayerId, NetPlayerId, const void*, size_t) override { return NetResult::NotConnected; }
  NetResult Receive(NetPlayerId&, NetPlayerId&, void*, size_t&) override { return NetResult::NoMessages; }
  NetResult SetPlayerData(NetPlayerId, const void*, size_t) override { return NetResult::InvalidPlayer; }
  NetResult GetPlayerData(NetPlayerId, void*, size_t&) override { return NetResult::InvalidPlayer; }
  void Close() override {}
};

}  // namespace plat
