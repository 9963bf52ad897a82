#pragma once
// The item shop: items from the stock "Shopdat1" into the inventory, and the player's items
// bought into the stock.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void ItemShopDialog();
