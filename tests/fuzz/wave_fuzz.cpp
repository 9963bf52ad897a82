// Wave files of the sound slots. What must hold: a file that is taken gives exactly the
// sample bytes it claims, lying inside the file, and a plain PCM format.
#include "fuzz_target.h"
#include "platform/audio/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::WaveFileData wave;
  const plat::WaveReadStatus status = plat::ParseWave(data, size, wave);
  if (status != plat::WaveReadStatus::Ok) {
    FUZZ_CHECK(status == plat::WaveReadStatus::NotRiff || status == plat::WaveReadStatus::Unplayable);
    return 0;
  }
  FUZZ_CHECK(wave.DataOffset <= size && wave.Samples.size() <= size - wave.DataOffset);
  FUZZ_CHECK(wave.Samples.size() >= 4);
  return 0;
}
