#pragma once
// Where the providers look for a session, and how long they wait. Players on
// other machines set the host's address once; nobody types it in the game.
//
//   key store: HKEY_USERS ".Default\Software\KESWIN\Tamrisk", string "NetAddress"
//              ("host[:port]") and integer "NetBroadcast" (1: look for a session by
//              broadcast on the local network instead of at the address)
//   environment: TAMRISK_NET_ADDRESS ("host[:port]") overrides "NetAddress"
//   default: 127.0.0.1 and port kNetDefaultPort
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr uint16_t kNetDefaultPort = 47624;
inline constexpr const char* kNetSettingsKey = "\\.Default\\Software\\KESWIN\\Tamrisk";
inline constexpr const char* kNetAddressValue = "NetAddress";
inline constexpr const char* kNetBroadcastValue = "NetBroadcast";
inline constexpr const char* kNetAddressEnv = "TAMRISK_NET_ADDRESS";

struct NetConfig {
  std::string host = "127.0.0.1";  // a dotted IPv4 address or a host name
  uint16_t port = kNetDefaultPort; // 0 when hosting: any free port (tests)
  bool broadcast = false;
  int answerTimeoutMs = 1500;      // enumeration and join answers
  int migrationTimeoutMs = 3000;   // players taking over from a host that left
};

struct NetAddress {
  std::string host;
  uint16_t port = 0;
};
// "host" or "host:port" (port 0..65535); nullopt for an empty host or a bad port.
std::optional<NetAddress> ParseNetAddress(std::string_view text, uint16_t defaultPort);

// The settings as they stand: the key store's values, then the environment. A value
// that does not parse, or a key store that cannot be read, leaves the default.
NetConfig ReadNetConfig();

}  // namespace plat
