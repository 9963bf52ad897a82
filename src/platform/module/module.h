#pragma once
// Loading libraries at run time, the way the game expects of Windows: plug-ins and the
// resource library are ELF shared objects under their system file names, found by name
// without regard to case; their exports are looked up by name; their embedded resources
// (bitmaps, texts) are found by name and type without regard to case and copied out.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/module/resource_table.h"

namespace plat {

struct ModuleRec;
using ModuleHandle = ModuleRec*;  // nullptr: no module

// Loads a library. A name with a folder part is taken relative to the current folder; a bare
// name ("Glimmet") is searched in the program's folder, then the current folder, then the
// system's library path, with ".dll" added when it has no extension ("Glimmet." means no
// extension at all). Every component is matched without regard to case. A library that
// cannot be found or loaded is reported on stderr and gives nullptr.
ModuleHandle LoadLibrary(const std::string& name);
// Closes the library; the handle is gone afterwards. False for nullptr.
bool FreeLibrary(ModuleHandle module);
// The export of that name, looked up afresh at every call; nullptr when absent.
void* GetProcAddress(ModuleHandle module, const char* name);
template <typename Fn>
Fn GetProc(ModuleHandle module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}
// Absolute path the module was loaded from (empty for nullptr and the program).
std::string ModuleFileName(ModuleHandle module);

// The program's own module: the resources the executable carries (see
// RegisterProgramResources). Never freed.
ModuleHandle ProgramModule();
// Called by the generated resource source of an executable, before main.
void RegisterProgramResources(const TamriskResourceTable* table);

// A copy of the resource's bytes, names and types compared without regard to case; nullopt
// when the module has no such resource (or no resource table, or is nullptr).
std::optional<std::vector<uint8_t>> LoadResource(ModuleHandle module, std::string_view name,
                                                 std::string_view type);

// The search behind LoadLibrary, exposed for tests: the absolute path a name resolves to in
// the given folders (in order), or nullopt.
std::optional<std::filesystem::path> FindLibraryFile(
    const std::string& name, const std::vector<std::filesystem::path>& folders);
// Folder of the running program (/proc/self/exe).
std::filesystem::path ProgramFolder();

}  // namespace plat
