// Damaged libraries: each once crashed the game inside the dynamic loader or while reading
// the resource table; now each is refused (or its resources are) and nothing runs.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/module/elf_reader.h"
#include "platform/module/module.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGlimmet = fs::path(TAMRISK_GAME_DIR) / "Glimmet.dll";
const fs::path kFixtureA = fs::path(TAMRISK_BUILD_DIR) / "test_modules" / "FixtureA.dll";
using AnswerFn = const char* (*)();

// A file that cannot be opened gives an empty vector, which the damage test rules out before going
// on.
std::vector<uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A tiny editor of the test's copy of a library.
struct Elf {
  // Edits go straight into the caller's bytes. The methods check no bounds and follow the file's
  // own headers, so they need an intact library to start from, and the references they return are
  // stale once the vector is resized.
  std::vector<uint8_t>& b;
  Elf64_Ehdr& eh() { return *reinterpret_cast<Elf64_Ehdr*>(b.data()); }
  Elf64_Phdr& ph(int i) { return *reinterpret_cast<Elf64_Phdr*>(b.data() + eh().e_phoff + i * sizeof(Elf64_Phdr)); }
  // With flags 0 the first segment of the type matches; otherwise every given flag must be set.
  // PT_LOAD with PF_X thus finds code and with PF_W writable data.
  Elf64_Phdr& first(uint32_t type, uint32_t flags = 0) {
    for (int i = 0; i < eh().e_phnum; ++i)
      if (ph(i).p_type == type && (ph(i).p_flags & flags) == flags) return ph(i);
    throw std::runtime_error("no such segment");
  }
  // Turns an address in the loaded library into a position in the file. For a segment at address
  // 0x2000 stored at offset 0x1000, 0x2010 gives 0x1010.
  uint64_t offsetOf(uint64_t vaddr) {
    for (int i = 0; i < eh().e_phnum; ++i) {
      const Elf64_Phdr& p = ph(i);
      // p_filesz and not p_memsz, because the zero-filled tail of a segment has no bytes in the
      // file.
      if (p.p_type == PT_LOAD && vaddr >= p.p_vaddr && vaddr < p.p_vaddr + p.p_filesz) return p.p_offset + (vaddr - p.p_vaddr);
    }
    throw std::runtime_error("address not in the file");
  }
  // Returns the entry itself, so that a damage can overwrite its value in place.
  Elf64_Dyn& dyn(int64_t tag) {
    Elf64_Dyn* d = reinterpret_cast<Elf64_Dyn*>(b.data() + first(PT_DYNAMIC).p_offset);
    for (; d->d_tag != DT_NULL; ++d)
      if (d->d_tag == tag) return *d;
    throw std::runtime_error("no such dynamic entry");
  }
  Elf64_Rela& rela(uint32_t type) {
    Elf64_Rela* r = reinterpret_cast<Elf64_Rela*>(b.data() + offsetOf(dyn(DT_RELA).d_un.d_ptr));
    // DT_RELASZ is in bytes and an entry takes 24, so a table of 72 bytes has three entries.
    for (size_t n = dyn(DT_RELASZ).d_un.d_val / sizeof(Elf64_Rela); n--; ++r)
      if (ELF64_R_TYPE(r->r_info) == type) return *r;
    throw std::runtime_error("no such relocation");
  }
  // The relocation that fills the first start-up table slot.
  Elf64_Rela& initSlot() {
    // The loader writes the function's address into this slot from the relocation's addend, so
    // changing the addend changes which address is called at start-up.
    const uint64_t slot = dyn(DT_INIT_ARRAY).d_un.d_ptr;
    Elf64_Rela* r = reinterpret_cast<Elf64_Rela*>(b.data() + offsetOf(dyn(DT_RELA).d_un.d_ptr));
    for (size_t n = dyn(DT_RELASZ).d_un.d_val / sizeof(Elf64_Rela); n--; ++r)
      if (r->r_offset == slot) return *r;
    throw std::runtime_error("no relocation of the start-up table");
  }
  uint8_t* resourceImage() {
    auto sym = FindImage();
    return b.data() + sym;
  }
  uint64_t FindImage() {
    // The dynamic section does not state how many symbols there are, so the search takes the
    // string table as lying behind the symbol table and stops where it begins.
    const uint64_t symtab = offsetOf(dyn(DT_SYMTAB).d_un.d_ptr), strtab = offsetOf(dyn(DT_STRTAB).d_un.d_ptr);
    // Starts at the second entry, since entry 0 of a symbol table is the reserved empty one.
    for (uint64_t at = symtab + sizeof(Elf64_Sym); at < strtab; at += sizeof(Elf64_Sym)) {
      const Elf64_Sym* s = reinterpret_cast<const Elf64_Sym*>(b.data() + at);
      if (std::strcmp(reinterpret_cast<const char*>(b.data() + strtab + s->st_name), "TamriskResourceImage") == 0)
        return offsetOf(s->st_value);
    }
    throw std::runtime_error("no resource image");
  }
};

struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> apply;
  bool resourcesReadable = false;  // the damage is outside what reading resources needs
};

// Each entry is applied to a fresh copy of a sound library. The wording matters: the test looks
// for "resource" in the description to choose which outcome to expect, so the word belongs only in
// entries that leave the code loadable. The machine entry swaps between two values, as the sum of
// both minus the present one gives the other.
const Damage kDamages[] = {
    {"half the file (the loader faulted on the missing segments)", [](auto& b) { b.resize(b.size() / 2); }},
    {"the first 100 bytes", [](auto& b) { b.resize(100); }},
    {"an empty file", [](auto& b) { b.clear(); }},
    {"no ELF file", [](auto& b) { std::memcpy(b.data(), "MZ\x90\0", 4); }},
    {"another machine", [](auto& b) { Elf{b}.eh().e_machine = EM_AARCH64 + EM_X86_64 - Elf{b}.eh().e_machine; }},
    {"program headers past the end", [](auto& b) { Elf{b}.eh().e_phoff = b.size() - 8; }},
    {"too many program headers", [](auto& b) { Elf{b}.eh().e_phnum = 0xFFFF; }},
    {"a segment longer than the file", [](auto& b) { Elf{b}.first(PT_LOAD, PF_W).p_filesz += 1 << 20; }},
    {"a segment past the end", [](auto& b) { Elf{b}.first(PT_LOAD, PF_X).p_offset = b.size() + 4096; }},
    {"the dynamic section moved away", [](auto& b) { Elf{b}.first(PT_DYNAMIC).p_offset += 8; }},
    {"the string table past the end", [](auto& b) { Elf{b}.dyn(DT_STRTAB).d_un.d_ptr = 0x7FFFFFF0; }},
    {"the symbol table past the end", [](auto& b) { Elf{b}.dyn(DT_SYMTAB).d_un.d_ptr = 0x7FFFFFF0; }},
    {"a relocation writing far away (crashed in relocation)",
     [](auto& b) { Elf{b}.rela(R_X86_64_RELATIVE).r_offset = 0x7FFFFFFF0000ull; }},
    {"a relocation writing into the code", [](auto& b) { Elf elf{b}; elf.rela(R_X86_64_RELATIVE).r_offset = elf.first(PT_LOAD, PF_X).p_vaddr; }},
    {"a relocation naming a symbol beyond the table",
     [](auto& b) { Elf elf{b}; Elf64_Rela& r = elf.rela(R_X86_64_GLOB_DAT); r.r_info = ELF64_R_INFO(100000, R_X86_64_GLOB_DAT); }},
    {"relocations past the end", [](auto& b) { Elf{b}.dyn(DT_RELASZ).d_un.d_val = 1ull << 40; }},
    {"a start-up function pointing into data (would be called on load)",
     [](auto& b) { Elf elf{b}; elf.initSlot().r_addend = elf.dyn(DT_STRTAB).d_un.d_ptr; }},
    {"the hash table past the end", [](auto& b) { Elf{b}.dyn(DT_GNU_HASH).d_un.d_ptr = 0x7FFFFFF0; }},
    {"resource entries past the image (a damaged resource table)",
     [](auto& b) { uint8_t* img = Elf{b}.resourceImage(); uint32_t n = 0x7FFFFFF0; std::memcpy(img + 12 + 16, &n, 4); }},
    {"a resource count beyond the image", [](auto& b) { uint8_t* img = Elf{b}.resourceImage(); uint32_t n = 1u << 30; std::memcpy(img + 8, &n, 4); }},
};

class DamagedLibrary : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override { scratch_.enterAsCurrentFolder(); }
  ScratchFolder scratch_{"tamrisk_damaged"};
  // Declared after scratch_, from which it is initialised.
  const fs::path dir_ = scratch_.path();
};

