#include "game/network.h"

// The network players in play; the rest of the network game is in net_receive.cpp,
// net_handlers.cpp, net_setup.cpp and send_item.cpp.

// Network players never push the own player away: the push is always 0.
int32_t NearRemotePlayer() { return 0; }
