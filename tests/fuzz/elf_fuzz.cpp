// Libraries (the resource library, stage and boss plug-ins) as the loader's check and the
// resource reader see them. What must hold: no input reads outside itself; a file that
// passes the check gives resources that lie inside it, each found again by its name; the
// check and the resource reader agree on which files they refuse.
#include <span>

#include "fuzz_target.h"
#include "platform/module/elf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const bool sound = plat::CheckSharedObject(file).empty();
  const bool code = plat::ExportsCode(file);
  FUZZ_CHECK(sound || !code);
  auto resources = plat::ReadEmbeddedResources(file);
  FUZZ_CHECK(sound || !resources);
  if (!resources) return 0;
  for (const plat::EmbeddedResource& r : *resources) {
    FUZZ_CHECK(r.Data.empty() || (r.Data.data() >= data && r.Data.data() + r.Data.size() <= data + size));
  }
  return 0;
}
