/*
 * Runs one multiplayer session over ENet on a thread of its own, which alone touches the ENet
 * host, the roster and the protocol state. The game thread reaches it through posted commands, a
 * few atomics and the inbox; a call that needs an answer waits on a Request until Complete marks
 * it done, while Send just queues. One machine relays: members send it Data packets and it passes
 * them on as Relayed. A joiner must call EnumSessions, Join and CreatePlayer in that order, since
 * each step builds on what the one before stored. When the relaying machine goes, the first player
 * left in the roster takes over and the others rejoin there.
 */
#include "platform/net/enet_session.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>

#include "platform/net/net_inbox.h"
#include "platform/net/net_relay_ledger.h"
#include "platform/net/net_wire.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
using wire::Kind;
using wire::Packet;
using wire::RefuseReason;

constexpr size_t kEnetPeers = 64;  // players plus machines only asking what runs here
constexpr int kServiceMs = 5;       // ENet's timers (resends, pings) are run at least this often
constexpr uint8_t kChannel = 0;     // the one channel every packet of a session travels on

// ENet's set-up is global to the process, while several sessions may be constructed, even on
// different threads; call_once makes the later ones wait for the first.
void InitEnetOnce() {
  static std::once_flag once;
  std::call_once(once, [] { enet_initialize(); });
}

// Each byte is the low 8 bits of a fresh draw. The result names one run of a session, so Hello and
// Rejoin can tell it from another session of the same application.
NetGuid RandomGuid() {
  std::random_device rd;
  NetGuid g{};
  for (auto& b : g) b = static_cast<uint8_t>(rd());
  return g;
}

Packet Bare(Kind kind) {
  Packet p;
  p.kind = kind;
  return p;
}

// Other, and a value outside the enum, both end in Failed after the switch. Without a default
// label the compiler can warn when a new reason is not handled here.
NetResult FromRefuse(RefuseReason r) {
  switch (r) {
    case RefuseReason::NoSession: return NetResult::NoSession;
    case RefuseReason::Full: return NetResult::SessionFull;
    case RefuseReason::RosterChanged: return NetResult::RosterChanged;
    case RefuseReason::Other: break;
  }
  return NetResult::Failed;
}

// One blocking call of the game thread, answered by the network thread.
struct Request {
  // Decides which packets may answer the request. Immediate is answered within its own command and
  // never sits in pending; the others may wait there for a packet, the loss of the link or the
  // deadline.
  enum class Type { Immediate, Query, Players, Hello, Create } type = Type::Immediate;
  // The application for Query, the session instance for Players; Hello and Create leave it zero
  // and pass their values as arguments.
  NetGuid guid{};
  std::string name;
  Clock::time_point deadline;
  // Set under doneMutex as the last step. The answer fields are filled before it, so the game
  // thread may read them without a lock once it has seen done.
  bool done = false;
  NetResult result = NetResult::Failed;
  std::vector<NetSessionInfo> sessions;
  std::vector<NetPlayerInfo> players;
  NetPlayerId id = 0;
};

// A packet not yet handed to ENet; freeing it settles its charge.
struct PacketFree {
  void operator()(ENetPacket* p) const { enet_packet_destroy(p); }
};
using HeldPacket = std::unique_ptr<ENetPacket, PacketFree>;
// ENet copies the bytes, so the vector may go at once. When the packet cannot be allocated the
// holder is empty, and SendPacket passes over an empty one.
HeldPacket ReliablePacket(const std::vector<uint8_t>& bytes) {
  return HeldPacket(enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
}

// A player of the session. Members keep the address for a takeover; the connection and the outbox
// matter on the relaying machine. The outbox makes an Entry movable but not copyable.
struct Entry {
  NetPlayerId id = 0;
  std::string name;
  // Where the relay saw the player connect from, in ENet's network byte order; 0 for the host's
  // own player, which joins without a connection.
  uint32_t ip = 0;
  uint16_t port = 0;
  ENetPeer* peer = nullptr;  // on the relaying machine: the member's connection
  bool pending = false;      // taking over: not yet connected again
  std::vector<HeldPacket> outbox;  // packets held for it meanwhile, in order
};

// What the relaying machine knows of one connection. The id stays 0 until CreatePlayer or Rejoin
// ties a player to it; a connection that merely queries keeps both defaults.
struct PeerState {
  bool hello = false;
  NetPlayerId id = 0;
};

// A Rejoin that arrived while this machine still believed in the old host. OnDisconnect removes
// the entry with its connection, and since limits how long it waits for an answer.
struct EarlyRejoin {
  ENetPeer* peer;
  NetPlayerId id;
  NetGuid instance;
  Clock::time_point since;
};

}  // namespace

// Methods below the network thread heading run on that thread and use the plain fields without
// locks. The game thread must keep to Post, Call, List, the inbox, the ledger and the atomics.
struct EnetSession::Core {
  // The thread starts in the body, not in the initializer list: it is declared before the inbox,
  // the ledger and the state Run uses, and those must exist first.
  explicit Core(NetConfig c) : config(std::move(c)) {
    InitEnetOnce();
    // If this fails, wakeFd is -1: Post skips the write, poll ignores the negative descriptor, and
    // commands are picked up when the poll times out instead.
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread = std::thread([this] { Run(); });
  }

  // The thread polls and reads wakeFd until it ends, so the join inside Stop must come before the
  // close.
  ~Core() {
    Stop();
    if (wakeFd >= 0) ::close(wakeFd);
  }

  // Shutdown queues behind the commands already posted, so records sent just before closing still
  // reach ENet. A second call, as from the destructor after Close, finds nothing to join.
  void Stop() {
    if (!thread.joinable()) return;
    Post([this] { Shutdown(); });
    thread.join();
  }

  // ---- game thread side ----------------------------------------------------------