TEST_P(DamagedLibrary, IsRefusedWithoutACrash) {
  const std::vector<uint8_t> sound = FileBytes(GetParam());
  ASSERT_FALSE(sound.empty());
  // An empty string means accepted. The undamaged library has to pass first, or the refusals below
  // would prove nothing about the damage.
  ASSERT_EQ(plat::CheckSharedObject(sound), "");
  int n = 0;
  for (const Damage& d : kDamages) {
    // Copied anew for each entry so that damages do not add up.
    std::vector<uint8_t> bytes = sound;
    d.apply(bytes);
    // A path of its own for each damage keeps the loader check at the end of the loop from
    // matching an earlier file.
    const fs::path file = dir_ / ("Damaged" + std::to_string(n++) + ".dll");
    // The stream is a temporary and closes at the end of the statement, so the bytes are written
    // out before the library is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Only the load runs between here and the matching call, so the captured text is what the load
    // itself printed.
    testing::internal::CaptureStderr();
    plat::ModuleHandle m = plat::LoadLibrary(file.string());
    const std::string err = testing::internal::GetCapturedStderr();
    const bool resourceDamage = std::string(d.what).find("resource") != std::string::npos;
    if (resourceDamage) {
      // The code is sound; only the resources are unreadable.
      ASSERT_NE(m, nullptr) << d.what;
      EXPECT_FALSE(plat::LoadResource(m, "Patex51", "BITMAP")) << d.what;
      EXPECT_FALSE(plat::LoadResource(m, "Bossg", "BITMAP")) << d.what;
      plat::FreeLibrary(m);
    } else {
      EXPECT_EQ(m, nullptr) << d.what;
      // The refusal must be reported on stderr with the full path, so that the user can tell which
      // library is damaged.
      EXPECT_NE(err.find(file.string()), std::string::npos) << d.what << ": " << err;
      EXPECT_NE(plat::CheckSharedObject(bytes), "") << d.what;
    }
    // Holds for both kinds of damage: even when the resource bytes are untouched, a library that
    // fails the checks yields no resources.
    EXPECT_FALSE(plat::ReadEmbeddedResources(bytes)) << d.what;
    // Never handed to the loader.
    EXPECT_EQ(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << d.what;
  }
}

// The file's stem names each instance, giving Glimmet and FixtureA. The dot of the full file name
// would not be allowed in a test name, and two libraries with the same stem would clash.
INSTANTIATE_TEST_SUITE_P(ResourceAndCodeLibraries, DamagedLibrary, ::testing::Values(kGlimmet, kFixtureA),
                         [](const auto& info) { return info.param.stem().string(); });

TEST(ResourceLibrary, ItsBitmapsAreReadWithoutLoadingIt) {
  ScratchFolder scratch("tamrisk_glimmet");
  const fs::path copy = scratch.path() / "Glimmet.dll";
  fs::copy_file(kGlimmet, copy);
  plat::ModuleHandle m = plat::LoadLibrary(copy.string());
  ASSERT_NE(m, nullptr);
  for (const char* name : {"Patex51", "STAGE", "status", "pChr", "Mapp"}) {
    auto dib = plat::LoadResource(m, name, "Bitmap");
    ASSERT_TRUE(dib) << name;
    // 40 bytes is the size of a BITMAPINFOHEADER, so there must be something behind the header.
    EXPECT_GT(dib->size(), 40u) << name;
  }
  EXPECT_EQ(plat::ModuleFileName(m), copy.string());
  // RTLD_NOLOAD gives a handle only for a library that is already in the process. It is asked
  // while `m` is still held; after FreeLibrary a null would say nothing.
  EXPECT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);  // no code of it ran
  EXPECT_TRUE(plat::FreeLibrary(m));
}

TEST(ResourceLibrary, TheImageAndTheTableAgree) {
  // The pointer table a loaded library hands out describes the same bytes as its image.
  void* dl = dlopen(kFixtureA.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(dl, nullptr);
  // The table and what it points to lie inside the loaded library, so they can be used only until
  // dlclose.
  auto table = reinterpret_cast<TamriskResourcesFn>(dlsym(dl, TAMRISK_RESOURCE_EXPORT))();
  const std::vector<uint8_t> file = FileBytes(kFixtureA);
  // `file` therefore has to stay alive and unchanged until the last comparison.
  auto image = plat::ReadEmbeddedResources(file);  // spans into `file`
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), table->count);
  // Entries are compared by position, so both views must list the resources in the same order as
  // well as agree on their contents.
  for (uint32_t i = 0; i < table->count; ++i) {
    EXPECT_EQ((*image)[i].Name, table->entries[i].name);
    EXPECT_EQ((*image)[i].Type, table->entries[i].type);
    // Copying both sides into vectors compares length and bytes in one step.
    EXPECT_EQ(std::vector<uint8_t>((*image)[i].Data.begin(), (*image)[i].Data.end()),
              std::vector<uint8_t>(table->entries[i].data, table->entries[i].data + table->entries[i].size));
  }
  dlclose(dl);
}

}  // namespace
