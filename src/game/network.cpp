#include "game/network.h"

// Empty: nothing is listed before the transport lists it.
void ResetNetEnumeration() {}
void EnumerateProviders() {}
// Empty: no transport keeps providers yet.
void AddProviderGuid(const uint8_t[16]) {}
// Empty: nothing is announced without a session.
void PublishPlayerPosition() {}
// Neutral answer 0, no key: the network game's end fills in reading the command line.
uint8_t ReadCommandLine() { return 0; }
// Neutral answer false: no transport, so no network system is made.
bool CreateDirectPlay(int) { return false; }
// Empty: no transport is opened until the network issue opens one.
void ReleaseDirectPlay() {}
// Empty: the network fills in the session dialogs.
void NetDialogStep() {}
// Empty: the network fills in the set-up screen.
void DrawNetSetup(plat::Surface&, const plat::Surface&, const plat::Surface&, TDDCanvas&) {}
// Empty: nothing is received until the network fills it in.
void PollNetwork() {}
// Empty: the network fills in the match result.
void DrawMatchResult(plat::Surface&, const plat::Surface&, TDDCanvas&) {}

// Empty, each of them: nothing is sent until the network fills in its messages.
void SendEnterScreen() {}
void SendPosition() {}
void SendAttack(uint8_t, uint8_t) {}
void SendStageState(uint8_t, uint8_t) {}
void SendMatchResult(uint8_t, uint8_t) {}
void SendTeam(uint8_t) {}
void SendDrop(const uint8_t[6], uint8_t, uint8_t) {}
void SendActorState(uint8_t, uint8_t, uint8_t) {}

// Neutral answer 0: no network player is ever near in play alone.
int32_t NearRemotePlayer() { return 0; }
// Empty: the network fills in the network players' attacks.
void RemoteShotHitsPlayer(uint8_t) {}

// Empty: the network fills in the set-up screen's keys and the name entry.
void NetSetupInput(uint8_t) {}
void NameEntryKey(uint16_t) {}
