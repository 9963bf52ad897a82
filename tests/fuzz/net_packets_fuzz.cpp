// The packets machines of a session exchange, and the system records the layer queues.
// What must hold: a packet that decodes has its lengths, counts and ids in range, and
// encoding it again gives exactly the bytes it came from (so nothing in a packet is read
// past, skipped or read two ways); the same for a system record.
#include <cstring>

#include "fuzz_target.h"
#include "platform/net/net_session.h"
#include "platform/net/net_wire.h"

namespace {

bool SameBytes(const std::vector<uint8_t>& a, const uint8_t* data, size_t size) {
  return a.size() == size && (size == 0 || std::memcmp(a.data(), data, size) == 0);
}

void CheckPacket(const uint8_t* data, size_t size) {
  const auto p = plat::wire::Decode(data, size);
  if (!p) return;
  FUZZ_CHECK(p->name.size() <= plat::kNetMaxName);
  FUZZ_CHECK(p->members.size() <= plat::kNetPlayerLimit);
  FUZZ_CHECK(p->payload.size() <= plat::kNetMaxRecord);
  for (const plat::wire::Member& m : p->members) {
    FUZZ_CHECK(m.id != 0);
    FUZZ_CHECK(m.name.size() <= plat::kNetMaxName);
  }
  if (p->kind == plat::wire::Kind::Data || p->kind == plat::wire::Kind::Relayed) FUZZ_CHECK(!p->payload.empty());
  FUZZ_CHECK(SameBytes(plat::wire::Encode(*p), data, size));
}

void CheckSystemRecord(const uint8_t* data, size_t size) {
  const auto rec = plat::DecodeSystemRecord(data, size);
  if (!rec) return;
  FUZZ_CHECK(rec->name.size() <= plat::kNetMaxName);
  FUZZ_CHECK(SameBytes(plat::EncodeSystemRecord(*rec), data, size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckPacket(data, size);
  CheckSystemRecord(data, size);
  return 0;
}
