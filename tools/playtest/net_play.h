#pragma once
// Network play for headless runs: the steps the network menus take (the provider "TCP/IP",
// host or join, the name) done before the key script, with the address and port from the
// setting (TAMRISK_NET_ADDRESS), and the session's state lines.
#include <cstdint>
#include <string>
#include <vector>

#include "held_script.h"

// Hosts a session named Name, or joins the one at the configured address as Name (the
// join retries for a few seconds while no session answers); the keys NameKeys are typed
// on the name screen after Name, as a player types them. False with *error on failure.
bool StartNetworkPlay(bool host, const std::string& name, const std::vector<uint8_t>& NameKeys,
                      std::string* error);
// StandAlone, PlayerCount, MyPlayerNo, EnemyController, RecordsTaken, RecordsDropped, and
// one line PlayerK=RoomX,RoomY,X,Y for each other player K.
std::string NetStateText();
// The holds of the key script, on the running game.
bool NetHoldSatisfied(const ScriptHold& hold, int64_t heldMs);
