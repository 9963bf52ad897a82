#include "game/network.h"

// Empty: the provider screen lists nothing until the network menus are wired to the
// transport's DirectPlayEnumerate, so CreateDirectPlay finds no provider and fails.
void EnumerateProviders() {}
// Empty: nothing is announced without a session.
void PublishPlayerPosition() {}
// Neutral answer 0, no key: the network game's end fills in reading the command line.
uint8_t ReadCommandLine() { return 0; }
// Empty: the network fills in the session dialogs.
void NetDialogStep() {}
// Empty: the network fills in the set-up screen.
void DrawNetSetup(plat::Surface&, const plat::Surface&, const plat::Surface&, TDDCanvas&) {}
// Empty: nothing is received until the network fills it in.
void PollNetwork() {}
// Empty: the network fills in the match result.
void DrawMatchResult(plat::Surface&, const plat::Surface&, TDDCanvas&) {}

// Neutral answer 0: no network player is ever near in play alone.
int32_t NearRemotePlayer() { return 0; }

// Empty: the network fills in the set-up screen's keys and the name entry.
void NetSetupInput(uint8_t) {}
void NameEntryKey(uint16_t) {}