  void Post(std::function<void()> fn) {
    {
      std::lock_guard lock(cmdMutex);
      commands.push_back(std::move(fn));
    }
    // Queue first, wake second: the other way round the thread could use up the wake-up, find no
    // command and go back to sleep until its poll times out.
    const uint64_t one = 1;
    if (wakeFd >= 0) (void)!::write(wakeFd, &one, sizeof one);
  }

  // Runs `start` on the network thread and waits until the request is answered there.
  std::shared_ptr<Request> Call(Request::Type type, std::function<void(std::shared_ptr<Request>)> start) {
    // Shared with the posted command, so the request outlives this call if the wait below gives up
    // first.
    auto r = std::make_shared<Request>();
    r->type = type;
    r->deadline = Clock::now() + std::chrono::milliseconds(config.answerTimeoutMs);
    // Once finished is set no one runs the queue any more, and a posted request would wait out its
    // whole bound for nothing.
    if (finished) {
      r->result = NetResult::NotConnected;
      return r;
    }
    Post([this, r, start = std::move(start)] {
      // RunCommands works through its whole batch even when Shutdown was part of it; a call queued
      // behind Shutdown is answered here.
      if (stopping) return Complete(*r, NetResult::NotConnected);
      start(r);
    });
    std::unique_lock lock(doneMutex);
    // CheckDeadlines normally answers at the deadline; the two seconds are slack for a busy
    // network thread. With a timeout of 5000 ms the game thread is held for 7000 ms at most.
    const auto bound = r->deadline + std::chrono::seconds(2);
    if (doneCv.wait_until(lock, bound, [&] { return r->done; })) return r;
    // The network thread still holds the request; answer with a blank one.
    auto failed = std::make_shared<Request>();
    failed->result = NetResult::Failed;
    return failed;
  }

  // A listing of sessions or players about guid: the answer's field `list` goes to out, which
  // stays empty when the call fails.
  template <class T>
  NetResult List(Request::Type type, const NetGuid& guid, std::vector<T> Request::*list,
                 std::vector<T>& out) {
    out.clear();
    if (closed) return NetResult::NotConnected;
    auto r = Call(type, [this, guid](std::shared_ptr<Request> req) {
      req->guid = guid;
      StartQuery(req);
    });
    // Ok with an empty list is a normal outcome of a session query: silence, a refusal or a lost
    // link there means that nothing was found.
    if (r->result == NetResult::Ok) out = (*r).*list;
    return r->result;
  }

  // ---- network thread ------------------------------------------------------------

  void Complete(Request& r, NetResult result) {
    {
      // Whatever the caller shall get must be in r before this call, as the game thread may read
      // it as soon as done is set.
      std::lock_guard lock(doneMutex);
      r.result = result;
      r.done = true;
    }
    doneCv.notify_all();
    // This may drop the last reference when the game thread has already given up, so callers must
    // not touch r after Complete returns. A request other than the pending one leaves that one
    // waiting.
    if (pending.get() == &r) pending.reset();
  }

  // Each round waits, runs commands, handles ENet's events and then checks deadlines, so an answer
  // that has already arrived wins over a timeout in the same round.
  void Run() {
    while (!finished) {
      pollfd fds[2];
      int n = 0;
      // Before the first call that needs the network there is no ENet host; then only the wake-up
      // is watched and the poll may last 50 ms instead of kServiceMs.
      fds[n++] = {wakeFd, POLLIN, 0};
      if (host) fds[n++] = {static_cast<int>(host->socket), POLLIN, 0};
      ::poll(fds, static_cast<nfds_t>(n), host ? kServiceMs : 50);
      uint64_t drained;
      // One read takes the eventfd's whole count; the next fails at once, because the descriptor
      // is non-blocking, and ends the loop. Draining before RunCommands matters: a post arriving
      // later leaves the descriptor readable for the next poll.
      while (::read(wakeFd, &drained, sizeof drained) > 0) {
      }
      RunCommands();
      Service();
      CheckDeadlines();
      // Sends what commands, events and deadlines queued in this round, instead of leaving it for
      // the next service call. Shutdown may have removed the host by now.
      if (host) enet_host_flush(host);
    }
  }

