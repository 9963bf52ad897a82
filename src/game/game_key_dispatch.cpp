// The form's key events and the joystick poll. Each key-down is one input (the keyboard's
// repeat gives repeats); a held joystick gives one input every frame.
#include "game/game_key_dispatch.h"

#include <array>
#include <string>

#include "game/fight_weapon_choice.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_use.h"
#include "game/magic_casting.h"
#include "game/magic_compounding.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_send_item.h"
#include "game/net_setup.h"
#include "game/player_death.h"
#include "game/player_move.h"
#include "game/screen_ending.h"
#include "game/screen_enemy_info.h"
#include "game/screen_items.h"
#include "game/screen_menus.h"
#include "game/screen_status.h"
#include "game/screen_title.h"
#include "game/stage_load.h"
#include "game/text_chat.h"
#include "game/text_chat_input.h"
#include "game/text_font_list.h"
#include "game/town_church.h"
#include "game/town_facilities.h"
#include "game/town_house_building.h"
#include "game/town_house_dealer.h"
#include "game/town_house_rest.h"
#include "game/town_inn.h"
#include "game/town_item_shop.h"
#include "game/town_magic_mixer.h"
#include "game/town_training_hall.h"
#include "game/town_weapon_smith.h"
#include "media/joystick.h"
#include "platform/input/keys.h"

using namespace plat;

namespace {

// What a key means, whatever the mode; TableAction turns these into calls. kaNone has to stay 0,
// because the table is zero-filled and unassigned keys rely on that.
enum : uint8_t {
  kaNone = 0, kaLeft = 1, kaRight = 2, kaUp = 3, kaDown = 4, kaBackToPlay = 5, kaConfirm = 6,
  kaCancel = 7, kaNextWeapon = 8, kaSendItem = 9, kaStatus = 10, kaItems = 11, kaOptions = 12,
  kaDropItem = 13, kaQuick1 = 14, kaQuick2 = 15, kaQuick3 = 16, kaChat = 17,
};

// Letters and digits stand for their own virtual-key codes, so the case typed makes no difference.
// The number pad has separate codes: '2' in the top row uses a quick item, while VK_NUMPAD2 goes
// down.
constexpr std::array<uint8_t, kKeyTableSize> MakeKeyTable() {
  std::array<uint8_t, kKeyTableSize> t{};
  auto set = [&t](uint16_t key, uint8_t code) { t[key - kKeyTableFirst] = code; };
  set(VK_SHIFT, kaConfirm);
  set(VK_ESCAPE, kaBackToPlay);
  set(VK_SPACE, kaBackToPlay);
  set(VK_LEFT, kaLeft);
  set(VK_UP, kaUp);
  set(VK_RIGHT, kaRight);
  set(VK_DOWN, kaDown);
  set('1', kaQuick1);
  set('2', kaQuick2);
  set('3', kaQuick3);
  set('D', kaDropItem);
  set('E', kaNextWeapon);
  set('I', kaItems);
  set('O', kaOptions);
  set('P', kaStatus);
  set('S', kaSendItem);
  set('T', kaChat);
  set('Z', kaCancel);
  set(VK_NUMPAD2, kaDown);
  set(VK_NUMPAD4, kaLeft);
  set(VK_NUMPAD6, kaRight);
  set(VK_NUMPAD8, kaUp);
  return t;
}
// Being constexpr, the table is built by the compiler, and a key assigned outside its range stops
// the build instead of writing past the array.
constexpr std::array<uint8_t, kKeyTableSize> kKeyTable = MakeKeyTable();

// The menu screens of modes 4..8 and the menu bar open only from the play modes.
void OpenMenu(uint8_t mode) {
  if (Game().GameMode >= gmTitle) return;
  SetMenuMode(mode);
}

void TableAction(uint8_t code) {
  TGameState& g = Game();
  switch (code) {
    case kaLeft: DirectionInput(kInputLeft); break;
    case kaUp: DirectionInput(kInputUp); break;
    case kaRight: DirectionInput(kInputRight); break;
    case kaDown: DirectionInput(kInputDown); break;
    case kaBackToPlay:
      // Leaves a screen for play, but not while the player is down, not from gmDeath upwards, and
      // not from the level-up screen, which has to be ended by its own input.
      if (g.PlayerDown == 0 && g.GameMode < gmDeath && g.GameMode != gmLevelUp) g.GameMode = gmPlay;
      break;
    case kaConfirm: ConfirmInput(); break;
    case kaCancel: CancelInput(); break;
    case kaNextWeapon: NextWeapon(); break;
    case kaSendItem: OpenMenu(gmSendItem); break;
    case kaStatus: OpenMenu(gmStatus); break;
    case kaItems: OpenMenu(gmItems); break;
    case kaOptions: OpenMenu(gmOptions); break;
    case kaDropItem:
      // Dropping needs the item screen; in other modes the key does nothing.
      if (g.GameMode == gmItems) { DropItemKey(); }
      break;
    // The quick keys take slots 0 to 2 directly, without the menu cursor. The second argument 1
    // sets them apart from a confirm on the item screen, which passes 0.
    case kaQuick1: UseItem(0, 1); break;
    case kaQuick2: UseItem(1, 1); break;
    case kaQuick3: UseItem(2, 1); break;
    case kaChat:
      // Cleared before the mode is changed, so chat opens with an empty line. The T that opens it
      // is not typed into it, since KeyDispatch made its chat test before coming here.
      ClearChatInput();
      if (g.GameMode == gmPlay) g.GameMode = gmChat;
      else if (g.GameMode == gmNetSetup) g.GameMode = gmNetSetupChat;
      break;
    default: break;
  }
}

}  // namespace

