/*
 * Converts system records to and from their byte layout, names the results and makes a session for
 * a provider's GUID. Encoding cuts a name that is too long, while decoding refuses whatever does
 * not match the layout to the byte. The provider calls all read one static list, so its order
 * decides both what NetProviders returns and which entry TcpIpProviderGuid picks.
 */
#include "platform/net/net_session.h"

#include "platform/net/enet_session.h"
#include "platform/net/net_config.h"

namespace plat {

const char* NetResultName(NetResult r) {
  switch (r) {
    case NetResult::Ok: return "Ok";
    case NetResult::NoMessages: return "NoMessages";
    case NetResult::BufferTooSmall: return "BufferTooSmall";
    case NetResult::InvalidPlayer: return "InvalidPlayer";
    case NetResult::InvalidParams: return "InvalidParams";
    case NetResult::NotConnected: return "NotConnected";
    case NetResult::NoSession: return "NoSession";
    case NetResult::SessionFull: return "SessionFull";
    case NetResult::RosterChanged: return "RosterChanged";
    case NetResult::Failed: return "Failed";
  }
  return "?";
}

namespace {

// Shifts instead of copying memory, so the bytes come out the same on every machine: 5 becomes 05
// 00 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::vector<uint8_t> EncodeSystemRecord(const NetSystemRecord& rec) {
  std::vector<uint8_t> out;
  PutU32(out, rec.type);
  if (rec.type == kNetSysCreatePlayer || rec.type == kNetSysDestroyPlayer) PutU32(out, rec.id);
  if (rec.type == kNetSysCreatePlayer) {
    // The cut keeps the length within its single byte and within what DecodeSystemRecord accepts.
    const size_t n = rec.name.size() > kNetMaxName ? kNetMaxName : rec.name.size();
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), rec.name.begin(), rec.name.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return out;
}

std::optional<NetSystemRecord> DecodeSystemRecord(const uint8_t* data, size_t size) {
  if (!data || size < 4) return std::nullopt;
  NetSystemRecord rec;
  rec.type = GetU32(data);
  // A known type must have exactly its own size, so trailing bytes make the record invalid.
  if (rec.type == kNetSysSessionLost) return size == 4 ? std::optional(rec) : std::nullopt;
  if (rec.type != kNetSysCreatePlayer && rec.type != kNetSysDestroyPlayer) return std::nullopt;
  if (size < 8) return std::nullopt;
  rec.id = GetU32(data + 4);
  if (rec.id == 0) return std::nullopt;
  if (rec.type == kNetSysDestroyPlayer) return size == 8 ? std::optional(rec) : std::nullopt;
  // The size is tested first, so data[8] is read only when it exists. A three-byte name needs a
  // record of exactly 9 + 3 = 12 bytes.
  if (size < 9 || data[8] > kNetMaxName || size != 9u + data[8]) return std::nullopt;
  rec.name.assign(reinterpret_cast<const char*>(data + 9), data[8]);
  return rec;
}

namespace {

// {5A1C7E3n-3B0F-4C51-9E2D-7A4B1F60C8D2}, n = 0..3, stored as the platform lays out a GUID.
NetGuid ProviderGuid(uint8_t n) {
  return {static_cast<uint8_t>(0x30 + n), 0x7E, 0x1C, 0x5A, 0x0F, 0x3B, 0x51, 0x4C,
          0x9E, 0x2D, 0x7A, 0x4B, 0x1F, 0x60, 0xC8, 0xD2};
}

const std::vector<NetProviderInfo>& ProviderList() {
  static const std::vector<NetProviderInfo> list = {
      {ProviderGuid(0), "IPX"}, {ProviderGuid(1), "TCP/IP"}, {ProviderGuid(2), "Modem"}, {ProviderGuid(3), "Serial"}};
  return list;
}

}  // namespace

// Tied to the order of ProviderList; the reference stays valid because the list is static.
const NetGuid& TcpIpProviderGuid() { return ProviderList()[1].guid; }

std::vector<NetProviderInfo> NetProviders() { return ProviderList(); }

std::unique_ptr<NetSession> CreateNetSession(const NetGuid& provider) {
  for (const NetProviderInfo& p : ProviderList())
    if (p.guid == provider) return std::make_unique<EnetSession>(ReadNetConfig());
  return nullptr;
}

}  // namespace plat
