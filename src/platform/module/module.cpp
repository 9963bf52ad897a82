#include "platform/module/module.h"

#include "platform/files/files.h"
#include "platform/module/elf_reader.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

struct ModuleRec {
  void* dl = nullptr;
  std::string path;
  bool program = false;
  // The file as it was checked, and its identity then. A code plug-in goes to the loader
  // at once; a library of resources only is never loaded unless code is asked of it, and
  // then only if it is still the file that was checked.
  std::vector<uint8_t> bytes;
  struct stat stamp {};
  bool openTried = false;
  std::optional<std::vector<EmbeddedResource>> resources;
};

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::mutex& programMutex() {
  static std::mutex m;
  return m;
}
std::vector<const TamriskResourceTable*>& programTables() {
  static std::vector<const TamriskResourceTable*> tables;
  return tables;
}

// Windows adds ".dll" to a name without an extension; a trailing dot means "no extension".
std::string withDefaultExtension(std::string name) {
  const size_t slash = name.find_last_of('/');
  const std::string_view last =
      slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
  if (!last.empty() && last.back() == '.') {
    name.pop_back();
  } else if (last.find('.') == std::string_view::npos) {
    name += ".dll";
  }
  return name;
}

// A relative or absolute path, each component matched without regard to case.
std::optional<fs::path> resolvePathNoCase(const fs::path& base, const fs::path& rel) {
  fs::path at = base;
  for (const fs::path& part : rel) {
    const std::string s = part.string();
    if (s.empty() || s == ".") continue;
    if (s == "..") {
      at = at.parent_path();
      continue;
    }
    at = ResolveName(at, s);
  }
  return at;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Reads a library file whole and checks it; the reason on failure.
std::string readChecked(const std::string& path, std::vector<uint8_t>& bytes, struct stat& stamp) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string why;
  if (::fstat(fd, &stamp) != 0 || !S_ISREG(stamp.st_mode)) {
    why = "not a file";
  } else if (static_cast<uint64_t>(stamp.st_size) > kMaxLibraryBytes) {
    why = "larger than any library of the game";
  } else {
    bytes.resize(static_cast<size_t>(stamp.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != bytes.size()) why = "cannot be read whole";
  }
  ::close(fd);
  if (why.empty()) why = CheckSharedObject(bytes);
  if (!why.empty()) bytes.clear();
  return why;
}

// Hands a checked library to the dynamic loader (once): its start-up code runs now.
// Failures are reported on stderr and leave the module without code.
void openForCode(ModuleRec& m) {
  if (m.dl || m.openTried || m.program) return;
  m.openTried = true;
  struct stat now {};
  if (::stat(m.path.c_str(), &now) != 0 || !sameFile(now, m.stamp)) {
    // Replaced since it was checked: check what is there now.
    std::vector<uint8_t> bytes;
    if (std::string why = readChecked(m.path, bytes, m.stamp); !why.empty()) {
      std::fprintf(stderr, "LoadLibrary: cannot load \"%s\": %s\n", m.path.c_str(), why.c_str());
      return;
    }
  }
  m.dl = dlopen(m.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m.dl) {
    const char* why = dlerror();
    std::fprintf(stderr, "LoadLibrary: cannot load \"%s\": %s\n", m.path.c_str(), why ? why : "unknown error");
  }
}

std::optional<std::vector<uint8_t>> findIn(const TamriskResourceTable* t, std::string_view name,
                                           std::string_view type) {
  if (!t || !t->entries) return std::nullopt;
  for (uint32_t i = 0; i < t->count; ++i) {
    const TamriskResource& r = t->entries[i];
    if (!r.name || !r.type || !equalNoCase(r.name, name) || !equalNoCase(r.type, type)) continue;
    if (!r.data && r.size) return std::nullopt;
    return std::vector<uint8_t>(r.data, r.data + r.size);
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> findIn(const std::vector<EmbeddedResource>& list, std::string_view name,
                                           std::string_view type) {
  for (const EmbeddedResource& r : list) {
    if (equalNoCase(r.Name, name) && equalNoCase(r.Type, type))
      return std::vector<uint8_t>(r.Data.begin(), r.Data.end());
  }
  return std::nullopt;
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

std::optional<fs::path> FindLibraryFile(const std::string& name,
                                        const std::vector<fs::path>& folders) {
  const std::string file = withDefaultExtension(name);
  for (const fs::path& folder : folders) {
    if (folder.empty()) continue;
    std::error_code ec;
    if (auto hit = resolvePathNoCase(folder, file); hit && fs::is_regular_file(*hit, ec) && !ec)
      return fs::absolute(*hit, ec);
  }
  return std::nullopt;
}

ModuleHandle LoadLibrary(const std::string& name) {
  if (name.empty()) return nullptr;
  std::error_code ec;
  std::optional<fs::path> path;
  bool bare = name.find('/') == std::string::npos;
  if (!bare) {
    const fs::path p(name);
    if (p.is_absolute())
      path = FindLibraryFile(p.relative_path().string(), {p.root_path()});
    else
      path = FindLibraryFile(name, {fs::current_path(ec)});
  } else {
    std::vector<fs::path> folders{ProgramFolder(), fs::current_path(ec)};
    if (const char* lp = std::getenv("LD_LIBRARY_PATH")) {
      std::string s(lp);
      for (size_t at = 0; at <= s.size();) {
        const size_t colon = std::min(s.find(':', at), s.size());
        if (colon > at) folders.emplace_back(s.substr(at, colon - at));
        at = colon + 1;
      }
    }
    path = FindLibraryFile(name, folders);
  }

  if (path) {
    // Checked first: a damaged file would crash the loader itself. It is loaded only when
    // code is asked of it; its resources are read from the checked bytes.
    auto rec = std::make_unique<ModuleRec>();
    rec->path = path->string();
    if (std::string why = readChecked(rec->path, rec->bytes, rec->stamp); !why.empty()) {
      std::fprintf(stderr, "LoadLibrary: cannot load \"%s\": %s\n", name.c_str(), why.c_str());
      return nullptr;
    }
    rec->resources = ReadEmbeddedResources(rec->bytes);
    if (ExportsCode(rec->bytes)) {
      // A code plug-in is loaded at once, as the game expects of LoadLibrary.
      openForCode(*rec);
      if (!rec->dl) return nullptr;
    }
    return rec.release();
  }
  void* dl = nullptr;
  std::string where;
  if (bare) {
    // Last, the dynamic linker's own search of the system's library folders.
    where = withDefaultExtension(name);
    dl = dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl) {
      // Report where the linker found it, for ModuleFileName.
      Dl_info info{};
      if (void* sym = dlsym(dl, TAMRISK_RESOURCE_EXPORT); sym && dladdr(sym, &info) && info.dli_fname)
        where = info.dli_fname;
    }
  }
  if (!dl) {
    const char* why = bare ? dlerror() : nullptr;
    std::fprintf(stderr, "LoadLibrary: cannot load \"%s\": %s\n", name.c_str(),
                 why ? why : "no such file");
    return nullptr;
  }
  auto rec = std::make_unique<ModuleRec>();
  rec->dl = dl;
  rec->path = where;
  rec->openTried = true;
  struct stat st {};
  if (readChecked(where, rec->bytes, st).empty()) rec->resources = ReadEmbeddedResources(rec->bytes);
  return rec.release();
}

bool FreeLibrary(ModuleHandle module) {
  if (!module || module->program) return module != nullptr;
  const int rc = module->dl ? dlclose(module->dl) : 0;
  delete module;
  return rc == 0;
}

void* GetProcAddress(ModuleHandle module, const char* name) {
  if (!module || !name) return nullptr;
  openForCode(*module);
  if (!module->dl) return nullptr;
  dlerror();
  return dlsym(module->dl, name);
}

std::string ModuleFileName(ModuleHandle module) {
  return module && !module->program ? module->path : std::string();
}

ModuleHandle ProgramModule() {
  static ModuleRec* self = [] {
    auto* m = new ModuleRec;
    m->dl = dlopen(nullptr, RTLD_NOW);
    m->program = true;
    m->openTried = true;
    return m;
  }();
  return self;
}

void RegisterProgramResources(const TamriskResourceTable* table) {
  if (!table || table->magic != TAMRISK_RESOURCE_MAGIC) return;
  std::lock_guard lock(programMutex());
  programTables().push_back(table);
}

std::optional<std::vector<uint8_t>> LoadResource(ModuleHandle module, std::string_view name,
                                                 std::string_view type) {
  if (!module) return std::nullopt;
  if (module->program) {
    std::lock_guard lock(programMutex());
    for (const TamriskResourceTable* t : programTables())
      if (auto r = findIn(t, name, type)) return r;
    return std::nullopt;
  }
  return module->resources ? findIn(*module->resources, name, type) : std::nullopt;
}

}  // namespace plat
