#pragma once
// What the receiving machine does with another player's game records. [n] is byte n of a
// record (layouts in net_messages.h). Every record has passed NetRecordAcceptable before a
// handler sees it, so the handlers index their tables without further checks.
#include <cstdint>

#include "game/net_messages.h"

// Whether a received game record may be used: its length fits its kind, From (the sender's
// number as the relay stamped it) is another player of the session and the one the record
// names, and every slot, item, room, frame and count lies in the range it indexes.
bool NetRecordAcceptable(const uint8_t* Msg, uint32_t Size, uint8_t From);
// Hands an accepted record to its handler by its kind.
void DispatchGameMessage(const uint8_t* Msg, uint8_t From);

void OnPositionMessage(uint8_t Sender, const uint8_t* Msg);
void OnEnterScreenMessage(uint8_t Sender, const uint8_t* Msg);
void OnEnemySyncMessage(const uint8_t* Msg);
void OnAttackMessage(const uint8_t* Msg);
void OnProjectilesMessage(const uint8_t* Msg);
void OnGiftMessage(const uint8_t* Msg);
void OnActorStateMessage(const uint8_t* Msg);
void OnPlayerHitMessage(const uint8_t* Msg);
void OnDropMessage(const uint8_t* Msg, uint8_t From);
void OnActorCopyMessage(const uint8_t* Msg);
void OnStageStateMessage(const uint8_t* Msg);
void OnTeamMessage(const uint8_t* Msg);
void OnMatchResultMessage(const uint8_t* Msg);
// On the host, after every score report.
void DecideMatchWinner();

// The last known place of a player (false when there is none); the own record is written
// once, when the network game starts.
bool ReadPlayerPos(uint8_t Player, TPlayerPosRec& Rec);
void WritePlayerPos(uint8_t Player, const TPlayerPosRec& Rec);