  void RunCommands() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(cmdMutex);
      // Swapped out so that the commands run without the lock and the game thread can post
      // meanwhile; what it posts then waits for the next round.
      batch.swap(commands);
    }
    for (auto& fn : batch) fn();
  }

  void Service() {
    if (!host) return;
    ENetEvent ev;
    // The timeout is 0 because Run has already waited in poll; the loop ends when no event is
    // left.
    while (host && enet_host_service(host, &ev, 0) > 0) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: OnConnect(ev.peer); break;
        case ENET_EVENT_TYPE_RECEIVE: {
          // Every machine of a session sends reliable, ordered packets on the one channel;
          // anything else is not ours and is dropped before it can cost a queued record.
          const bool ours = ev.channelID == kChannel && (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) &&
                            !(ev.packet->flags & (ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT));
          auto p = ours ? wire::Decode(ev.packet->data, ev.packet->dataLength) : std::nullopt;
          // Freed before the handlers run, which work on the decoded packet and never see ENet's
          // buffer.
          enet_packet_destroy(ev.packet);
          if (!p) {
            ++dropped;
          } else if (ev.peer == hostPeer) {
            OnFromHost(*p);
          } else {
            OnFromPeer(ev.peer, *p);
          }
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(ev.peer); break;
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
  }

  // The socket: bound to the configured port when hosting, to any free port otherwise;
  // on the loopback interface when the session address is a loopback one.
  bool EnsureHost(bool hosting) {
    // A socket opened for asking sits on some free port, where nobody would look for a session, so
    // hosting needs a new one. A socket bound for hosting serves both uses and is kept.
    if (host && hosting && !boundForHosting) DestroyHost();
    if (host) return true;
    ENetAddress target{};
    const bool loopback = enet_address_set_host(&target, config.host.c_str()) == 0 &&
                          (target.host & 0xFF) == 127;
    ENetAddress bind{};
    bind.host = loopback ? target.host : ENET_HOST_ANY;
    bind.port = hosting ? config.port : 0;
    host = enet_host_create(&bind, kEnetPeers, 1, 0, 0);
    if (!host) return false;
    // Nothing larger than a record with its header is ever sent; ENet would otherwise
    // gather up to 32 MiB for one packet from anyone.
    host->maximumPacketSize = kNetMaxRecord + 64;
    // Limits to 8 MiB what one peer may have waiting here for delivery.
    host->maximumWaitingData = 8u << 20;
    boundForHosting = hosting;
    localPort = host->address.port;
    return true;
  }

  // The ENetPeer objects belong to the host and vanish with it, so the link and the tables that
  // point at them are emptied too.
  void DestroyHost() {
    if (!host) return;
    enet_host_destroy(host);
    host = nullptr;
    hostPeer = nullptr;
    peers.clear();
    early.clear();
  }

  // Hands the packet to ENet, which frees it once the peer has it or is gone.
  void SendPacket(ENetPeer* peer, HeldPacket packet) {
    if (!peer || !packet) return;
    // A result of 0 means ENet now owns the packet, so the holder lets go without freeing it. On
    // failure the holder still owns it and frees it on return.
    if (enet_peer_send(peer, kChannel, packet.get()) == 0) packet.release();
  }
  void SendPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
    if (!peer) return;
    SendPacket(peer, ReliablePacket(bytes));
  }
  void SendPacket(ENetPeer* peer, const Packet& p) { SendPacket(peer, wire::Encode(p)); }

  void Refuse(ENetPeer* peer, RefuseReason reason) {
    Packet p;
    p.kind = Kind::Refuse;
    p.reason = reason;
    SendPacket(peer, p);
  }

  // The link to the session's host: made on first use, kept for the calls that follow.
  void SendToSession(const Packet& p) {
    if (hostPeer && hostConnected) return SendPacket(hostPeer, p);
    // Not connected yet: the packet waits in encoded form until OnConnect sends it. If a
    // connection attempt is already running, this is all there is to do.
    sendOnConnect.push_back(wire::Encode(p));
    if (hostPeer) return;
    ENetAddress a{};
    if (config.broadcast && !relaying) {
      enet_socket_set_option(host->socket, ENET_SOCKOPT_BROADCAST, 1);
      a.host = ENET_HOST_BROADCAST;
    } else if (enet_address_set_host(&a, config.host.c_str()) != 0) {
      // The host name could not be resolved. hostPeer stays null, which StartQuery and StartHello
      // take as the sign to answer at once instead of waiting.
      sendOnConnect.clear();
      return;
    }
    a.port = config.port;
    hostPeer = enet_host_connect(host, &a, 1, 0);
    hostConnected = false;
    // A host that stops acknowledging is given up after 3 to 8 seconds; the disconnect event that
    // follows is what starts a takeover.
    if (hostPeer) enet_peer_timeout(hostPeer, 32, 3000, 8000);
  }

  // A reset produces no disconnect event, so OnDisconnect does not run: no takeover starts and a
  // pending request is left to the caller.
  void DropHostLink() {
    if (hostPeer) enet_peer_reset(hostPeer);
    hostPeer = nullptr;
    hostConnected = false;
    sendOnConnect.clear();
  }

  // The pointer leads into the roster vector; adding or removing a player makes it invalid.
  Entry* Find(NetPlayerId id) {
    for (Entry& e : roster)
      if (e.id == id) return &e;
    return nullptr;
  }

  void Remove(NetPlayerId id) {
    roster.erase(std::remove_if(roster.begin(), roster.end(), [&](const Entry& e) { return e.id == id; }),
                 roster.end());
  }

  void PushSystem(uint32_t type, NetPlayerId id = 0, const std::string& name = {}) {
    inbox.Push({kNetSystemSender, myId, EncodeSystemRecord({type, id, name})});
  }

  void NoteId(NetPlayerId id) { maxIdSeen = std::max(maxIdSeen, id); }

  // A member the relaying machine announced joins the own copy of the roster.
  void AddToRoster(const wire::Member& m) {
    Entry e;
    e.id = m.id;
    e.name = m.name;
    e.ip = m.ip;
    e.port = m.port;
    roster.push_back(std::move(e));
    NoteId(m.id);
  }

  // ---- commands from the game thread ---------------------------------------------

  void StartHost(Request& r, const NetGuid& app, uint32_t maxPlayers) {
    // Refused in any role already taken, including a Join that was accepted but has no player yet.
    if (relaying || hasPlayer || opened) return Complete(r, NetResult::Failed);
    DropHostLink();
    if (!EnsureHost(true)) return Complete(r, NetResult::Failed);
    relaying = true;
    isRelaying = true;
    instance = RandomGuid();
    application = app;
    sessionName = r.name;
    // A limit of 0 becomes 1, and one above kNetPlayerLimit becomes kNetPlayerLimit.
    this->maxPlayers = std::clamp<uint32_t>(maxPlayers, 1, kNetPlayerLimit);
    version = 1;
    Complete(r, NetResult::Ok);
  }

  // Both listings send the same Query packet and differ in how OnFromHost reads the reply. If no
  // reply comes, OnDisconnect or CheckDeadlines answers the request.
  void StartQuery(const std::shared_ptr<Request>& req) {
    Request& r = *req;
    if (relaying || hasPlayer) return Complete(r, NetResult::Failed);
    const bool players = r.type == Request::Type::Players;
    // The wire query goes by application, so a session's players can be asked for only after that
    // session was listed, which is how its application is known.
    if (players && (!listed || r.guid != listedInstance)) return Complete(r, NetResult::NoSession);
    if (!EnsureHost(false)) return Complete(r, NetResult::Failed);
    pending = req;
    Packet q;
    q.kind = Kind::Query;
    q.application = players ? listedApplication : r.guid;
    SendToSession(q);
    if (!hostPeer) Complete(r, players ? NetResult::NoSession : NetResult::Ok);
  }

  // Asks to enter the listed session and quotes the roster version seen then; HelloOk or Refuse
  // completes the request.
  void StartHello(const std::shared_ptr<Request>& req, const NetGuid& inst, const NetGuid& app) {
    Request& r = *req;
    if (relaying || hasPlayer) return Complete(r, NetResult::Failed);
    if (!listed || inst != listedInstance) return Complete(r, NetResult::NoSession);
    if (!EnsureHost(false)) return Complete(r, NetResult::Failed);
    pending = req;
    Packet h;
    h.kind = Kind::Hello;
    h.application = app;
    h.instance = inst;
    h.version = listedVersion;
    // Kept because this machine may take over later and must then recognise queries for this
    // application itself.
    application = app;
    SendToSession(h);
    if (!hostPeer) Complete(r, NetResult::NoSession);
  }

  // On the relaying machine the player is added and answered on the spot; elsewhere a CreatePlayer
  // packet goes out and Welcome completes the request.
  void StartCreate(const std::shared_ptr<Request>& req) {
    Request& r = *req;
    if (hasPlayer) return Complete(r, NetResult::Failed);
    if (relaying) {
      if (roster.size() >= maxPlayers) return Complete(r, NetResult::SessionFull);
      Entry e;
      e.id = NextId();
      e.name = r.name;
      roster.push_back(std::move(e));
      ++version;
      BecomePlayer(roster.back().id);
      hostId = myId;
      Packet j;
      j.kind = Kind::PlayerJoined;
      j.from = hostId;
      j.version = version;
      j.members.push_back({myId, 0, 0, r.name});
      // Members may have joined before the host made a player of its own; they learn of it, and of
      // the new hostId, from this packet.
      for (Entry& m : roster)
        if (m.id != myId) Deliver(m, wire::Encode(j));
      r.id = myId;
      return Complete(r, NetResult::Ok);
    }
    if (!opened || !hostPeer) return Complete(r, NetResult::NotConnected);
    pending = req;
    Packet c;
    c.kind = Kind::CreatePlayer;
    c.version = listedVersion;
    c.name = r.name;
    SendToSession(c);
  }

  NetPlayerId NextId() {
    // Ids only grow, so a player who left is never mistaken for a newcomer.
    const NetPlayerId id = std::max(nextId, maxIdSeen + 1);
    // A machine that took over starts with nextId 1: if the highest id it has seen is 4, the
    // newcomer gets 5 and nextId becomes 6.
    nextId = id + 1;
    NoteId(id);
    return id;
  }

  void BecomePlayer(NetPlayerId id) {
    myId = id;
    myIdAtomic = id;
    hasPlayer = true;
    inbox.AddKnown(id);
    // Set last: a Send that sees canSend true then also finds the id and the inbox entry in place.
    canSend = true;
  }

  void SendRecord(NetPlayerId to, std::vector<uint8_t> bytes) {
    // Send has already returned Ok by now; a record whose session was lost in between is discarded
    // silently.
    if (lost || !hasPlayer) return;
    if (relaying) return Relay(myId, to, std::move(bytes));
    Packet d;
    d.kind = Kind::Data;
    d.to = to;
    d.payload = std::move(bytes);
    // With no usable link, as during a takeover, records wait here in order until RejoinOk sends
    // them to the new relay.
    if (rejoining || !hostPeer || !hostConnected) {
      heldSends.push_back(wire::Encode(d));
      return;
    }
    SendPacket(hostPeer, d);
  }

  // ---- the relaying machine --------------------------------------------------------

  void Deliver(Entry& e, const std::vector<uint8_t>& bytes) {
    if (e.pending) {
      e.outbox.push_back(ReliablePacket(bytes));
    } else if (e.peer) {
      SendPacket(e.peer, bytes);
    }
  }

  // A record relayed from a member: it goes only while the sender's packets on their way
  // to e stay within its share.
  void DeliverRelayed(Entry& e, NetPlayerId from, const std::vector<uint8_t>& bytes) {
    // Tested before the packet is made, so nothing is charged to the sender for a member that has
    // no way to receive it.
    if (!e.pending && !e.peer) return;
    HeldPacket packet(ledger->Make(from, e.id, bytes));
    if (!packet) {
      ++dropped;
    } else if (e.pending) {
      // The packet stays charged to its sender while it waits in the outbox, so a long takeover
      // cannot pile up more than the sender's share.
      e.outbox.push_back(std::move(packet));
    } else {
      SendPacket(e.peer, std::move(packet));
    }
  }

  void Relay(NetPlayerId from, NetPlayerId to, std::vector<uint8_t> payload) {
    Packet out;
    out.kind = Kind::Relayed;
    out.from = from;
    out.to = to;
    // With players 1 (this machine), 2 and 3, a record from 2 to all goes into the inbox for 1,
    // skips 2 and is sent to 3.
    if (to == kNetAllPlayers) {
      std::vector<uint8_t> encoded;
      for (Entry& e : roster) {
        if (e.id == from) continue;
        if (e.id == myId && hasPlayer) {
          if (!inbox.Push({from, kNetAllPlayers, payload})) ++dropped;
          continue;
        }
        // Encoded once, when the first remote receiver turns up, and reused for the rest. The
        // payload is copied because the inbox may need it again later in the loop.
        if (encoded.empty()) {
          out.payload = payload;
          encoded = wire::Encode(out);
        }
        DeliverRelayed(e, from, encoded);
      }
      return;
    }
    Entry* e = Find(to);
    // The receiver may have left while the record was on its way; such a record, or one addressed
    // to its own sender, only raises the counter.
    if (!e || to == from) {
      ++dropped;
      return;
    }
    if (e->id == myId) {
      if (!inbox.Push({from, to, std::move(payload)})) ++dropped;
      return;
    }
    out.payload = std::move(payload);
    DeliverRelayed(*e, from, wire::Encode(out));
  }

  Packet SessionInfoPacket() const {
    Packet s;
    s.kind = Kind::SessionInfo;
    s.instance = instance;
    s.application = application;
    s.name = sessionName;
    s.maxPlayers = maxPlayers;
    s.version = version;
    // Machines that only ask get ids and names with zero addresses; the real addresses go to
    // members, in Welcome and PlayerJoined.
    for (const Entry& e : roster) s.members.push_back({e.id, 0, 0, e.name});
    return s;
  }

  // Used for Hello and again for CreatePlayer, as the roster can change between them. Listed at
  // version 3, a joiner is refused with RosterChanged once another player has made it 4, and must
  // list the session again.
  std::optional<RefuseReason> JoinCheck(uint32_t listedAt) const {
    if (roster.size() >= maxPlayers) return RefuseReason::Full;
    if (listedAt != version || migrating) return RefuseReason::RosterChanged;
    return std::nullopt;
  }

  // A break means the packet does not fit the connection's state and ends in the dropped count; a
  // handled packet returns.
  void HostHandle(ENetPeer* peer, const Packet& p) {
    PeerState& ps = peers[peer];
    switch (p.kind) {
      case Kind::Query:
        if (p.application == application) SendPacket(peer, SessionInfoPacket());
        else Refuse(peer, RefuseReason::NoSession);
        return;
      case Kind::Hello:
        if (ps.id) break;
        if (p.application != application || p.instance != instance) return Refuse(peer, RefuseReason::NoSession);
        if (auto why = JoinCheck(p.version)) return Refuse(peer, *why);
        ps.hello = true;
        SendPacket(peer, Bare(Kind::HelloOk));
        return;
      case Kind::CreatePlayer: {
        if (!ps.hello || ps.id) break;
        if (auto why = JoinCheck(p.version)) return Refuse(peer, *why);
        Entry e;
        e.id = NextId();
        e.name = p.name;
        e.ip = peer->address.host;
        e.port = peer->address.port;
        e.peer = peer;
        ps.id = e.id;
        roster.push_back(std::move(e));
        // Raised after the newcomer is in, so that Welcome and PlayerJoined both carry the version
        // that includes it.
        ++version;
        const Entry& added = roster.back();
        Packet w;
        w.kind = Kind::Welcome;
        w.id = added.id;
        w.from = hostId;
        w.version = version;
        // Members get each other's addresses here, because after the host is gone nobody could
        // tell them where the next relay is.
        for (const Entry& m : roster) w.members.push_back({m.id, m.ip, m.port, m.name});
        SendPacket(peer, w);
        Packet j;
        j.kind = Kind::PlayerJoined;
        j.from = hostId;
        j.version = version;
        j.members.push_back({added.id, added.ip, added.port, added.name});
        const auto joined = wire::Encode(j);
        const NetPlayerId newId = added.id;
        const std::string newName = added.name;
        for (Entry& m : roster)
          if (m.id != newId && m.id != myId) Deliver(m, joined);
        PushSystem(kNetSysCreatePlayer, newId, newName);
        return;
      }
      case Kind::Data:
        if (!ps.id) break;
        // The sender's id comes from the connection, not from the packet, so a member can send
        // under its own id only.
        return Relay(ps.id, p.to, p.payload);
      case Kind::Rejoin: {
        Entry* e = Find(p.id);
        // Only the machine the player was seen at may take its place back.
        if (!migrating || p.instance != instance || !e || !e->pending || ps.id ||
            (e->ip != 0 && e->ip != peer->address.host))
          return Refuse(peer, RefuseReason::Other);
        e->peer = peer;
        e->ip = peer->address.host;
        e->port = peer->address.port;
        e->pending = false;
        ps.id = e->id;
        // Must go before the held packets: until RejoinOk arrives the member drops whatever is
        // relayed to it.
        SendPacket(peer, Bare(Kind::RejoinOk));
        for (HeldPacket& held : e->outbox) SendPacket(peer, std::move(held));
        e->outbox.clear();
        FinishMigrationIfDone();
        return;
      }
      default:
        break;
    }
    ++dropped;
  }

  // A connection that never got a player leaves without a word to the others; otherwise the player
  // goes too, provided its entry still belongs to this connection.
  void HostPeerGone(ENetPeer* peer) {
    auto it = peers.find(peer);
    if (it == peers.end()) return;
    const NetPlayerId id = it->second.id;
    peers.erase(it);
    if (!id) return;
    Entry* e = Find(id);
    if (!e || e->peer != peer) return;
    PlayerLeft(id);
  }

  // The player is removed first, so the notice goes only to those who stay, and it carries the
  // version without the one who left.
  void PlayerLeft(NetPlayerId id) {
    Remove(id);
    ++version;
    Packet l;
    l.kind = Kind::PlayerLeft;
    l.version = version;
    l.id = id;
    const auto left = wire::Encode(l);
    for (Entry& m : roster)
      if (m.id != myId) Deliver(m, left);
    PushSystem(kNetSysDestroyPlayer, id);
  }

  // ---- a member of the session -----------------------------------------------------

  void OnFromHost(const Packet& p) {
    Request* r = pending.get();
    switch (p.kind) {
      case Kind::SessionInfo:
        if (!r || (r->type != Request::Type::Query && r->type != Request::Type::Players)) break;
        if (r->type == Request::Type::Query) {
          if (p.application == r->guid) {
            r->sessions.push_back({p.instance, p.application, p.name, p.maxPlayers,
                                   static_cast<uint32_t>(p.members.size())});
            Listed(p);
          }
        } else {
          // The host answers for the same application but runs another session than the one
          // listed, so the list asked for no longer exists.
          if (p.instance != r->guid) return Complete(*r, NetResult::NoSession);
          for (const auto& m : p.members) r->players.push_back({m.id, m.name});
          Listed(p);
        }
        return Complete(*r, NetResult::Ok);
      case Kind::Refuse:
        // The new relay will not give this player its place back, and there is no other machine to
        // turn to.
        if (rejoining) return SessionLost();
        if (!r || r->type == Request::Type::Immediate) break;
        if (r->type == Request::Type::Query) return Complete(*r, NetResult::Ok);
        return Complete(*r, FromRefuse(p.reason));
      case Kind::HelloOk:
        if (!r || r->type != Request::Type::Hello) break;
        opened = true;
        return Complete(*r, NetResult::Ok);
      case Kind::Welcome: {
        if (!r || r->type != Request::Type::Create) break;
        roster.clear();
        for (const auto& m : p.members) {
          AddToRoster(m);
          inbox.AddKnown(m.id);
        }
        version = p.version;
        instance = listedInstance;
        // The host may relay without a player of its own; hostId is then 0, and a later
        // PlayerJoined can still supply it.
        hostId = p.from && Find(p.from) ? p.from : 0;
        BecomePlayer(p.id);
        r->id = p.id;
        return Complete(*r, NetResult::Ok);
      }
      case Kind::PlayerJoined: {
        if (!hasPlayer) break;
        const auto& m = p.members.front();
        if (Find(m.id) || m.id == myId) break;
        AddToRoster(m);
        version = p.version;
        if (p.from && Find(p.from)) hostId = p.from;
        PushSystem(kNetSysCreatePlayer, m.id, m.name);
        return;
      }
      case Kind::PlayerLeft:
        if (!hasPlayer || !Find(p.id) || p.id == myId) break;
        Remove(p.id);
        version = p.version;
        PushSystem(kNetSysDestroyPlayer, p.id);
        return;
      case Kind::Relayed:
        // The relay names the sender; a record from nobody we know, from ourselves or
        // for someone else is not ours to take.
        if (!hasPlayer || rejoining || !Find(p.from) || p.from == myId) break;
        if (p.to != kNetAllPlayers && p.to != myId) break;
        if (!inbox.Push({p.from, p.to, p.payload})) ++dropped;
        return;
      case Kind::RejoinOk:
        if (!rejoining) break;
        rejoining = false;
        // The old host's departure is reported only once the session is known to go on; if
        // rejoining fails, the game gets the session-lost record instead.
        if (oldHost) PushSystem(kNetSysDestroyPlayer, oldHost);
        // Commands run on this same thread, so no newer record can slip in before the held ones.
        while (!heldSends.empty()) {
          SendPacket(hostPeer, heldSends.front());
          heldSends.pop_front();
        }
        return;
      default:
        break;
    }
    ++dropped;
  }

  // Remembers the session that the next player listing or Join may refer to; a newer listing
  // replaces it.
  void Listed(const Packet& p) {
    listed = true;
    listedInstance = p.instance;
    listedApplication = p.application;
    listedVersion = p.version;
  }

  void OnFromPeer(ENetPeer* peer, const Packet& p) {
    if (relaying) return HostHandle(peer, p);
    if (p.kind == Kind::Rejoin && hasPlayer && p.instance == instance) {
      // Someone saw the host go before we did; answered once we take over (or refused
      // when the host stays).
      early.push_back({peer, p.id, p.instance, Clock::now()});
      return;
    }
    ++dropped;
  }

  void OnConnect(ENetPeer* peer) {
    if (peer == hostPeer) {
      hostConnected = true;
      // Rejoin goes out ahead of anything else, since the new relay does not know this
      // connection's player before it.
      if (rejoining) {
        Packet j;
        j.kind = Kind::Rejoin;
        j.instance = instance;
        j.id = myId;
        SendPacket(hostPeer, j);
      }
      for (const auto& bytes : sendOnConnect) SendPacket(hostPeer, bytes);
      sendOnConnect.clear();
      return;
    }
    enet_peer_timeout(peer, 32, 3000, 8000);
    // Creates the default state, so that a later disconnect finds an entry even if the peer never
    // sent a packet.
    peers[peer];
  }

  void OnDisconnect(ENetPeer* peer) {
    if (peer == hostPeer) {
      // Cleared before anything else, as StartTakeOver below may put a new connection into
      // hostPeer.
      hostPeer = nullptr;
      hostConnected = false;
      sendOnConnect.clear();
      if (pending) {
        Request& r = *pending;
        Complete(r, r.type == Request::Type::Query ? NetResult::Ok : NetResult::NoSession);
      }
      opened = false;
      // The successor could not be reached or dropped the link in the middle of rejoining; no
      // further player is tried.
      if (rejoining) return SessionLost();
      if (hasPlayer && !lost) StartTakeOver();
      return;
    }
    // ENet reuses its peer objects, so an entry left here could later answer a stranger's
    // connection.
    early.erase(std::remove_if(early.begin(), early.end(), [&](const EarlyRejoin& e) { return e.peer == peer; }),
                early.end());
    if (relaying) HostPeerGone(peer);
    else peers.erase(peer);
  }

  // The host left: the next player in join order relays from now on.
  void StartTakeOver() {
    // Each member does this on its own and picks the same successor as long as the rosters agree.
    // With 1, 2 and 3 and host 1 gone, machine 2 starts relaying and machine 3 connects to it.
    oldHost = hostId;
    if (oldHost) Remove(oldHost);
    ++version;
    if (roster.empty()) return SessionLost();
    Entry& next = roster.front();
    hostId = next.id;
    if (next.id == myId) {
      relaying = true;
      isRelaying = true;
      migrating = true;
      takeOverDeadline = Clock::now() + std::chrono::milliseconds(config.migrationTimeoutMs);
      for (Entry& e : roster) {
        e.peer = nullptr;
        e.pending = e.id != myId;
      }
      if (oldHost) PushSystem(kNetSysDestroyPlayer, oldHost);
      // Members that noticed the loss sooner are replayed through HostHandle as ordinary Rejoin
      // packets, so the same checks apply to them.
      auto waiting = std::move(early);
      early.clear();
      for (const EarlyRejoin& e : waiting) {
        Packet j;
        j.kind = Kind::Rejoin;
        j.instance = e.instance;
        j.id = e.id;
        peers[e.peer];
        HostHandle(e.peer, j);
      }
      // If this player is the only one left, nobody is pending and the takeover ends at once.
      FinishMigrationIfDone();
      return;
    }
    ENetAddress a{};
    // The address the old host saw the successor at. It can be reached there because a member's
    // ENet host uses one socket for the link it opened and for incoming ones.
    a.host = next.ip;
    a.port = next.port;
    rejoining = true;
    takeOverDeadline = Clock::now() + std::chrono::milliseconds(config.migrationTimeoutMs);
    hostPeer = enet_host_connect(host, &a, 1, 0);
    hostConnected = false;
    if (!hostPeer) return SessionLost();
    enet_peer_timeout(hostPeer, 32, 3000, 8000);
  }

  // Joins are refused as RosterChanged until each member has returned or has been removed by
  // CheckDeadlines.
  void FinishMigrationIfDone() {
    if (!migrating) return;
    for (const Entry& e : roster)
      if (e.pending) return;
    migrating = false;
  }

  void SessionLost() {
    // Several paths can lead here for the same loss; the game gets a single session-lost record.
    if (lost) return;
    lost = true;
    canSend = false;
    rejoining = false;
    heldSends.clear();
    if (hostPeer) enet_peer_reset(hostPeer);
    hostPeer = nullptr;
    PushSystem(kNetSysSessionLost);
  }

  void CheckDeadlines() {
    const auto now = Clock::now();
    if (pending && now >= pending->deadline) {
      Request& r = *pending;
      // A link that never came up is dropped, so that the next call starts a fresh attempt; an
      // established one is kept for later calls.
      if (hostPeer && !hostConnected) DropHostLink();
      Complete(r, r.type == Request::Type::Query ? NetResult::Ok : NetResult::Failed);
    }
    if (rejoining && now >= takeOverDeadline) SessionLost();
    if (migrating && now >= takeOverDeadline) {
      // The ids are collected first because PlayerLeft erases from the roster, which must not
      // happen while it is being walked.
      std::vector<NetPlayerId> missing;
      for (const Entry& e : roster)
        if (e.pending) missing.push_back(e.id);
      for (NetPlayerId id : missing) PlayerLeft(id);
      migrating = false;
    }
    if (!relaying && !early.empty()) {
      // The old host evidently stayed, at least from here, so those waiting are refused. The erase
      // below uses the same now and thus removes exactly the refused ones.
      for (const EarlyRejoin& e : early)
        if (now - e.since >= std::chrono::milliseconds(config.migrationTimeoutMs)) Refuse(e.peer, RefuseReason::Other);
      early.erase(std::remove_if(early.begin(), early.end(),
                                 [&](const EarlyRejoin& e) {
                                   return now - e.since >= std::chrono::milliseconds(config.migrationTimeoutMs);
                                 }),
                  early.end());
    }
  }

  void Shutdown() {
    if (host) {
      // Queued records go out first, then the goodbyes; bounded, so a dead link cannot
      // hold the program.
      for (size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer* peer = &host->peers[i];
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_later(peer, 0);
      }
      const auto until = Clock::now() + std::chrono::milliseconds(300);
      ENetEvent ev;
      while (Clock::now() < until) {
        bool open = false;
        for (size_t i = 0; i < host->peerCount; ++i)
          if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) open = true;
        if (!open) break;
        // Events are no longer acted on, but a received packet belongs to the caller and still has
        // to be freed.
        if (enet_host_service(host, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE)
          enet_packet_destroy(ev.packet);
      }
      DestroyHost();
    }
    // A call still waiting gets its answer now instead of running into its time limit.
    if (pending) Complete(*pending, NetResult::NotConnected);
    canSend = false;
    stopping = true;
    // Comes last: it ends Run's loop, and Call on the game thread stops posting once it sees it.
    finished = true;
  }

  NetConfig config;
  int wakeFd = -1;
  std::thread thread;
  std::mutex cmdMutex;
  std::deque<std::function<void()>> commands;
  std::mutex doneMutex;
  std::condition_variable doneCv;
  NetInbox inbox;
  // Shared with the relayed packets ENet still holds, which may outlive this session.
  std::shared_ptr<RelayLedger> ledger = std::make_shared<RelayLedger>();

  // Read by the game thread.
  std::atomic<bool> canSend{false};
  std::atomic<bool> isRelaying{false};
  std::atomic<NetPlayerId> myIdAtomic{0};
  std::atomic<uint16_t> localPort{0};
  std::atomic<uint64_t> dropped{0};
  std::atomic<bool> closed{false};

  // The network thread's own.
  std::atomic<bool> finished{false};
  // Needs no atomic, as it is read by commands on the network thread; finished is the one the game
  // thread looks at.
  bool stopping = false;
  ENetHost* host = nullptr;
  bool boundForHosting = false;
  ENetPeer* hostPeer = nullptr;  // a member's link to the relaying machine
  bool hostConnected = false;
  std::vector<std::vector<uint8_t>> sendOnConnect;
  std::shared_ptr<Request> pending;
  // relaying: this machine passes records on. migrating: it took over and waits for members to
  // return. rejoining: a member on its way to the successor. lost: the session is over for this
  // object and is never reset.
  bool relaying = false, migrating = false, rejoining = false, lost = false;
  // opened: the host accepted Hello, so CreatePlayer may follow. hasPlayer: this machine's player
  // exists. listed: the listed fields below are filled.
  bool opened = false, hasPlayer = false, listed = false;
  NetGuid instance{}, application{}, listedInstance{}, listedApplication{};
  std::string sessionName;
  uint32_t maxPlayers = kNetPlayerLimit;
  // Goes up with each player added or removed; listedVersion is the value last listed, which a
  // joiner must quote.
  uint32_t version = 0, listedVersion = 0;
  NetPlayerId myId = 0, nextId = 1, maxIdSeen = 0, oldHost = 0;
  NetPlayerId hostId = 0;  // the relaying machine's player, 0 while it has none
  std::vector<Entry> roster;  // in join order; the relaying machine first
  std::unordered_map<ENetPeer*, PeerState> peers;
  std::vector<EarlyRejoin> early;
  std::deque<std::vector<uint8_t>> heldSends;
  // Serves both sides of a takeover, as a machine either waits for the others (migrating) or is on
  // its way to the successor (rejoining).
  Clock::time_point takeOverDeadline;
};

