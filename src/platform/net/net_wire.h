#pragma once
// The packets the machines of a session exchange over ENet. Byte 0 is the kind; values
// are little-endian; every name is a length byte and its bytes. Decoding checks every
// length, count and id against the limits and the packet's exact size: a packet that
// does not decode is dropped by the caller.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/net_session.h"

namespace plat::wire {

enum class Kind : uint8_t {
  Query = 1,         // joiner → host: which session is this?
  SessionInfo = 2,   // host → joiner: the session and its players
  Hello = 3,         // joiner → host: open the listed session
  HelloOk = 4,
  Refuse = 5,        // host → joiner: a Hello, CreatePlayer or Rejoin refused
  CreatePlayer = 6,  // joiner → host
  Welcome = 7,       // host → joiner: its id and the players with their addresses
  PlayerJoined = 8,  // host → members
  PlayerLeft = 9,    // host → members
  Data = 10,         // member → host: a record for one player or all
  Relayed = 11,      // host → member: a record with its true sender
  Rejoin = 12,       // member → the player taking over from a host that left
  RejoinOk = 13,
};

enum class RefuseReason : uint8_t { NoSession = 1, Full = 2, RosterChanged = 3, Other = 4 };

struct Member {
  NetPlayerId id = 0;
  uint32_t ip = 0;    // as ENet keeps it (network order); 0 for the host's own entry
  uint16_t port = 0;
  std::string name;
};

struct Packet {
  Kind kind = Kind::Query;
  NetGuid application{};
  NetGuid instance{};
  std::string name;            // SessionInfo: the session; CreatePlayer: the player
  uint32_t maxPlayers = 0;     // SessionInfo
  uint32_t version = 0;        // roster version: SessionInfo, Hello, CreatePlayer, Welcome, Joined, Left
  RefuseReason reason = RefuseReason::Other;
  NetPlayerId id = 0;          // Welcome: the new id; PlayerLeft; Rejoin: the own id
  NetPlayerId from = 0;        // Relayed; Welcome, PlayerJoined: the relaying machine's player (0: none yet)
  NetPlayerId to = 0;          // Data, Relayed
  std::vector<Member> members; // SessionInfo (no addresses), Welcome; PlayerJoined: one
  std::vector<uint8_t> payload;
};

std::vector<uint8_t> Encode(const Packet& p);
std::optional<Packet> Decode(const uint8_t* data, size_t size);

}  // namespace plat::wire
