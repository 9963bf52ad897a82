/*
 * Checks the bytes of a 64-bit ELF shared object for consistency without loading it, and reads the
 * resource table it exports. SharedObject runs its checks in a fixed order, because later ones use
 * the segments, string table and symbol count that earlier ones stored; the first check that fails
 * returns its reason as text. ExportsCode and ReadEmbeddedResources repeat the whole check on the
 * file before they look at symbols. ParseResourceImage then splits the table that was found into
 * entries with a name, a type and data.
 */
#include "platform/module/elf_reader.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/module/resource_table.h"

namespace plat {

namespace {

#if defined(__x86_64__)
constexpr uint16_t kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kHostMachine = EM_AARCH64;
#else
#error "the library check knows the machine types of x86-64 and AArch64 only"
#endif
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the library check reads little-endian files");

// More than any library of the game has; bounds the work on a damaged file.
constexpr size_t kMaxProgramHeaders = 256;
constexpr uint64_t kMaxSegmentBytes = 1ull << 30;
// Bounds the chain walk and the symbol loops to about a million entries; the relocation limit
// below applies to one table at a time.
constexpr uint64_t kMaxSymbols = 1u << 20;
constexpr uint64_t kMaxRelocations = 1u << 22;
constexpr size_t kMaxVersionEntries = 4096;

// Returns true on wrap-around, and sum then holds the wrapped value, so test the result before
// using sum.
bool AddOverflows(uint64_t a, uint64_t b, uint64_t& sum) { return __builtin_add_overflow(a, b, &sum); }

// True when [offset, offset + size) lies inside a buffer of `total` bytes.
bool Within(uint64_t offset, uint64_t size, uint64_t total) {
  // The overflow test has to come first: offset 2^64 - 4 with size 8 would wrap to an end of 4 and
  // pass the comparison. An empty range at offset == total is accepted.
  uint64_t end;
  return !AddOverflows(offset, size, end) && end <= total;
}

// Copies with memcpy because a file offset need not be aligned for T. On failure out stays
// untouched; callers that ignore the result have tested the range beforehand.
template <typename T>
bool ReadAt(std::span<const uint8_t> bytes, uint64_t offset, T& out) {
  if (!Within(offset, sizeof(T), bytes.size())) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// One program header, reduced to what the address tests need. memsz may exceed filesz; the surplus
// is zero-filled memory without bytes in the file, so reads go by filesz and tests of memory
// ranges by memsz.
struct Segment {
  uint64_t vaddr, memsz, offset, filesz;
  uint32_t flags;
};

// Views the file without copying it, so the bytes must outlive the object. Call Check once per
// object, as its steps append to the lists below, and before the symbol queries, which depend on
// what it stores.
class SharedObject {
 public:
  explicit SharedObject(std::span<const uint8_t> file) : file_(file) {}

  // Empty when sound; the reason otherwise.
  std::string Check() {
    // The order matters: address lookups need loads_ from the segments, name tests need strSize_
    // from the dynamic section, versions and relocations need symCount_, and the start-up check
    // needs the relatives_ gathered from the relocations.
    if (std::string why = CheckHeader(); !why.empty()) return why;
    if (std::string why = CheckSegments(); !why.empty()) return why;
    if (std::string why = CheckDynamic(); !why.empty()) return why;
    if (std::string why = CheckSymbols(); !why.empty()) return why;
    if (std::string why = CheckVersions(); !why.empty()) return why;
    if (std::string why = CheckRelocations(); !why.empty()) return why;
    if (std::string why = CheckInitCode(); !why.empty()) return why;
    return {};
  }

  // True when a function other than the resource table's is defined and exported.
  bool ExportsCode() const {
    // Index 0 is the reserved null symbol of ELF, so the search starts at 1.
    for (uint64_t i = 1; i < symCount_; ++i) {
      Elf64_Sym sym;
      // An unreadable symbol answers true, so a table that cannot be read is not reported as free
      // of code.
      if (!ReadAt(file_, symOff_ + i * sizeof(Elf64_Sym), sym)) return true;
      const unsigned type = ELF64_ST_TYPE(sym.st_info), bind = ELF64_ST_BIND(sym.st_info);
      // An STT_GNU_IFUNC symbol names a resolver that the loader runs to find the real function,
      // so it counts as code too.
      if (sym.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC)) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) continue;
      if (StringAt(sym.st_name) == TAMRISK_RESOURCE_EXPORT) continue;
      return true;
    }
    return false;
  }

