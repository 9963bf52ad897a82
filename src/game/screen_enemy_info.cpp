// The enemy information screen (mode 1): a blinking cursor on one of the room's enemies,
// moved over the live ones, and its attribute, strength and special ability in the message
// window, told more fully the higher the skill level.
#include <string>

#include "game/enemy_scripts.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/screen_enemy_info.h"
#include "game/text_message_window.h"
#include "media/ddraw.h"
#include "platform/text/cp932.h"

namespace {

constexpr plat::Rect kEnemyCursorRect{32, 32, 80, 64};  // 48 x 32 on the status sheet

// Attribute by Trait div 10 and special ability by Special div 20; values past the tables
// (message actors, treasure carriers) read as unknown.
const std::string& AttributeText(uint8_t trait) {
  static const std::string texts[] = {plat::Utf8ToCp932("無し"), plat::Utf8ToCp932("炎"),
                                      plat::Utf8ToCp932("氷"), plat::Utf8ToCp932("不明")};
  const int i = trait / 10;
  return texts[i < 3 ? i : 3];
}

const std::string& SpecialText(uint8_t special) {
  static const std::string texts[] = {plat::Utf8ToCp932("特に無し"), plat::Utf8ToCp932("毒"),
                                      plat::Utf8ToCp932("呪術"), plat::Utf8ToCp932("催眠"),
                                      plat::Utf8ToCp932("不明")};
  const int i = special / 20;
  return texts[i < 4 ? i : 4];
}

uint8_t SelectedSlot() {
  const int32_t c = Game().MenuCursor;
  return static_cast<uint8_t>(actEnemy + (c >= 0 && c <= 6 ? c : 0));
}

}  // namespace

std::string EnemyInfoText(uint8_t Slot, uint32_t Roll) {
  const TEnemyStats* s = EnemyStatsOf(Slot);
  if (!s) return " *";
  std::string text = plat::Utf8ToCp932(" 敵情報#  #属性：") + AttributeText(s->Trait) + "#";
  if (Roll > 10) {
    text += plat::Utf8ToCp932("体力 ") + std::to_string(s->Vitality) + plat::Utf8ToCp932(" 腕力 ") +
            std::to_string(s->Power) + " #";
  }
  if (Roll > 20) text += plat::Utf8ToCp932("特殊能力：") + SpecialText(s->Special) + "#";
  return text + "*";
}

void DrawEnemyCursor(plat::Surface& Dest, const plat::Surface& Src) {
  TGameState& g = Game();
  if (g.EnemyCursorBlink > 5) {
    const TActorRec& a = g.ActorTable[SelectedSlot()];
    BltFastSurface(Dest, a.X, a.Y, Src, kEnemyCursorRect, DDBLTFAST_SRCCOLORKEY);
  }
  ++g.EnemyCursorBlink;
  if (g.EnemyCursorBlink > 10) g.EnemyCursorBlink = 0;
}

void EnemyInfoInput(uint8_t Key) {
  TGameState& g = Game();
  if (Key <= kInputDown) {
    PlaySound(sndMeter, 1);
    for (int step = 1; step <= 6; ++step) {
      g.MenuCursor = g.MenuCursor >= 6 || g.MenuCursor < 0 ? 0 : g.MenuCursor + 1;
      if (step <= 5 && g.ActorTable[SelectedSlot()].State == 1) break;
    }
  } else if (Key == kInputConfirm) {
    PlaySound(sndSoundB, 1);
    const uint32_t roll = Random(g.PlayerData.SkillLevel);
    const std::string text = EnemyInfoText(SelectedSlot(), roll);
    if (Form2) ClearMessageSurface(*Form2);
    ShowMessageWindow(text);
  } else if (Key == kInputCancel) {
    g.GameMode = gmPlay;
  }
}