const std::array<uint8_t, kKeyTableSize> KeyTable = kKeyTable;

// Both ends are checked before the subtraction, so a code outside the table gives kaNone and not a
// read past the array. 'Z', for example, gives kaCancel (7).
uint8_t KeyAction(uint16_t key) {
  if (key < kKeyTableFirst || key >= kKeyTableFirst + kKeyTableSize) return kaNone;
  return KeyTable[key - kKeyTableFirst];
}

// Function keys are handled first and in every mode, then the text modes take the key, then the
// table. A function key is not finished after its case: it also goes to the text handlers, or to
// the table, where it has no action.
void KeyDispatch(uint16_t key) {
  TGameState& g = Game();
  switch (key) {
    case VK_F1:
      if (g.GameMode < gmTitle) OpenMenu(gmMenuBar);
      break;
    case VK_F2: StepSpeed(); break;
    case VK_F3: ResetFont(); break;
    case VK_F4:
      // The start is the host's: from anyone else it would restart the others' match.
      if (g.GameMode == gmPlay && g.MyPlayerNo == 0) {
        PlaySound(sndSoundB, 1);
        SendTeam(0);
        g.JoinMarker = 0;
      }
      break;
    case VK_F5: ClearChat(); break;
    default: break;
  }
  if (g.GameMode == gmChat || g.GameMode == gmNetSetupChat) {
    OnChatKey(std::string(1, static_cast<char>(key & 0xFF)), key);
    return;
  }
  // The keyboard belongs to the name entry in these two modes. The joystick bypasses this
  // function, which is why ConfirmInput and CancelInput still have cases for them.
  if (g.GameMode == gmJoinName || g.GameMode == gmHostName) {
    NameEntryKey(key);
    return;
  }
  TableAction(KeyAction(key));
}

void DirectionInput(uint8_t dir) {
  TGameState& g = Game();
  switch (g.GameMode) {
    case gmPlay: PlayerWalk(dir); break;
    case gmEnemyInfo: EnemyInfoInput(dir); break;
    case gmCompound: CompoundMenuKey(dir); break;
    case gmSendItem: SendItemInput(dir); break;
    case gmMenuBar: MenuBarInput(dir); break;
    case gmItems: ItemMenuInput(dir); break;
    case gmOptions: OptionMenuInput(dir); break;
    case gmLevelUp: StatPointInput(dir); break;
    case gmContinue: ContinueMenuInput(dir); break;
    case gmFacility: case gmFacilitySlot: FacilityMenuKey(dir); break;
    case gmStageSelect: StageSelectInput(dir); break;
    case gmTitle: TitleMenuInput(dir); break;
    case gmNetProvider: case gmHostJoin: case gmHostName: NetMenuInput(dir); break;
    case gmNetSetup: NetSetupInput(dir); break;
    default: break;
  }
  // The mode is read again after the handler has run, so a direction that changes the mode is
  // judged by the new one. The sound does not depend on whether the handler made use of the
  // direction.
  if (g.GameMode > gmEnemyInfo) PlaySound(sndMeter, 1);
}

void FacilityStep() {
  PlaySound(sndSoundB, 1);
  switch (Game().FacilityKind) {
    case fkChurch: ChurchDialog(); break;
    case fkMagicMixer: MagicMixerDialog(); break;
    case fkWeaponSmith: WeaponSmithDialog(); break;
    case fkItemShop: ItemShopDialog(); break;
    case fkInn: InnDialog(); break;
    case fkTrainingHall: TrainingHallDialog(); break;
    case fkHouseDealer: HouseDealerDialog(); break;
    default:
      // Kinds up to fkHouse5 that have no case above are houses to rest in; this relies on the
      // order of the constants. A higher kind gives the sound and nothing else.
      if (Game().FacilityKind <= fkHouse5) HouseRest();
      break;
  }
}

