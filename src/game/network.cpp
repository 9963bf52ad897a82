#include "game/network.h"

// The network players in play; the rest of the network game is in net_receive.cpp,
// net_handlers.cpp, net_setup.cpp and send_item.cpp.

// Neutral answer 0: no network player is ever near in play alone.
int32_t NearRemotePlayer() { return 0; }
