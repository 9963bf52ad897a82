/*
 * Turns address text into a host and port, and builds the network settings in layers. The struct's
 * defaults come first, then the key store, then the environment variable, and a later address that
 * parses replaces an earlier one. Both text sources go through the same parser, so they accept the
 * same forms.
 */
#include "platform/net/net_config.h"

#include <cstdlib>
#include <exception>

#include "platform/registry/key_store.h"

namespace plat {

std::optional<NetAddress> ParseNetAddress(std::string_view text, uint16_t defaultPort) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  NetAddress out;
  out.port = defaultPort;
  // The last colon splits the text, so "a:b:1" leaves "a:b" as the host, which the character check
  // below refuses.
  const size_t colon = text.rfind(':');
  std::string_view host = text;
  if (colon != std::string_view::npos) {
    host = text.substr(0, colon);
    std::string_view port = text.substr(colon + 1);
    // At most five digits keeps the sum at 99999 or less, so it cannot overflow before the range
    // check.
    if (port.empty() || port.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    out.port = static_cast<uint16_t>(value);
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '.' || c == '-';
    if (!ok) return std::nullopt;
  }
  out.host = std::string(host);
  return out;
}

NetConfig ReadNetConfig() {
  NetConfig config;
  try {
    Registry reg(HKEY_USERS);
    if (reg.OpenKey(kNetSettingsKey, false)) {
      if (reg.ValueExists(kNetAddressValue)) {
        if (auto a = ParseNetAddress(reg.ReadString(kNetAddressValue), kNetDefaultPort)) {
          config.host = a->host;
          config.port = a->port;
        }
      }
      if (reg.ValueExists(kNetBroadcastValue)) config.broadcast = reg.ReadInteger(kNetBroadcastValue) == 1;
    }
  } catch (const std::exception&) {
    // A corrupt or mistyped store leaves the defaults; the game reports the store itself.
  }
  // Host and port are replaced together: "hostA" here over a stored "hostB:5000" gives hostA with
  // the default port, not 5000.
  if (const char* env = std::getenv(kNetAddressEnv); env && *env) {
    if (auto a = ParseNetAddress(env, kNetDefaultPort)) {
      config.host = a->host;
      config.port = a->port;
    }
  }
  return config;
}

}  // namespace plat
