// Music files, as the check before the synthesiser is given one sees them. What must hold:
// a file taken as well formed starts with its header chunk and has room for it.
#include <cstring>
#include <vector>

#include "fuzz_target.h"
#include "platform/audio/midi_sequencer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  if (plat::IsWellFormedMidi(bytes)) {
    FUZZ_CHECK(size >= 14 && std::memcmp(data, "MThd", 4) == 0);
  }
  return 0;
}
