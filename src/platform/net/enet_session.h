#pragma once
// The session layer on ENet (UDP with its own reliable, ordered channel). The host's
// machine relays every record and stamps its true sender; the others hold one
// connection, to the host. Each machine's socket also accepts connections, so that when
// the host leaves the next player in join order can take over the relaying and the
// others connect to it.
#include <cstdint>
#include <memory>

#include "platform/net/net_config.h"
#include "platform/net/net_session.h"

namespace plat {

class EnetSession : public NetSession {
 public:
  explicit EnetSession(NetConfig config);
  ~EnetSession() override;
  EnetSession(const EnetSession&) = delete;
  EnetSession& operator=(const EnetSession&) = delete;

  NetResult Host(const NetGuid& application, const std::string& name, uint32_t maxPlayers) override;
  NetResult EnumSessions(const NetGuid& application, std::vector<NetSessionInfo>& out) override;
  NetResult EnumPlayers(const NetGuid& instance, std::vector<NetPlayerInfo>& out) override;
  NetResult Join(const NetGuid& instance, const NetGuid& application) override;
  NetResult CreatePlayer(const std::string& name, NetPlayerId& id) override;
  NetResult Send(NetPlayerId from, NetPlayerId to, const void* data, size_t size) override;
  NetResult Receive(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size) override;
  NetResult SetPlayerData(NetPlayerId id, const void* data, size_t size) override;
  NetResult GetPlayerData(NetPlayerId id, void* data, size_t& size) override;
  void Close() override;

  // The port this machine's socket is bound to (0 before the first open); a host set up
  // with port 0 learns its port here.
  uint16_t LocalPort() const;
  // Packets from the wire that did not decode or did not fit the sender's state.
  uint64_t DroppedPackets() const;
  // This machine relays for the session (it hosts, or took over from a host that left).
  bool IsRelaying() const;
  // Records waiting in the incoming queue, and what they cost this machine's memory.
  size_t QueuedRecords() const;
  size_t QueuedCost() const;
  // On the relaying machine: what from's records on their way to `to` cost it, from the
  // moment they are relayed until `to` has acknowledged them or is gone.
  size_t RelayedCost(NetPlayerId from, NetPlayerId to) const;

 private:
  struct Core;
  std::unique_ptr<Core> core_;
};

}  // namespace plat
