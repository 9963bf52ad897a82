// The training hall: one of six skills for money, and the report of the skill level.
#include "game/town_training_hall.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"

namespace {
const char* const kSkillNames[6] = {"罠の知識", "魔物の知識", "鍛冶", "祈祷", "剣術", "魔法の知識"};
}  // namespace

void TrainingHallDialog() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  ClearFacilityLine(1);
  if (g.FacilityState == 0) {
    switch (g.SubCursor) {
      case 0: {  // "スキルを得る"
        // A successful roll takes 5 off the price. The quote is kept in OfferPrice so that the
        // next step charges what was shown.
        const uint8_t price = LuckAbove(20) ? 15 : 20;
        SetFacilityLine(0, "修行は次の中から選びなさい。");
        SetFacilityLine(1, FormatText(" 修行にはどれも %d オンスかかるぞ", price));
        g.FacilityState = 1;
        g.OfferPrice = price;
        for (int k = 0; k < 6; ++k) SetMenuItem(k, kSkillNames[k]);
        SetMenuItem(6, "やめる");
        // The highest cursor position, not the count: 0..5 are the skills and 6 is the way out.
        g.MenuHigh = 6;
        break;
      }
      case 1:  // "スキルレベル"
        // SkillKind is the list index plus one, which leaves 0 to mean no skill.
        if (p.SkillKind > 0) {
          SetFacilityLine(0, FormatText("そなたのスキルレベルは%d である。", p.SkillLevel));
          // The bounds belong to the upper band: level 19 gets the first remark, 20 the second and
          // 80 the last.
          SetFacilityLine(1, p.SkillLevel < 20   ? "まだまだ鍛えねばならんぞ"
                             : p.SkillLevel < 50 ? "そろそろ本格的になってきたのお"
                             : p.SkillLevel < 80 ? "油断は大敵じゃ"
                                                 : "そろそろ力がついてきたのお");
        } else {
          SetFacilityLine(0, "そなたに技はないぞ！");
        }
        EnterFacility(fkTrainingHall, true);
        break;
      case 2:  // "出る"
        g.GameMode = gmPlay;
        break;
      default:
        break;
    }
    return;
  }
  if (g.FacilityState != 1) return;
  // The choice is copied before the cursor is reset, since it is still needed for the skill's name
  // and number.
  const int k = g.SubCursor;
  g.SubCursor = 0;
  if (k >= 0 && k <= 5) {
    // The facility is entered again before the money test, so a refusal also ends at its menu.
    // OfferPrice is read after this call and must survive it.
    EnterFacility(fkTrainingHall, true);
    if (g.OfferPrice > p.Money) {
      SetFacilityLine(0, "お金が足りぬぞ！");
      return;
    }
    p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
    PlaySound(sndMeter, 1);
    SetFacilityLine(0, "それでは修行に精進せいよ...");
    SetFacilityLine(1, std::string("そなたの技は") + kSkillNames[k] + "である");
    // Training replaces the former skill and starts again from level 0, even when the same skill
    // is chosen.
    p.SkillLevel = 0;
    p.SkillKind = static_cast<uint8_t>(k + 1);
    EnterFacility(fkTrainingHall, true);
  } else {  // "やめる"
    EnterFacility(fkTrainingHall, false);
  }
}
