#include "platform/module/module.h"

#include "platform/files/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

struct ModuleRec {
  void* dl = nullptr;
  std::string path;
  bool program = false;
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

const TamriskResourceTable* tableOf(void* dl) {
  if (!dl) return nullptr;
  auto fn = reinterpret_cast<TamriskResourcesFn>(dlsym(dl, TAMRISK_RESOURCE_EXPORT));
  if (!fn) return nullptr;
  const TamriskResourceTable* t = fn();
  return (t && t->magic == TAMRISK_RESOURCE_MAGIC) ? t : nullptr;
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

  void* dl = nullptr;
  std::string where;
  if (path) {
    where = path->string();
    dl = dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
  } else if (bare) {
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
    const char* why = path || bare ? dlerror() : nullptr;
    std::fprintf(stderr, "LoadLibrary: cannot load \"%s\": %s\n", name.c_str(),
                 why ? why : "no such file");
    return nullptr;
  }
  return new ModuleRec{dl, where, false};
}

bool FreeLibrary(ModuleHandle module) {
  if (!module || module->program) return module != nullptr;
  const int rc = dlclose(module->dl);
  delete module;
  return rc == 0;
}

void* GetProcAddress(ModuleHandle module, const char* name) {
  if (!module || !module->dl || !name) return nullptr;
  dlerror();
  return dlsym(module->dl, name);
}

std::string ModuleFileName(ModuleHandle module) {
  return module && !module->program ? module->path : std::string();
}

ModuleHandle ProgramModule() {
  static ModuleRec self{dlopen(nullptr, RTLD_NOW), std::string(), true};
  return &self;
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
  return findIn(tableOf(module->dl), name, type);
}

}  // namespace plat
