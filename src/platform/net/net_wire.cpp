/*
 * Turns a Packet into the bytes one machine sends another, and back. Encode writes the kind and
 * then the fields that kind uses; Decode reads the same fields in the same order, so a change to
 * one switch needs its match in the other. Encode trusts its caller apart from cutting long names,
 * while Decode enforces the limits. Reader remembers its first failure, which lets Decode read a
 * whole packet and ask for the outcome once at the end.
 */
#include "platform/net/net_wire.h"

#include <cstring>

namespace plat::wire {
namespace {

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Guid(const NetGuid& g) { out_.insert(out_.end(), g.begin(), g.end()); }
  void Name(const std::string& s) {
    const size_t n = s.size() > kNetMaxName ? kNetMaxName : s.size();
    U8(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  void Bytes(const std::vector<uint8_t>& b) {
    // Four bytes of length, because the largest record, 65536 bytes, is one more than 16 bits can
    // express.
    U32(static_cast<uint32_t>(b.size()));
    out_.insert(out_.end(), b.begin(), b.end());
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// Every read checks the bytes left; after the first failure everything fails.
class Reader {
 public:
  // A null pointer counts as no bytes, so the first read fails instead of touching it.
  Reader(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && left_ == 0; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    const uint8_t v = *p_;
    Skip(1);
    return v;
  }
  uint16_t U16() {
    // Read in a statement of its own: within one expression the order of the two U8 calls would be
    // unspecified and the bytes could swap.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  // For fields that must name a player. Fields where 0 has a meaning, such as a receiver of all
  // players, are read with U32 instead.
  NetPlayerId Id() {
    const NetPlayerId id = U32();
    if (id == 0) ok_ = false;
    return id;
  }
  NetGuid Guid() {
    NetGuid g{};
    if (!Need(16)) return g;
    std::memcpy(g.data(), p_, 16);
    Skip(16);
    return g;
  }
  std::string Name() {
    const size_t n = U8();
    // A length of 65 fails even if 65 bytes follow. Need alone would let it pass, hence the
    // explicit failure below.
    if (n > kNetMaxName || !Need(n)) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p_), n);
    Skip(n);
    return s;
  }
  std::vector<uint8_t> Bytes() {
    const uint32_t n = U32();
    // The length is checked before the copy is made, so a huge claimed length never leads to an
    // allocation. An empty record is refused as well.
    if (n == 0 || n > kNetMaxRecord || !Need(n)) {
      ok_ = false;
      return {};
    }
    std::vector<uint8_t> b(p_, p_ + n);
    Skip(n);
    return b;
  }
  // The number is returned even when it is too large; the loops in Decode also test ok(), so they
  // then read no member.
  uint8_t Count() {
    const uint8_t n = U8();
    if (n > kNetPlayerLimit) ok_ = false;
    return n;
  }
  void Fail() { ok_ = false; }

 private:
  // Once ok_ is false it stays false, and later reads return zeros or empty values without moving
  // on.
  bool Need(size_t n) {
    if (!ok_ || left_ < n) ok_ = false;
    return ok_;
  }
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }
  const uint8_t* p_;
  size_t left_;
  bool ok_ = true;
};

// The flag must be the same in ReadMember for the same kind: SessionInfo goes without addresses,
// Welcome and PlayerJoined with them.
void WriteMember(Writer& w, const Member& m, bool withAddress) {
  w.U32(m.id);
  if (withAddress) {
    w.U32(m.ip);
    w.U16(m.port);
  }
  w.Name(m.name);
}

Member ReadMember(Reader& r, bool withAddress) {
  Member m;
  m.id = r.Id();
  if (withAddress) {
    m.ip = r.U32();
    m.port = r.U16();
  }
  m.name = r.Name();
  return m;
}

// Compares every pair, which stays cheap because Count limits the list to 19 members: 171
// comparisons at most.
bool DistinctIds(const std::vector<Member>& members) {
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j)
      if (members[i].id == members[j].id) return false;
  return true;
}

}  // namespace

std::vector<uint8_t> Encode(const Packet& p) {
  Writer w;
  w.U8(static_cast<uint8_t>(p.kind));
  switch (p.kind) {
    case Kind::Query:
      w.Guid(p.application);
      break;
    case Kind::SessionInfo:
      w.Guid(p.instance);
      w.Guid(p.application);
      w.Name(p.name);
      w.U8(static_cast<uint8_t>(p.maxPlayers));
      w.U32(p.version);
      w.U8(static_cast<uint8_t>(p.members.size()));
      for (const Member& m : p.members) WriteMember(w, m, false);
      break;
    case Kind::Hello:
      w.Guid(p.application);
      w.Guid(p.instance);
      w.U32(p.version);
      break;
    case Kind::HelloOk:
    case Kind::RejoinOk:
      break;
    case Kind::Refuse:
      w.U8(static_cast<uint8_t>(p.reason));
      break;
    case Kind::CreatePlayer:
      w.U32(p.version);
      w.Name(p.name);
      break;
    case Kind::Welcome:
      w.U32(p.id);
      w.U32(p.from);
      w.U32(p.version);
      w.U8(static_cast<uint8_t>(p.members.size()));
      for (const Member& m : p.members) WriteMember(w, m, true);
      break;
    case Kind::PlayerJoined:
      w.U32(p.from);
      w.U32(p.version);
      // With no member given, a blank one with id 0 is written, which Decode refuses at the other
      // end.
      WriteMember(w, p.members.empty() ? Member{} : p.members.front(), true);
      break;
    case Kind::PlayerLeft:
      w.U32(p.version);
      w.U32(p.id);
      break;
    case Kind::Data:
      w.U32(p.to);
      w.Bytes(p.payload);
      break;
    case Kind::Relayed:
      w.U32(p.from);
      w.U32(p.to);
      w.Bytes(p.payload);
      break;
    case Kind::Rejoin:
      w.Guid(p.instance);
      w.U32(p.id);
      break;
  }
  return w.Take();
}

std::optional<Packet> Decode(const uint8_t* data, size_t size) {
  // The extra 64 bytes leave room for what stands before a payload; Relayed needs the most, 1 + 4
  // + 4 + 4 = 13 bytes.
  if (!data || size == 0 || size > kNetMaxRecord + 64) return std::nullopt;
  Reader r(data, size);
  Packet p;
  const uint8_t kind = r.U8();
  switch (kind) {
    case static_cast<uint8_t>(Kind::Query):
      p.application = r.Guid();
      break;
    case static_cast<uint8_t>(Kind::SessionInfo): {
      p.instance = r.Guid();
      p.application = r.Guid();
      p.name = r.Name();
      p.maxPlayers = r.U8();
      if (p.maxPlayers == 0 || p.maxPlayers > kNetPlayerLimit) r.Fail();
      p.version = r.U32();
      const uint8_t n = r.Count();
      for (uint8_t i = 0; i < n && r.ok(); ++i) p.members.push_back(ReadMember(r, false));
      // The members must fit the limit this session states, not only the general one checked by
      // Count.
      if (p.members.size() > p.maxPlayers || !DistinctIds(p.members)) r.Fail();
      break;
    }
    case static_cast<uint8_t>(Kind::Hello):
      p.application = r.Guid();
      p.instance = r.Guid();
      p.version = r.U32();
      break;
    case static_cast<uint8_t>(Kind::HelloOk):
    case static_cast<uint8_t>(Kind::RejoinOk):
      break;
    case static_cast<uint8_t>(Kind::Refuse): {
      const uint8_t reason = r.U8();
      // Checked so that a decoded packet never carries a reason outside the enum.
      if (reason < 1 || reason > 4) r.Fail();
      p.reason = static_cast<RefuseReason>(reason);
      break;
    }
    case static_cast<uint8_t>(Kind::CreatePlayer):
      p.version = r.U32();
      p.name = r.Name();
      break;
    case static_cast<uint8_t>(Kind::Welcome): {
      p.id = r.Id();
      p.from = r.U32();
      p.version = r.U32();
      const uint8_t n = r.Count();
      for (uint8_t i = 0; i < n && r.ok(); ++i) p.members.push_back(ReadMember(r, true));
      // The newcomer itself is the last entry.
      if (p.members.empty() || p.members.back().id != p.id || !DistinctIds(p.members)) r.Fail();
      break;
    }
    case static_cast<uint8_t>(Kind::PlayerJoined):
      p.from = r.U32();
      p.version = r.U32();
      p.members.push_back(ReadMember(r, true));
      break;
    case static_cast<uint8_t>(Kind::PlayerLeft):
      p.version = r.U32();
      p.id = r.Id();
      break;
    case static_cast<uint8_t>(Kind::Data):
      p.to = r.U32();
      p.payload = r.Bytes();
      break;
    case static_cast<uint8_t>(Kind::Relayed):
      p.from = r.Id();
      p.to = r.U32();
      p.payload = r.Bytes();
      break;
    case static_cast<uint8_t>(Kind::Rejoin):
      p.instance = r.Guid();
      p.id = r.Id();
      break;
    default:
      return std::nullopt;
  }
  // Catches a failed read as well as bytes left over: a HelloOk with one byte after its kind is
  // refused.
  if (!r.AtEnd()) return std::nullopt;
  p.kind = static_cast<Kind>(kind);
  return p;
}

}  // namespace plat::wire
