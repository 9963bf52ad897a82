// The key store's hive file. What must hold: a hive either parses or is refused with the
// key store's error (nothing else escapes); a parsed hive stays within the registry's
// limits and writes out as text that reads back as the same hive.
#include <string_view>

#include "fuzz_target.h"
#include "platform/app/error.h"
#include "platform/registry/key_store.h"

namespace {
void CheckLimits(const plat::KeyNode& root) {
  struct Level {
    const plat::KeyNode* node;
    size_t depth;
  };
  std::vector<Level> todo{{&root, 0}};
  while (!todo.empty()) {
    Level l = todo.back();
    todo.pop_back();
    FUZZ_CHECK(l.depth <= plat::kMaxKeyDepth);
    for (const auto& v : l.node->Values()) FUZZ_CHECK(v.Name.size() <= plat::kMaxValueNameBytes);
    for (const auto& sub : l.node->Subkeys()) {
      FUZZ_CHECK(!sub->Name().empty() && sub->Name().size() <= plat::kMaxKeyNameBytes);
      FUZZ_CHECK(l.node->FindSubkey(sub->Name()) == sub.get());
      todo.push_back({sub.get(), l.depth + 1});
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    plat::KeyStore store = plat::KeyStore::Parse(text, "fuzz.keys");
    CheckLimits(store.Root());
    first = store.Serialize();
  } catch (const EGameError&) {
    return 0;
  }
  // What is written reads back the same.
  plat::KeyStore again = plat::KeyStore::Parse(first, "written.keys");
  FUZZ_CHECK(again.Serialize() == first);
  return 0;
}