EnetSession::EnetSession(NetConfig config) : core_(std::make_unique<Core>(std::move(config))) {}

EnetSession::~EnetSession() { Close(); }

namespace {
bool NameFits(const std::string& name) { return name.size() <= kNetMaxName; }
}  // namespace

NetResult EnetSession::Host(const NetGuid& application, const std::string& name, uint32_t maxPlayers) {
  if (!NameFits(name) || core_->closed) return core_->closed ? NetResult::NotConnected : NetResult::InvalidParams;
  // The command holds a plain pointer to the core; that holds because the core joins its thread
  // before it is destroyed.
  auto r = core_->Call(Request::Type::Immediate, [c = core_.get(), application, name, maxPlayers](std::shared_ptr<Request> req) {
    req->name = name;
    c->StartHost(*req, application, maxPlayers);
  });
  return r->result;
}

NetResult EnetSession::EnumSessions(const NetGuid& application, std::vector<NetSessionInfo>& out) {
  return core_->List(Request::Type::Query, application, &Request::sessions, out);
}

NetResult EnetSession::EnumPlayers(const NetGuid& instance, std::vector<NetPlayerInfo>& out) {
  return core_->List(Request::Type::Players, instance, &Request::players, out);
}

NetResult EnetSession::Join(const NetGuid& instance, const NetGuid& application) {
  if (core_->closed) return NetResult::NotConnected;
  auto r = core_->Call(Request::Type::Hello, [c = core_.get(), instance, application](std::shared_ptr<Request> req) {
    c->StartHello(req, instance, application);
  });
  return r->result;
}

