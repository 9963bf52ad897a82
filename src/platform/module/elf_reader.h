#pragma once
// A bounds-checked reader of ELF shared objects, working on the file's bytes only: no
// code of the file runs and nothing is mapped. It answers two questions:
//   - is the file sound enough to be handed to the dynamic loader? (A truncated or damaged
//     library otherwise crashes the loader itself: segments beyond the end of the file
//     fault when touched, relocations write through damaged offsets.)
//   - which resources does it carry? (A resource library need never be loaded to read its
//     bitmaps.)
// Every offset, size and count is checked against the file before it is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Larger files are not taken for libraries of this game.
inline constexpr size_t kMaxLibraryBytes = 256u << 20;

// Empty when the file is a shared object for this machine whose headers, segments, dynamic
// section, symbol, string, hash, version and relocation tables all lie where the loader
// will look for them; otherwise the reason it is refused.
std::string CheckSharedObject(std::span<const uint8_t> file);

// True when the file (sound by CheckSharedObject) exports functions of its own, beyond the
// resource table: a code plug-in. A library without is resources only and need never run.
bool ExportsCode(std::span<const uint8_t> file);

struct EmbeddedResource {
  std::string Name;
  std::string Type;
  std::span<const uint8_t> Data;  // points into the file's bytes
};

// The resources the file carries (the exported resource image that embed_resources
// writes), read from the file alone. nullopt when the file is refused by
// CheckSharedObject, has no resource image, or the image is damaged; an image with no
// entries gives an empty list.
std::optional<std::vector<EmbeddedResource>> ReadEmbeddedResources(std::span<const uint8_t> file);

// The resource image alone (the bytes of the exported symbol), checked and listed.
std::optional<std::vector<EmbeddedResource>> ParseResourceImage(std::span<const uint8_t> image);

}  // namespace plat
