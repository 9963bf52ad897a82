// The church: a level for enough experience, donations (a chance of Guard + 1, and the mark
// that lets a confession lift a curse), confession.
#include "game/town_church.h"

#include "game/game_state.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "game/town_shop_stock.h"

namespace {
// Gauge value from which a prayer earns a level; exactly 73 is already enough.
constexpr uint8_t kExpForLevel = 73;
// Kept in OfferPrice, which other dialogs use for prices, so a later offer there overwrites the
// mark.
constexpr uint8_t kDonationMark = 255;
constexpr uint8_t kCurse = 2;
}  // namespace

void ChurchDialog() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (g.FacilityState == 0) {
    switch (g.SubCursor) {
      case 0:  // "祈りを捧げる"
        if (p.ExpGauge >= kExpForLevel) {
          // The modulo keeps the points within 1..10 whatever the draw: 23 gives 3 + 1 = 4.
          const uint8_t n = static_cast<uint8_t>(Random(p.Mind) % 10 + 1);
          g.LevelUpPoints = n;
          g.MenuCursor = n;
          g.SubCursor = 0;
          g.GameMode = gmLevelUp;
          ++p.Level;
        } else {
          SetFacilityLine(0, " 経験はまだまだ不足です");
          SetFacilityLine(1, "さらなる経験を重ねまたここへ来なさい");
        }
        break;
      case 1:  // "寄付する"
        SetFacilityLine(0, "寄付は1割を頂いています。いいですか？");
        ClearFacilityLine(1);
        g.FacilityState = 1;
        SetYesNoMenu();
        break;
      case 2:  // "懺悔する"
        ClearFacilityLine(1);
        g.FacilityState = 0;
        if (p.Condition == kCurse) {
          SetFacilityLine(0, "懺悔なさい、そして神に祈りなさい");
          // Without the donation mark the same line is shown, but the curse stays.
          if (g.OfferPrice == kDonationMark) p.Condition = 0;
        } else {
          SetFacilityLine(0, "呪われていませんよ．．．");
        }
        break;
      case 3:  // "出る"
        g.GameMode = gmPlay;
        break;
      default:
        break;
    }
    return;
  }
  if (g.FacilityState == 1) {
    if (g.SubCursor == 0) {
      SetFacilityLine(0, " 神の御加護がありますように");
      g.FacilityState = 0;
      p.Money = static_cast<uint8_t>(TenthsRoundedEven(p.Money, 9));
      // A higher Luck passes for more of the draws; with Luck 0 none can pass.
      if (Random(100) < p.Luck) ++p.Guard;
      g.OfferPrice = kDonationMark;
      // Keep is true here so that the blessing stays while the main menu replaces yes and no; the
      // refusal below passes false and gets the greeting back.
      EnterFacility(fkChurch, true);
    } else {
      g.FacilityState = 0;
      EnterFacility(fkChurch, false);
    }
  }
}
