// The magic mixer: the compounding circle for a fee, hints, herbs, and medicines changed by
// toggling a bit of their MaskA.
#include "game/town_magic_mixer.h"

#include "game/game_state.h"
#include "game/magic_compounding.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "media/geometry.h"

namespace {

// The index of a way is also its cost in herbs and the number of the MaskA bit it flips, so
// reordering this list changes the rules and not just the menu.
const char* const kMixingWays[4] = {"水で煎じる", "火で煎じる", "湯で煮る", "魔法と混ぜる"};
const char* const kHints[4] = {
    "回復の魔術に黄金の石は1つしか使いません",
    "今流行の6連炎は2,3,4,5で調合できますよ。",
    "魔法は幾度も試さないと自分の好みは生まれません",
    "防御の魔術は調合が難しいです。",
};

void BackToMenu() { EnterFacility(fkMagicMixer, true); }

// Each paid service stores its quote in OfferPrice and sets FacilityState, which selects the case
// of MagicMixerDialog that handles the next confirm. The hints leave the state at 0, so the menu
// stays usable.
void MainMenu() {
  TGameState& g = Game();
  switch (g.SubCursor) {
    case 0: {  // "魔術調合する"
      // Random(15) gives 0..14, so the fee is 10..24, or 5..19 after a luck roll.
      uint8_t price = static_cast<uint8_t>(Random(15) + 10);
      if (LuckBeatsHundred()) price = static_cast<uint8_t>(price - 5);
      SetFacilityLine(0, FormatText("料金が%dオンスかかりますがいいですか？", price));
      g.OfferPrice = price;
      SetYesNoMenu();
      g.FacilityState = 1;
      break;
    }
    case 1:  // "魔法の話を聞く"
      SetFacilityLine(0, kHints[Random(4)]);
      break;
    case 2: {  // "薬草を購入する"
      const uint8_t price = LuckBeatsHundred() ? 3 : 8;
      SetFacilityLine(0, FormatText("薬草は30枚一束で%dオンスで販売しています", price));
      SetYesNoMenu();
      g.FacilityState = 2;
      // This entry was chosen with the cursor at 2, while state 2 reads 0 as yes.
      g.SubCursor = 0;
      g.OfferPrice = price;
      break;
    }
    case 3: {  // "薬の調合を依頼"
      const uint8_t price = LuckBeatsHundred() ? 5 : 10;
      SetFacilityLine(0, FormatText("薬草の調合には %dオンスかかります。", price));
      SetFacilityLine(1, "どのような調合をなさいますか？");
      for (int k = 0; k < 4; ++k) SetMenuItem(k, kMixingWays[k]);
      g.MenuHigh = 3;
      g.SubCursor = 0;
      g.OfferPrice = price;
      g.FacilityState = 3;
      break;
    }
    case 4:  // "出る"
      g.GameMode = gmPlay;
      break;
    default:
      break;
  }
}

}  // namespace

void MagicMixerDialog() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  ClearFacilityLine(1);
  switch (g.FacilityState) {
    case 0:
      MainMenu();
      break;
    case 1:  // the compounding fee
      if (g.SubCursor == 0) {
        // The test is strict: a fee of 10 needs at least 11, so paying never empties the purse.
        if (p.Money > g.OfferPrice) {
          p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
          ToggleCompoundMenu();
        } else {
          SetFacilityLine(0, "お金がたりません!");
          BackToMenu();
        }
      } else {
        SetFacilityLine(0, "そうですか、またおいでください");
        BackToMenu();
      }
      break;
    case 2:  // herbs
      if (g.SubCursor == 0) {
        if (p.Money > g.OfferPrice) {
          p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
          SetFacilityLine(0, "お買い上げありがとうございます");
          // The count stops at 255 instead of wrapping: 225 herbs become exactly 255, and from 226
          // up the bundle is cut short.
          p.Herbs = p.Herbs >= 226 ? 255 : static_cast<uint8_t>(p.Herbs + 30);
        } else {
          SetFacilityLine(0, "お金がたりません!");
        }
      } else {
        SetFacilityLine(0, "はい、またおいでください．．．");
      }
      BackToMenu();
      break;
    case 3:  // the way of mixing: the fee is paid before the medicine is picked
      if (p.Money > g.OfferPrice) {
        p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
        SetFacilityLine(0, "どの薬に調合しますか？");
        // SubCursor keeps the chosen way for state 4, while MenuCursor is reset because it now
        // picks the medicine in the grid.
        g.FacilityState = 4;
        g.GameMode = gmFacilitySlot;
        g.MenuCursor = 0;
      } else {
        SetFacilityLine(0, "お金がたりません!");
        BackToMenu();
      }
      break;
    case 4: {  // the medicine picked in the grid, the way under the menu cursor
      const int k = g.SubCursor;
      const int i = g.MenuCursor;
      TItemRec* item = (i >= 0 && i < kInventorySize) ? &p.Items[i] : nullptr;
      // Way k uses k herbs but needs more than k, so way 0 uses none and still requires one. On
      // failure the herbs are kept, though the fee was already paid in state 3.
      if (k >= 0 && k <= 3 && item && p.Herbs > k && item->Id >= 6 && item->Id <= 9) {
        p.Herbs = static_cast<uint8_t>(p.Herbs - k);
        // XOR makes a second identical mixing undo the first: way 2 flips the bit worth 4, so
        // MaskA 5 becomes 1 and then 5 again.
        item->MaskA = static_cast<uint8_t>(item->MaskA ^ IntPower(2, k));
        SetFacilityLine(0, "調合が成功しました。");
      } else {
        SetFacilityLine(0, "調合に失敗しました。");
      }
      BackToMenu();
      g.GameMode = gmFacility;
      break;
    }
    default:
      break;
  }
}