// Several screens take their own confirm constant, so use the one that belongs to the handler when
// adding a mode. Modes without a case, gmStatus among them, ignore the input.
void ConfirmInput() {
  TGameState& g = Game();
  switch (g.GameMode) {
    case gmPlay: PlayerAttack(); break;
    case gmEnemyInfo: EnemyInfoInput(kInputConfirm); break;
    case gmCompound: CompoundMenuKey(kInputCompoundConfirm); break;
    case gmSendItem: SendItem(); break;
    case gmMenuBar: MenuBarInput(kInputMenuBarSelect); break;
    case gmMessage: NextHelpPage(); break;
    case gmItems: UseItem(static_cast<uint8_t>(g.MenuCursor & 0xFF), 0); break;
    case gmOptions: ToggleOption(); break;
    case gmLevelUp: StatPointInput(kInputLevelUpConfirm); break;
    case gmContinue: ContinueMenuInput(kInputConfirm); break;
    case gmFacility: case gmFacilitySlot: FacilityStep(); break;
    case gmDeath: DeathAnimKey(); break;
    case gmStageSelect: StageSelectInput(kInputConfirm); break;
    case gmEnding: EndScreenConfirm(); break;
    case gmTitle: TitleMenuInput(kInputConfirm); break;
    case gmNetProvider: case gmHostJoin: case gmJoinName: case gmHostName:
      NetMenuInput(kInputConfirm);
      break;
    case gmNetSetup: NetSetupInput(kInputConfirm); break;
    default: break;
  }
}

void CancelInput() {
  TGameState& g = Game();
  switch (g.GameMode) {
    case gmPlay:
      // An active build cursor comes first: the key then builds the house and casts nothing.
      // Otherwise the chosen magic is cast, after MagicSlot is checked against kInventorySize,
      // before it indexes Items, and the slot is found not empty (Id above 0).
      if (g.ActorTable[actBuildCursor].State > 0) {
        BuildHouse();
      } else if (g.PlayerData.MagicSlot < kInventorySize && g.PlayerData.Items[g.PlayerData.MagicSlot].Id > 0) {
        CastSpell(g.PlayerData.MagicSlot);
      }
      break;
    case gmEnemyInfo: EnemyInfoInput(kInputCancel); break;
    case gmCompound: CompoundMenuKey(kInputCompoundCancel); break;
    // Cancel does not mean "back" on every screen: here it steps the player list, in the menu bar
    // it selects just as confirm does, and on the status screen it changes the weapon.
    case gmSendItem: PlayerListStep(); break;
    case gmMenuBar: MenuBarInput(kInputMenuBarSelect); break;
    case gmMessage: NextHelpPage(); break;
    case gmStatus: NextWeapon(); break;
    case gmItems: ItemMenuSelect(); break;
    case gmLevelUp: StatPointInput(kInputLevelUpCancel); break;
    case gmFacility: case gmFacilitySlot: FacilityMenuKey(kInputFacilityCancel); break;
    case gmTitle: TitleMenuInput(kInputCancel); break;
    // The cancel key confirms in the network menus.
    case gmNetProvider: case gmHostJoin: case gmJoinName: case gmHostName:
      NetMenuInput(kInputConfirm);
      break;
    case gmNetSetup: NetSetupInput(kInputCancel); break;
    default: break;
  }
}

void PollJoystick() {
  TGameState& g = Game();
  int32_t dir = 0, buttons = 0;
  // Without a joystick reading nothing is touched, so DX and DY stay as the keyboard left them.
  if (!ReadJoystick(dir, buttons)) return;
  // Cleared every frame before the direction is applied, so a stick back in the centre leaves the
  // player with no step.
  g.ActorTable[actPlayer].DX = 0;
  g.ActorTable[actPlayer].DY = 0;
  // The stick's 1 to 4 become direction codes 0 to 3, so 3 is passed as 2; any other value means
  // no direction. The buttons come afterwards and act in whatever mode the direction has led to.
  if (dir >= 1 && dir <= 4) DirectionInput(static_cast<uint8_t>(dir - 1));
  // The button value as a whole: two buttons at once do nothing.
  switch (buttons) {
    case 1: ConfirmInput(); break;
    case 2: CancelInput(); break;
    case 4: OpenMenu(gmMenuBar); break;
    case 8: CalibrateJoystick(); break;
    default: break;
  }
}

// Steps 0, 1, 2 and back to 0: the third press reaches 3 and wraps. PlayFrame does that many extra
// black fills, so 0 is full speed and 2 the slowest.
void StepSpeed() {
  TGameState& g = Game();
  g.SpeedStep = static_cast<uint8_t>(g.SpeedStep + 1);
  PlaySound(sndMeter, 1);
  if (g.SpeedStep >= 3) g.SpeedStep = 0;
}

void ResetFont() {
  // Choosing index 0 is not enough by itself, so entry 0 of the font list is reset along with it.
  Game().FontIndex = 0;
  ResetFontListEntry0();
  PlaySound(sndMeter, 1);
  AddChatLine("Mode Font is Reset...", 0, 0);
}
