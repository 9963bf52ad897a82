#pragma once
// The player's inventory and counters: the one place that fills, empties and searches the item
// entries and changes money, stones and herbs. Every feature that gives, takes or tests items
// goes through these instead of touching PlayerData.Items itself.
#include <cstdint>

#include "game/game_state.h"

// Counters of AddCounter and of the item screen's counter cells.
enum : uint8_t { ctMoney = 0, ctJewelA = 1, ctJewelB = 2, ctHerbs = 3 };
constexpr int kCounterCells = 4;  // the item screen's counter cells, ahead of the items

// FindItem's modes.
enum : uint16_t { fiWeapon = 0, fiItem = 1 };

// "No entry" / "no slot" in the answers below.
constexpr uint8_t kNoItemSlot = 99;

// The number of usable entries: Capacity div 5 + 1, at most the 20 the record holds.
int UsableItems();
// Item Id into the first empty usable entry (only its Id byte is written): its index, or 99
// when none is empty (nothing changes then).
uint8_t AddItem(uint8_t Id);
// The same with the whole record; false when none is empty.
bool AddItemEntry(const TItemRec& Rec);
// Entry Slot goes and the usable entries after it move down one place; the last usable entry
// is emptied. A slot at or above the usable count changes nothing (the entry is not in use).
bool RemoveItem(uint8_t Slot);
// Mode fiWeapon: Slot := 0, true when weapon kind Id is owned (false for Id above 7).
// Mode fiItem: Slot := the first usable entry holding item Id, or 99; true when found.
bool FindItem(uint8_t& Slot, uint16_t Mode, uint16_t Id);
// Counter Kind (ctMoney..ctHerbs) := counter + Delta modulo 256, no clamp; the new value.
// Delta 0 reads the counter. Callers check an amount before taking it. Another Kind reads 0.
uint8_t AddCounter(uint8_t Kind, int32_t Delta);
// Money + Amount (0..255). At 255 or more a money bag (item 31) takes the 255; with no room for
// the bag the purse stays full at 255.
void AddMoney(int32_t Amount);
// The first of the ten room-object slots (127 + i) that is free: i, or 255 when all are taken.
uint8_t FreeDropSlot();