// On a member this needs a Join that succeeded; on the host it can follow Host directly. id is
// left untouched unless the result is Ok.
NetResult EnetSession::CreatePlayer(const std::string& name, NetPlayerId& id) {
  if (!NameFits(name)) return NetResult::InvalidParams;
  if (core_->closed) return NetResult::NotConnected;
  auto r = core_->Call(Request::Type::Create, [c = core_.get(), name](std::shared_ptr<Request> req) {
    req->name = name;
    c->StartCreate(req);
  });
  if (r->result == NetResult::Ok) id = r->id;
  return r->result;
}

// Checks and queues without waiting: Ok means the record was accepted here, not that it arrived.
// Later losses show up in the dropped count at most.
NetResult EnetSession::Send(NetPlayerId from, NetPlayerId to, const void* data, size_t size) {
  if (size == 0 || size > kNetMaxRecord || !data) return NetResult::InvalidParams;
  if (!core_->canSend) return NetResult::NotConnected;
  if (from != core_->myIdAtomic) return NetResult::InvalidPlayer;
  if (to != kNetAllPlayers && (to == from || !core_->inbox.IsKnown(to))) return NetResult::InvalidPlayer;
  const auto* p = static_cast<const uint8_t*>(data);
  // The bytes are copied, so the caller may reuse its buffer as soon as this returns.
  core_->Post([c = core_.get(), to, bytes = std::vector<uint8_t>(p, p + size)]() mutable {
    c->SendRecord(to, std::move(bytes));
  });
  return NetResult::Ok;
}

