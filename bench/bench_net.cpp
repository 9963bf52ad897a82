// One record from one machine to another through the host's relay, on 127.0.0.1: three
// sessions in this process (host, sender, receiver), the receiver polling as fast as it
// can. Each iteration times one 10-byte position record from Send to the Receive that
// returns it; the median and the 99th percentile are reported beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/net/enet_session.h"

namespace {

using Clock = std::chrono::steady_clock;
const plat::NetGuid kApp = {0x41, 0x52, 0x92, 0x33, 0xF8, 0x05, 0xD0, 0x11,
                            0x80, 0x63, 0x00, 0xA0, 0xC9, 0x0A, 0xE8, 0x91};

plat::NetConfig Loopback(uint16_t port) {
  plat::NetConfig c;
  c.host = "127.0.0.1";
  c.port = port;
  return c;
}

bool JoinSession(plat::EnetSession& s, const char* name, plat::NetPlayerId& id) {
  std::vector<plat::NetSessionInfo> sessions;
  if (s.EnumSessions(kApp, sessions) != plat::NetResult::Ok || sessions.empty()) return false;
  std::vector<plat::NetPlayerInfo> players;
  if (s.EnumPlayers(sessions[0].instance, players) != plat::NetResult::Ok) return false;
  if (s.Join(sessions[0].instance, kApp) != plat::NetResult::Ok) return false;
  return s.CreatePlayer(name, id) == plat::NetResult::Ok;
}

// Takes records until one that is not a system record arrives; false after 2 s.
bool TakeRecord(plat::EnetSession& s, std::vector<uint8_t>& buf) {
  const auto until = Clock::now() + std::chrono::seconds(2);
  plat::NetPlayerId from = 0, to = 0;
  while (Clock::now() < until) {
    size_t size = buf.size();
    if (s.Receive(from, to, buf.data(), size) == plat::NetResult::Ok && from != plat::kNetSystemSender)
      return true;
  }
  return false;
}

void BM_RecordThroughTheRelay(benchmark::State& state) {
  plat::EnetSession host(Loopback(0));
  plat::NetPlayerId hostId = 0, senderId = 0, receiverId = 0;
  if (host.Host(kApp, "host", 19) != plat::NetResult::Ok ||
      host.CreatePlayer("host", hostId) != plat::NetResult::Ok) {
    state.SkipWithError("no session could be hosted on 127.0.0.1");
    return;
  }
  plat::EnetSession sender(Loopback(host.LocalPort()));
  plat::EnetSession receiver(Loopback(host.LocalPort()));
  if (!JoinSession(sender, "sender", senderId) || !JoinSession(receiver, "receiver", receiverId)) {
    state.SkipWithError("the players could not join");
    return;
  }
  std::vector<uint8_t> buf(plat::kNetMaxRecord);
  // The sender knows the receiver once it has taken the receiver's create record.
  bool known = false;
  for (auto until = Clock::now() + std::chrono::seconds(2); !known && Clock::now() < until;) {
    plat::NetPlayerId from = 0, to = 0;
    size_t size = buf.size();
    if (sender.Receive(from, to, buf.data(), size) != plat::NetResult::Ok) continue;
    auto sys = plat::DecodeSystemRecord(buf.data(), size);
    known = from == plat::kNetSystemSender && sys && sys->type == plat::kNetSysCreatePlayer && sys->id == receiverId;
  }
  if (!known) {
    state.SkipWithError("the sender never learnt of the receiver");
    return;
  }
  const uint8_t position[10] = {2, 1, 5, 0, 2, 0, 200, 0, 250, 0};
  std::vector<double> micros;
  micros.reserve(100000);
  for (auto _ : state) {
    const auto start = Clock::now();
    if (sender.Send(senderId, receiverId, position, sizeof position) != plat::NetResult::Ok ||
        !TakeRecord(receiver, buf)) {
      state.SkipWithError("a record was lost");
      return;
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 90 / 100];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_RecordThroughTheRelay)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