  // The bytes of the defined, exported data symbol `name` (after a successful Check).
  std::optional<std::span<const uint8_t>> SymbolBytes(std::string_view name) const {
    for (uint64_t i = 1; i < symCount_; ++i) {
      Elf64_Sym sym;
      if (!ReadAt(file_, symOff_ + i * sizeof(Elf64_Sym), sym)) return std::nullopt;
      if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_OBJECT) continue;
      if (StringAt(sym.st_name) != name) continue;
      uint64_t off;
      // The symbol must lie in bytes the file holds; one in zero-filled memory gives nullopt. The
      // first match by name decides, and the search does not go on after it.
      if (!FileOffset(sym.st_value, sym.st_size, off)) return std::nullopt;
      return file_.subspan(off, sym.st_size);
    }
    return std::nullopt;
  }

 private:
  std::string CheckHeader() {
    if (file_.size() < sizeof(Elf64_Ehdr)) return "too short for an ELF header";
    std::memcpy(&eh_, file_.data(), sizeof eh_);
    if (std::memcmp(eh_.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
    if (eh_.e_ident[EI_CLASS] != ELFCLASS64 || eh_.e_ident[EI_DATA] != ELFDATA2LSB ||
        eh_.e_ident[EI_VERSION] != EV_CURRENT || eh_.e_version != EV_CURRENT)
      return "not a 64-bit little-endian ELF file";
    if (eh_.e_type != ET_DYN) return "not a shared object";
    if (eh_.e_machine != kHostMachine) return "made for another machine";
    if (eh_.e_ehsize < sizeof(Elf64_Ehdr)) return "damaged ELF header";
    // The entry size must match exactly, since the table is read in steps of sizeof(Elf64_Phdr).
    if (eh_.e_phentsize != sizeof(Elf64_Phdr) || eh_.e_phnum == 0 || eh_.e_phnum > kMaxProgramHeaders)
      return "damaged program header table";
    if (!Within(eh_.e_phoff, uint64_t{eh_.e_phnum} * sizeof(Elf64_Phdr), file_.size()))
      return "program headers beyond the end of the file";
    return {};
  }

  std::string CheckSegments() {
    bool haveDynamic = false;
    uint64_t lastLoad = 0;
    for (uint16_t i = 0; i < eh_.e_phnum; ++i) {
      Elf64_Phdr ph;
      ReadAt(file_, eh_.e_phoff + uint64_t{i} * sizeof ph, ph);
      // Other header kinds are passed over. Of those kept, PT_TLS and PT_INTERP get just the range
      // and size tests.
      const bool mapped = ph.p_type == PT_LOAD || ph.p_type == PT_DYNAMIC || ph.p_type == PT_TLS ||
                          ph.p_type == PT_GNU_RELRO || ph.p_type == PT_INTERP;
      if (!mapped) continue;
      uint64_t end;
      if (!Within(ph.p_offset, ph.p_filesz, file_.size())) return "a segment lies beyond the end of the file";
      if (ph.p_filesz > ph.p_memsz || ph.p_memsz > kMaxSegmentBytes || AddOverflows(ph.p_vaddr, ph.p_memsz, end))
        return "a segment has impossible sizes";
      if (ph.p_type == PT_LOAD) {
        // ELF wants a power-of-two alignment, with address and file offset equal modulo it, so
        // that pages of the file can be mapped in place. With alignment 0x1000, address 0x2e10 and
        // offset 0x1e10 both leave 0xe10 and pass.
        if (ph.p_align > 1 && ((ph.p_align & (ph.p_align - 1)) != 0 || ph.p_vaddr % ph.p_align != ph.p_offset % ph.p_align))
          return "a segment is misaligned";
        // lastLoad is the end of the previous segment, so this demands ascending addresses and
        // rules out overlap. CheckRela relies on it when it takes the end of the last segment as
        // the end of the image.
        if (!loads_.empty() && ph.p_vaddr < lastLoad) return "segments out of order";
        lastLoad = end;
        loads_.push_back({ph.p_vaddr, ph.p_memsz, ph.p_offset, ph.p_filesz, ph.p_flags});
      } else if (ph.p_type == PT_DYNAMIC) {
        if (haveDynamic) return "two dynamic sections";
        haveDynamic = true;
        dynVaddr_ = ph.p_vaddr;
        dynSize_ = ph.p_filesz;
        dynOff_ = ph.p_offset;
      } else if (ph.p_type == PT_GNU_RELRO) {
        relro_.push_back({ph.p_vaddr, ph.p_memsz, ph.p_offset, ph.p_filesz, ph.p_flags});
      }
    }
    if (loads_.empty()) return "no loadable segment";
    if (!haveDynamic) return "no dynamic section";
    if (dynSize_ < sizeof(Elf64_Dyn) || dynSize_ % sizeof(Elf64_Dyn) != 0) return "damaged dynamic section";
    // The dynamic section and the relro ranges are tested after the loop because their load
    // segments may come later in the header table. The address must map to the very offset the
    // header gives: a loader goes by the address, while CheckDynamic reads by the offset.
    uint64_t off;
    if (!FileOffset(dynVaddr_, dynSize_, off) || off != dynOff_) return "dynamic section outside its segment";
    for (const Segment& r : relro_) {
      if (!InWritable(r.vaddr, r.memsz)) return "read-only-after-relocation range outside a writable segment";
    }
    return {};
  }

  // Collects the entries first and validates them after the loop, since tags may come in any
  // order, such as DT_STRSZ after DT_NEEDED. Addresses are stored as found; the checks that use a
  // table translate them.
  std::string CheckDynamic() {
    bool sawNull = false;
    // The entry sizes start at the expected values, so an absent size tag passes the test below
    // and a present one has to agree.
    uint64_t relaEnt = sizeof(Elf64_Rela), symEnt = sizeof(Elf64_Sym), pltRel = DT_RELA, relEnt = sizeof(Elf64_Rel),
             relrEnt = sizeof(uint64_t);
    std::vector<uint64_t> names;  // string table offsets to check once the table is known
    for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynSize_; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn d;
      ReadAt(file_, dynOff_ + at, d);
      const uint64_t v = d.d_un.d_val;
      switch (d.d_tag) {
        case DT_NULL: sawNull = true; break;
        case DT_NEEDED: case DT_SONAME: case DT_RPATH: case DT_RUNPATH: names.push_back(v); break;
        case DT_STRTAB: strVaddr_ = v; haveStr_ = true; break;
        case DT_STRSZ: strSize_ = v; break;
        case DT_SYMTAB: symVaddr_ = v; haveSym_ = true; break;
        case DT_SYMENT: symEnt = v; break;
        case DT_HASH: hashVaddr_ = v; haveHash_ = true; break;
        case DT_GNU_HASH: gnuHashVaddr_ = v; haveGnuHash_ = true; break;
        case DT_RELA: relaVaddr_ = v; break;
        case DT_RELASZ: relaSize_ = v; break;
        case DT_RELAENT: relaEnt = v; break;
        case DT_REL: relVaddr_ = v; break;
        case DT_RELSZ: relSize_ = v; break;
        case DT_RELENT: relEnt = v; break;
        case DT_RELR: relrVaddr_ = v; break;
        case DT_RELRSZ: relrSize_ = v; break;
        case DT_RELRENT: relrEnt = v; break;
        case DT_JMPREL: jmpVaddr_ = v; break;
        case DT_PLTRELSZ: jmpSize_ = v; break;
        case DT_PLTREL: pltRel = v; break;
        case DT_INIT: init_.push_back(v); break;
        // Shares the list with DT_INIT because both need the same test, an address inside
        // executable code.
        case DT_FINI: init_.push_back(v); break;
        case DT_INIT_ARRAY: initArrays_.push_back({v, 0}); break;
        // arraySizes_ holds byte sizes for the init, fini and preinit arrays at indexes 0, 1 and
        // 2, apart from the addresses, as the address and size tags are separate entries.
        case DT_INIT_ARRAYSZ: arraySizes_[0] = v; break;
        case DT_FINI_ARRAY: finiArray_ = v; haveFiniArray_ = true; break;
        case DT_FINI_ARRAYSZ: arraySizes_[1] = v; break;
        case DT_PREINIT_ARRAY: preinitArray_ = v; havePreinit_ = true; break;
        case DT_PREINIT_ARRAYSZ: arraySizes_[2] = v; break;
        case DT_TEXTREL: return "relocations in read-only code";
        case DT_FLAGS: if (v & DF_TEXTREL) return "relocations in read-only code"; break;
        case DT_VERSYM: versymVaddr_ = v; haveVersym_ = true; break;
        case DT_VERNEED: verneedVaddr_ = v; haveVerneed_ = true; break;
        case DT_VERNEEDNUM: verneedNum_ = v; break;
        case DT_VERDEF: verdefVaddr_ = v; haveVerdef_ = true; break;
        case DT_VERDEFNUM: verdefNum_ = v; break;
        default: break;
      }
      // The break in the switch leaves just the switch, so the loop needs its own; entries after
      // DT_NULL carry no meaning.
      if (sawNull) break;
    }
    if (!sawNull) return "dynamic section without its end mark";
    if (!haveStr_ || !haveSym_) return "no dynamic symbol or string table";
    if (symEnt != sizeof(Elf64_Sym) || relaEnt != sizeof(Elf64_Rela) || relEnt != sizeof(Elf64_Rel) ||
        relrEnt != sizeof(uint64_t))
      return "damaged table entry sizes";
    if (jmpSize_ && pltRel != DT_RELA) return "damaged procedure linkage relocations";
    if (strSize_ == 0 || !FileOffset(strVaddr_, strSize_, strOff_)) return "string table outside the file";
    // With a zero as the last byte, a name that starts inside the table also ends inside it. That
    // is why later checks need to compare no more than the name's offset with strSize_.
    if (file_[strOff_ + strSize_ - 1] != 0) return "string table without its end";
    for (uint64_t n : names) {
      if (n >= strSize_) return "a library name outside the string table";
    }
    // The dynamic section gives no length for the symbol table; CheckSymbols derives it from a
    // hash table, so at least one must exist.
    if (!haveHash_ && !haveGnuHash_) return "no symbol hash table";
    return {};
  }

  std::string CheckSymbols() {
    uint64_t count = 0;
    if (haveHash_) {
      uint32_t head[2];
      uint64_t off;
      if (!FileOffset(hashVaddr_, sizeof head, off)) return "hash table outside the file";
      std::memcpy(head, file_.data() + off, sizeof head);
      // Two head words are followed by head[0] buckets and head[1] chain entries, one chain entry
      // per symbol. With 3 buckets and 5 symbols that is 10 words, or 40 bytes. The sum is 64 bits
      // wide and cannot wrap.
      const uint64_t words = 2 + uint64_t{head[0]} + head[1];
      if (!FileOffset(hashVaddr_, words * 4, off)) return "hash table outside the file";
      // Every bucket and chain entry must name a symbol the table has.
      for (uint64_t i = 2; i < words; ++i) {
        uint32_t w = 0;
        ReadAt(file_, off + i * 4, w);
        if (w >= head[1]) return "hash table names a symbol beyond the table";
      }
      count = head[1];
    }
    if (haveGnuHash_) {
      uint32_t head[4];  // buckets, first hashed symbol, bloom words, bloom shift
      uint64_t off;
      if (!FileOffset(gnuHashVaddr_, sizeof head, off)) return "hash table outside the file";
      std::memcpy(head, file_.data() + off, sizeof head);
      // A lookup takes the hash modulo the bucket count and masks the bloom index with the word
      // count minus 1, so the first must not be 0 and the second must be a power of two.
      if (head[0] == 0 || head[2] == 0 || (head[2] & (head[2] - 1)) != 0) return "damaged hash table";
      // After the 16-byte head come 8-byte bloom words, 4-byte buckets and a 4-byte chain word per
      // hashed symbol. With 2 bloom words and 3 buckets, the buckets start at 32 and the chains at
      // 44.
      const uint64_t bucketsAt = sizeof head + uint64_t{head[2]} * 8;
      if (!FileOffset(gnuHashVaddr_, bucketsAt + uint64_t{head[0]} * 4, off)) return "hash table outside the file";
      uint64_t last = 0;
      for (uint32_t b = 0; b < head[0]; ++b) {
        uint32_t s = 0;
        ReadAt(file_, off + bucketsAt + uint64_t{b} * 4, s);
        // A bucket holds 0 when empty, otherwise the index of the first symbol in its chain, which
        // cannot precede the first hashed symbol.
        if (s != 0 && s < head[1]) return "damaged hash table";
        last = std::max<uint64_t>(last, s);
      }
      uint64_t gnuCount = head[1];
      // Chains lie in symbol order, so the one with the highest start ends at the last symbol.
      // With head[1] = 5 and last = 8, the walk reads chain words 3, 4 and so on; if word 4 is the
      // first with bit 0 set, the last symbol is 9 and the count 10. If the buckets are empty and
      // head[1] is not 0, the count stays head[1].
      if (last >= head[1]) {
        // Walk the last chain to its end mark: that gives the number of symbols.
        const uint64_t chainsAt = bucketsAt + uint64_t{head[0]} * 4;
        for (uint64_t s = last;; ++s) {
          // Stops a chain that has no end mark. s starts at head[1] or above, so the subtraction
          // cannot wrap.
          if (s - head[1] > kMaxSymbols) return "damaged hash table";
          uint32_t h = 0;
          if (!ReadAtAddress(gnuHashVaddr_ + chainsAt + (s - head[1]) * 4, h)) return "hash table outside the file";
          if (h & 1) {
            gnuCount = s + 1;
            break;
          }
        }
      }
      count = haveHash_ ? std::min(count, gnuCount) : gnuCount;
      if (haveHash_ && count != gnuCount) return "the two hash tables disagree";
    }
    if (count > kMaxSymbols) return "too many symbols";
    // Raised to 1 for the null symbol at index 0: relocations without a symbol refer to it, and
    // CheckRela would refuse them with a count of 0.
    symCount_ = count == 0 ? 1 : count;
    if (!FileOffset(symVaddr_, symCount_ * sizeof(Elf64_Sym), symOff_)) return "symbol table outside the file";
    for (uint64_t i = 0; i < symCount_; ++i) {
      Elf64_Sym sym;
      ReadAt(file_, symOff_ + i * sizeof sym, sym);
      if (sym.st_name >= strSize_) return "a symbol name outside the string table";
    }
    return {};
  }

  // Walks the version definitions and needs while maxIndex keeps the highest index they declare,
  // then compares the version of each symbol with it. The start value 1 admits the reserved
  // indexes 0 (local) and 1 (global) when neither list exists.
  std::string CheckVersions() {
    uint64_t maxIndex = 1;
    if (haveVerdef_) {
      uint64_t at = verdefVaddr_;
      for (uint64_t n = 0; n < verdefNum_; ++n) {
        // The number of entries comes from the file, so this fixed limit bounds the walk whatever
        // it claims.
        if (n >= kMaxVersionEntries) return "damaged version definitions";
        Elf64_Verdef vd;
        if (!ReadAtAddress(at, vd)) return "version definitions outside the file";
        maxIndex = std::max<uint64_t>(maxIndex, vd.vd_ndx & 0x7fff);
        // The links are relative: vd_aux and vd_next count from this definition, vda_next from the
        // auxiliary record that holds it.
        uint64_t aux = at + vd.vd_aux;
        for (uint16_t k = 0; k < vd.vd_cnt; ++k) {
          Elf64_Verdaux va;
          if (!ReadAtAddress(aux, va)) return "version definitions outside the file";
          if (va.vda_name >= strSize_) return "a version name outside the string table";
          aux += va.vda_next;
        }
        // A link of 0 ends the list even if the count promises more; following it would read the
        // same record again.
        if (vd.vd_next == 0) break;
        at += vd.vd_next;
      }
    }
    if (haveVerneed_) {
      uint64_t at = verneedVaddr_;
      for (uint64_t n = 0; n < verneedNum_; ++n) {
        if (n >= kMaxVersionEntries) return "damaged version needs";
        Elf64_Verneed vn;
        if (!ReadAtAddress(at, vn)) return "version needs outside the file";
        if (vn.vn_file >= strSize_) return "a version name outside the string table";
        uint64_t aux = at + vn.vn_aux;
        for (uint16_t k = 0; k < vn.vn_cnt; ++k) {
          Elf64_Vernaux va;
          if (!ReadAtAddress(aux, va)) return "version needs outside the file";
          if (va.vna_name >= strSize_) return "a version name outside the string table";
          // For a needed version the index that symbols use sits in the auxiliary record, not in
          // the main one as for definitions.
          maxIndex = std::max<uint64_t>(maxIndex, va.vna_other & 0x7fff);
          aux += va.vna_next;
        }
        if (vn.vn_next == 0) break;
        at += vn.vn_next;
      }
    }
    if (haveVersym_) {
      uint64_t off;
      if (!FileOffset(versymVaddr_, symCount_ * 2, off)) return "symbol versions outside the file";
      for (uint64_t i = 0; i < symCount_; ++i) {
        uint16_t v = 0;
        ReadAt(file_, off + i * 2, v);
        // Bit 15 marks a hidden symbol and is no part of the index: 0x8003 means version 3.
        if ((v & 0x7fff) > maxIndex) return "a symbol names a version that does not exist";
      }
    }
    return {};
  }

  std::string CheckRelocations() {
    if (std::string why = CheckRela(relaVaddr_, relaSize_); !why.empty()) return why;
    if (std::string why = CheckRela(jmpVaddr_, jmpSize_); !why.empty()) return why;
    if (relSize_ != 0) {
      // Implicit-addend relocations are not made for this machine; refuse rather than guess.
      return "relocations of a kind this machine does not use";
    }
    if (relrSize_ != 0) {
      uint64_t off;
      if (relrSize_ % 8 != 0 || relrSize_ / 8 > kMaxRelocations || !FileOffset(relrVaddr_, relrSize_, off))
        return "relocations outside the file";
      // An even word is the address of one slot; an odd word is a bitmap of the 63 slots from base
      // on. After the word 0x1000, base is 0x1008. The word 0xB has bits 1 and 3 set above its
      // marker bit, which name 0x1008 and 0x1018, and base then moves on by 504 bytes to 0x1200.
      uint64_t base = 0;
      for (uint64_t i = 0; i < relrSize_ / 8; ++i) {
        uint64_t e = 0;
        ReadAt(file_, off + i * 8, e);
        if ((e & 1) == 0) {
          if (!InWritable(e, 8)) return "a relocation writes outside the writable segments";
          base = e + 8;
        } else {
          for (uint64_t bit = 1; bit < 64; ++bit) {
            if ((e >> bit) & 1) {
              if (!InWritable(base + (bit - 1) * 8, 8)) return "a relocation writes outside the writable segments";
            }
          }
          base += 63 * 8;
        }
      }
    }
    return {};
  }

  // Tests one table of relocations with explicit addends; an empty table passes. Slot and target
  // of the relative kinds go to relatives_, where CheckInitCode looks up what a start-up slot will
  // hold.
  std::string CheckRela(uint64_t vaddr, uint64_t size) {
    if (size == 0) return {};
    uint64_t off;
    if (size % sizeof(Elf64_Rela) != 0 || size / sizeof(Elf64_Rela) > kMaxRelocations || !FileOffset(vaddr, size, off))
      return "relocations outside the file";
    const uint64_t imageEnd = loads_.back().vaddr + loads_.back().memsz;
    for (uint64_t at = 0; at < size; at += sizeof(Elf64_Rela)) {
      Elf64_Rela r;
      ReadAt(file_, off + at, r);
      const uint32_t type = ELF64_R_TYPE(r.r_info);
      const uint64_t sym = ELF64_R_SYM(r.r_info);
      if (sym >= symCount_) return "a relocation names a symbol beyond the table";
      if (!KnownRelocation(type)) return "a relocation of an unknown kind";
      if (type == kNone) continue;
      if (!InWritable(r.r_offset, 8)) return "a relocation writes outside the writable segments";
      if (type == kRelative || type == kIRelative) {
        const uint64_t target = static_cast<uint64_t>(r.r_addend);
        // The addend is the target address before the load base is added. A target equal to
        // imageEnd passes, as a pointer just past the last byte is legitimate. A negative addend
        // compares as a very large number.
        if (target > imageEnd) return "a relocation points outside the library";
        // The loader calls a resolver while it relocates, so lying inside the image is not enough;
        // the target has to be executable.
        if (type == kIRelative && !InExecutable(target)) return "a resolver outside the code";
        relatives_.push_back({r.r_offset, target});
      }
    }
    return {};
  }

  // The start-up and shut-down functions run as soon as the library is opened: each must
  // point into the library's code.
  std::string CheckInitCode() {
    for (uint64_t f : init_) {
      if (!InExecutable(f)) return "a start-up function outside the code";
    }
    struct Array {
      bool have;
      uint64_t vaddr, size;
    };
    const Array arrays[] = {{!initArrays_.empty(), initArrays_.empty() ? 0 : initArrays_[0].first, arraySizes_[0]},
                            {haveFiniArray_, finiArray_, arraySizes_[1]},
                            {havePreinit_, preinitArray_, arraySizes_[2]}};
    // Sorted by slot for the binary search below, which looks for the slot paired with 0 and so
    // lands on the first entry for that slot, if there is one.
    std::sort(relatives_.begin(), relatives_.end());
    for (const Array& a : arrays) {
      if (!a.have) continue;
      // Tests memory rather than file bytes, because a relocated slot need not be backed by the
      // file. It also keeps a.vaddr + a.size in the loop from wrapping, since segment ends were
      // tested for overflow.
      if (a.size % 8 != 0 || a.size / 8 > kMaxRelocations || !InMapped(a.vaddr, a.size))
        return "a start-up table outside the library";
      for (uint64_t at = a.vaddr; at < a.vaddr + a.size; at += 8) {
        // The slots are filled in by relative relocations (or hold their final value).
        uint64_t value = 0;
        auto hit = std::lower_bound(relatives_.begin(), relatives_.end(), std::pair<uint64_t, uint64_t>{at, 0});
        const bool relocated = hit != relatives_.end() && hit->first == at;
        if (relocated) value = hit->second;
        // A slot relocated through the packed RELR table is not in relatives_, but its stored word
        // is already the address before the load base is added, so reading it from the file gives
        // the right value.
        if (!relocated && !ReadAtAddress(at, value)) return "a start-up table outside the file";
        // 0 and -1 are the end marks some linkers leave; they are skipped, never called.
        if (value != 0 && value != ~uint64_t{0} && !InExecutable(value)) return "a start-up function outside the code";
      }
    }
    return {};
  }

#if defined(__x86_64__)
  // Names shared by both machines, so CheckRela needs no branch per machine.
  static constexpr uint32_t kNone = R_X86_64_NONE, kRelative = R_X86_64_RELATIVE, kIRelative = R_X86_64_IRELATIVE;
  // A list of accepted kinds: one that is missing here makes CheckRela refuse the library, so a
  // library that needs another kind needs a new case.
  static bool KnownRelocation(uint32_t t) {
    switch (t) {
      case R_X86_64_NONE: case R_X86_64_64: case R_X86_64_GLOB_DAT: case R_X86_64_JUMP_SLOT:
      case R_X86_64_RELATIVE: case R_X86_64_DTPMOD64: case R_X86_64_DTPOFF64: case R_X86_64_TPOFF64:
      case R_X86_64_IRELATIVE:
        return true;
      default:
        return false;
    }
  }
#else
  static constexpr uint32_t kNone = R_AARCH64_NONE, kRelative = R_AARCH64_RELATIVE, kIRelative = R_AARCH64_IRELATIVE;
  // Differs from the x86-64 list in more than names: the TLS descriptor kind is accepted here.
  static bool KnownRelocation(uint32_t t) {
    switch (t) {
      case R_AARCH64_NONE: case R_AARCH64_ABS64: case R_AARCH64_GLOB_DAT: case R_AARCH64_JUMP_SLOT:
      case R_AARCH64_RELATIVE: case R_AARCH64_TLS_DTPMOD: case R_AARCH64_TLS_DTPREL: case R_AARCH64_TLS_TPREL:
      case R_AARCH64_TLSDESC: case R_AARCH64_IRELATIVE:
        return true;
      default:
        return false;
    }
  }
#endif

  // The file offset of [vaddr, vaddr + size), which must lie in the file-backed part of one
  // loadable segment.
  bool FileOffset(uint64_t vaddr, uint64_t size, uint64_t& off) const {
    for (const Segment& s : loads_) {
      if (vaddr < s.vaddr) continue;
      const uint64_t rel = vaddr - s.vaddr;
      if (!Within(rel, size, s.filesz)) continue;
      // For a segment at address 0x2000 with file offset 0x1000 and filesz 0x500, address 0x2010
      // gives rel 0x10 and offset 0x1010. One byte at 0x2500 is past the file-backed part and does
      // not match this segment.
      off = s.offset + rel;
      return Within(off, size, file_.size());
    }
    return false;
  }
  // Reads the record at vaddr; false when it does not lie wholly in the file.
  template <class T>
  bool ReadAtAddress(uint64_t vaddr, T& out) const {
    uint64_t off;
    return FileOffset(vaddr, sizeof out, off) && ReadAt(file_, off, out);
  }
  // The range must fit into the memory of one segment that has all the flags in needFlags; a range
  // across two adjoining segments fails. Zero-filled memory counts, as memsz is the limit, and
  // needFlags 0 accepts any segment.
  bool InSegment(uint64_t vaddr, uint64_t size, uint32_t needFlags) const {
    for (const Segment& s : loads_) {
      if (vaddr >= s.vaddr && Within(vaddr - s.vaddr, size, s.memsz) && (s.flags & needFlags) == needFlags) return true;
    }
    return false;
  }
  bool InMapped(uint64_t vaddr, uint64_t size) const { return InSegment(vaddr, size, 0); }
  bool InWritable(uint64_t vaddr, uint64_t size) const { return InSegment(vaddr, size, PF_W); }
  bool InExecutable(uint64_t vaddr) const { return InSegment(vaddr, 1, PF_X); }

  // Gives an empty view for an offset outside the string table, and strnlen keeps the scan inside
  // it.
  std::string_view StringAt(uint64_t off) const {
    if (off >= strSize_) return {};
    const char* s = reinterpret_cast<const char*>(file_.data() + strOff_ + off);
    return std::string_view(s, strnlen(s, strSize_ - off));
  }

  std::span<const uint8_t> file_;
  Elf64_Ehdr eh_{};
  std::vector<Segment> loads_, relro_;
  // Members ending in Vaddr_ are addresses as the library states them, those ending in Off_ are
  // offsets into file_; FileOffset turns the first kind into the second.
  uint64_t dynVaddr_ = 0, dynSize_ = 0, dynOff_ = 0;
  uint64_t strVaddr_ = 0, strSize_ = 0, strOff_ = 0, symVaddr_ = 0, symOff_ = 0, symCount_ = 0;
  bool haveStr_ = false, haveSym_ = false, haveHash_ = false, haveGnuHash_ = false;
  uint64_t hashVaddr_ = 0, gnuHashVaddr_ = 0;
  uint64_t relaVaddr_ = 0, relaSize_ = 0, relVaddr_ = 0, relSize_ = 0, relrVaddr_ = 0, relrSize_ = 0;
  uint64_t jmpVaddr_ = 0, jmpSize_ = 0;
  std::vector<uint64_t> init_;
  std::vector<std::pair<uint64_t, uint64_t>> initArrays_;
  uint64_t finiArray_ = 0, preinitArray_ = 0, arraySizes_[3] = {0, 0, 0};
  bool haveFiniArray_ = false, havePreinit_ = false;
  bool haveVersym_ = false, haveVerneed_ = false, haveVerdef_ = false;
  uint64_t versymVaddr_ = 0, verneedVaddr_ = 0, verneedNum_ = 0, verdefVaddr_ = 0, verdefNum_ = 0;
  std::vector<std::pair<uint64_t, uint64_t>> relatives_;  // slot, value after relocation
};

// Reads in host byte order, which the static_assert above pins to little-endian. It makes no range
// test, so the caller must know that four bytes exist at `at`.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

std::string CheckSharedObject(std::span<const uint8_t> file) {
  if (file.size() > kMaxLibraryBytes) return "larger than any library of the game";
  return SharedObject(file).Check();
}

// False also stands for a file that is too large or fails the check; call CheckSharedObject to
// tell such a file from one without code.
bool ExportsCode(std::span<const uint8_t> file) {
  if (file.size() > kMaxLibraryBytes) return false;
  SharedObject so(file);
  return so.Check().empty() && so.ExportsCode();
}

// The image starts with a 12-byte head of magic, version and entry count. Each 24-byte entry holds
// offset and length of its name, type and data, with offsets counted from the start of the image.
// One range outside the image rejects the whole of it.
std::optional<std::vector<EmbeddedResource>> ParseResourceImage(std::span<const uint8_t> image) {
  constexpr size_t kHead = 12, kEntry = 24;
  if (image.size() < kHead || Le32(image, 0) != TAMRISK_RESOURCE_IMAGE_MAGIC ||
      Le32(image, 4) != TAMRISK_RESOURCE_IMAGE_VERSION)
    return std::nullopt;
  const uint64_t count = Le32(image, 8);
  // count is 64 bits wide here, so the product cannot wrap. The test precedes reserve, so that a
  // false count cannot ask for more memory than the image's size justifies. Two entries need at
  // least 60 bytes.
  if (!Within(kHead, count * kEntry, image.size())) return std::nullopt;
  std::vector<EmbeddedResource> out;
  out.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    const size_t e = kHead + i * kEntry;
    const uint32_t nameOff = Le32(image, e), nameLen = Le32(image, e + 4), typeOff = Le32(image, e + 8),
                   typeLen = Le32(image, e + 12), dataOff = Le32(image, e + 16), dataSize = Le32(image, e + 20);
    if (!Within(nameOff, nameLen, image.size()) || !Within(typeOff, typeLen, image.size()) ||
        !Within(dataOff, dataSize, image.size()))
      return std::nullopt;
    out.push_back({std::string(reinterpret_cast<const char*>(image.data() + nameOff), nameLen),
                   std::string(reinterpret_cast<const char*>(image.data() + typeOff), typeLen),
                   image.subspan(dataOff, dataSize)});
  }
  return out;
}

// A file that is too large or fails the check, a missing symbol and a malformed image all give
// nullopt, while a well-formed image without entries gives an empty list.
std::optional<std::vector<EmbeddedResource>> ReadEmbeddedResources(std::span<const uint8_t> file) {
  if (file.size() > kMaxLibraryBytes) return std::nullopt;
  SharedObject so(file);
  if (!so.Check().empty()) return std::nullopt;
  auto image = so.SymbolBytes(TAMRISK_RESOURCE_IMAGE_EXPORT);
  if (!image) return std::nullopt;
  return ParseResourceImage(*image);
}

}  // namespace plat
