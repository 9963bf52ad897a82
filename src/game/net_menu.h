#pragma once
// The network provider screen (mode 18): the providers the platform lists and, as the fifth
// entry, play alone. The host/join and name screens (modes 19..21) share its drawing.
#include <cstdint>
#include <string>

#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "media/dplay.h"
#include "platform/video/surface.h"

// The pictures (ProviderItems, HostJoinItems and the rest) are in game/view_sprite_tables.h.

// The typed name, the session found last and the provider count are kept in the game
// state (TypedName, SessionName, ProviderCount).

void EnumProviders(WindowHandle Owner);
// Lists the transport's providers through ProviderEnumCallback.
void EnumerateProviders();
// Called once per provider the platform lists; the name is not shown.
bool ProviderEnumCallback(const uint8_t Guid[16], const char* Name, uint32_t MajorVersion,
                          uint32_t MinorVersion, void* Context);
// The sessions found: each is kept and switches to the join name screen; nullptr (the
// closing time-out call) stops.
bool SessionEnumCallback(const TSessionDesc* Desc, uint32_t* TimeOut, uint32_t Flags, void* Context);
// The players of the session to join, in join order; the first one's folder is made.
bool PlayerEnumCallback(uint32_t Id, uint32_t PlayerType, const std::string& Name, uint32_t Flags,
                        void* Context);
// Key 0 up, 1 left, 2 right, 3 down, 10 confirm.
void NetMenuInput(uint8_t Key);
void NetMenuSelect(uint8_t Choice);
void DrawNetMenu(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);
