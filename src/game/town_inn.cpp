// The inn: a night's rest for money (full life, every condition but the curse cured, the player
// file saved, then the continue menu).
#include "game/town_inn.h"

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "game/view_hud.h"

void InnDialog() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  ClearFacilityLine(1);
  if (g.FacilityState == 0) {
    if (g.SubCursor == 0) {  // "泊まる"
      uint8_t price = static_cast<uint8_t>(2 * p.Level + 10);
      if (LuckAbove(100)) price = static_cast<uint8_t>(price - 10);
      SetFacilityLine(0, FormatText("一泊%dオンスやけど、よか？", price));
      g.FacilityState = 1;
      g.OfferPrice = price;
      SetYesNoMenu();
    } else {  // "出る"
      g.GameMode = gmPlay;
    }
    return;
  }
  if (g.FacilityState != 1) return;
  if (g.SubCursor != 0) {  // "いいえ": the inn's menu with its own lines, not the price
    EnterFacility(fkInn, false);
    return;
  }
  EnterFacility(fkInn, true);
  if (g.OfferPrice > p.Money) {
    SetFacilityLine(0, "お金が足りなかよ");
    return;
  }
  p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
  StartGaugeAnim(0, 1);
  if (p.Condition != 2) p.Condition = 0;
  EnterFacility(fkInn, true);
  SavePlayerFile("Player");
  g.GameMode = gmContinue;
  g.SubCursor = 0;
}