NetResult EnetSession::Receive(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size) {
  return core_->inbox.Take(from, to, buffer, size);
}

NetResult EnetSession::SetPlayerData(NetPlayerId id, const void* data, size_t size) {
  return core_->inbox.SetData(id, data, size);
}

NetResult EnetSession::GetPlayerData(NetPlayerId id, void* data, size_t& size) {
  return core_->inbox.GetData(id, data, size);
}

void EnetSession::Close() {
  // The exchange lets one caller do the work. Records already in the inbox can still be fetched
  // with Receive afterwards.
  if (core_->closed.exchange(true)) return;
  // Cleared here, before Shutdown gets its turn on the network thread, so that no new record is
  // accepted meanwhile.
  core_->canSend = false;
  core_->Stop();
}

uint16_t EnetSession::LocalPort() const { return core_->localPort; }
uint64_t EnetSession::DroppedPackets() const { return core_->dropped; }
bool EnetSession::IsRelaying() const { return core_->isRelaying; }
size_t EnetSession::QueuedRecords() const { return core_->inbox.Count(); }
size_t EnetSession::QueuedCost() const { return core_->inbox.QueuedCost(); }
size_t EnetSession::RelayedCost(NetPlayerId from, NetPlayerId to) const { return core_->ledger->Held(from, to); }

}  // namespace plat
