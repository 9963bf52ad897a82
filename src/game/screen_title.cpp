// The title menu of mode 17. It is drawn only from pictures of the status and character
// sheets; page 0 offers a new game or the saved player, page 1 makes the new character.
#include "game/screen_title.h"

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_settings.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/net_setup.h"
#include "game/screen_menus.h"
#include "game/view_sprite_tables.h"
#include "game/view_sprites.h"
#include "platform/files/files.h"


// Each row adds up to 60 points, so the presets differ only in how these are shared out.
const TStatPreset StatPresets[4] = {
    {10, 10, 20, 20},
    {25, 5, 20, 10},
    {10, 5, 10, 35},
    {10, 25, 15, 10},
};

namespace {

// Bounds the index into StatPresets, so it must not exceed that table's length.
constexpr int kPresetCount = 4;

// The preset and character bytes share their places with the chat countdown and the
// send amount of the play; a value left there from elsewhere counts as the first entry.
uint8_t PresetChoice() { return Game().PresetPick() < kPresetCount ? Game().PresetPick() : 0; }
uint8_t CharacterChoice() { return Game().CharacterPick() < kCharacterCount ? Game().CharacterPick() : 0; }

// SubCursor serves as the page number here; any value but 1 counts as the first page.
bool OnNewGamePage() { return Game().SubCursor == 1; }

void Blit(plat::Surface& back, int x, int y, const plat::Surface& src, const plat::Rect& r) {
  BltFastSurface(back, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// The menu windows of these screens have no border.
void Frame(plat::Surface& back, const plat::Surface& status, int x1, int y1, int x2, int y2) {
  DrawWindowFrame(back, status, x1, y1, x2, y2, false);
}

}  // namespace

// Moves the cursor round the rows of the current page and carries out the chosen row. Page 0 has
// rows 0 and 1, page 1 has rows 0 to 2.
void TitleMenuInput(uint8_t Key) {
  TGameState& g = Game();
  const int32_t last = OnNewGamePage() ? 2 : 1;
  switch (Key) {
    case kInputUp:
      // Cancel on page 1 can leave the cursor at 2 on a page whose last row is 1; up then lands on
      // row 1 first.
      if (g.MenuCursor > last) g.MenuCursor = last;
      else if (g.MenuCursor > 0) --g.MenuCursor;
      else g.MenuCursor = last;
      break;
    case kInputDown:
      if (g.MenuCursor >= 0 && g.MenuCursor < last) ++g.MenuCursor;
      else g.MenuCursor = 0;
      break;
    case kInputLeft:
    case kInputRight:
      if (OnNewGamePage()) {
        // Both keys step forward.
        if (g.MenuCursor == 0) g.PresetPick() = g.PresetPick() >= kPresetCount - 1 ? 0 : g.PresetPick() + 1;
        else if (g.MenuCursor == 1)
          g.CharacterPick() = g.CharacterPick() >= kCharacterCount - 1 ? 0 : g.CharacterPick() + 1;
      }
      break;
    case kInputConfirm:
      if (!OnNewGamePage()) {
        if (g.MenuCursor == 0) {
          // MenuCursor is still 0, so the new page opens on the preset row.
          g.SubCursor = 1;
        } else if (g.MenuCursor == 1) {
          if (g.CanContinue() != 0) {
            g.SubCursor = 0;
            // The player must be loaded before StartGame, which takes the character's picture from
            // PlayerData.
            LoadPlayerFile("Player");
            StartGame();
          } else {
            PlaySound(sndSword, 1);
          }
        }
      } else if (g.MenuCursor == 2) {
        g.SubCursor = 0;
        NewPlayer();
        StartGame();
      }
      break;
    case kInputCancel:
      if (OnNewGamePage()) g.SubCursor = 0;
      break;
    default:
      break;
  }
  PlaySound(sndMeter, 1);
}

// Expects PlayerData to be filled already, by LoadPlayerFile or NewPlayer. It then goes to the
// network set-up, or straight into play when StandAlone is set.
void StartGame() {
  TGameState& g = Game();
  PlaySound(sndSoundB, 1);
  for (int i = 5; i <= 13; ++i) g.GameFlags[i] = 0;
  // Twelve frames to a character: character 2 starts at frame 24.
  g.ActorTable[actPlayer].Frame = static_cast<uint8_t>(g.PlayerData.Character * 12);
  g.InstalledPick() = 0;
  g.StageListEntry() = 0;
  if (g.StandAlone == 0) {
    g.InstalledCount = static_cast<uint8_t>(ListInstalledStages());
    // Three entries are copied whatever was found; NetStageCount tells how many count, so with two
    // stages installed it is 2.
    for (int i = 0; i < 3; ++i) g.StageList[i] = g.InstalledStages[i];
    g.NetStageCount = g.InstalledCount < 3 ? g.InstalledCount : 3;
    PublishPlayerPosition();
    g.PlayerData.StageBits = 0;
    LoadHouseFile();
    // The menu's picks share bytes with values used in play, so a pick left here could be taken
    // for a running countdown. NewPlayer has read the picks by now.
    g.ChatCountdown() = 0;
    g.GameMode = gmNetSetup;
  } else {
    g.GameMode = gmPlay;
    if (g.WaveMusic() == 1) PlaySound(sndMusic, -1);
    else PlayMusic("bgm0");
  }
}

void NewPlayer() {
  TPlayerData& d = Game().PlayerData;
  const TStatPreset& preset = StatPresets[PresetChoice()];
  d.Attack = preset.Attack;
  d.Luck = preset.Luck;
  d.Mind = preset.Mind;
  d.Capacity = preset.Capacity;
  // Uses the Capacity and Attack set just above, so it must follow them. With the first preset,
  // Attack 10 adds 5 to a roll on Capacity 20.
  d.Guard = static_cast<uint8_t>(Random(d.Capacity) + d.Attack / 2);
  d.Level = 0;
  d.ExpGauge = 0;
  d.Character = CharacterChoice();
  d.MaxLife = 25;
  d.Life = 25;
  d.Money = static_cast<uint8_t>(100 + Random(20));
  d.Herbs = static_cast<uint8_t>(100 + d.Luck + Random(10));
  d.JewelA = 4;
  d.JewelB = 2;
  d.WeaponBits = 1;
  // The whole bag is emptied before the first item goes in, so nothing of an earlier player stays.
  for (TItemRec& item : d.Items) item = TItemRec{0, 0, 0, 0};
  d.Items[0].Id = 1;
  d.Condition = 0;
  // The "expertmode=" key of the command line starts at stage 2.
  d.NextStage = ReadCommandLine() == 2 ? 2 : 1;
  d.StageBits = 0;
  d.MagicSlot = 0;
  d.Weapon = 0;
  d.SkillKind = 0;
  d.SkillLevel = 0;
  for (uint8_t& w : d.Durability) w = 50;
  // Saved last, so that the file holds the finished character.
  SavePlayerFile("player");
}

void CheckPlayerFile() {
  // Tests only that the file exists, not what is in it.
  Game().CanContinue() = plat::FileExists(plat::GamePath({"Data", "Player.dat"})) ? 1 : 0;
}

void DrawMenuBackground(plat::Surface& Back, const plat::Surface& Src, TDDCanvas& Canvas) {
  ClearCanvas(Canvas);
  Blit(Back, 175, 210, Src, kTitlePictureRect);
}

void DrawTitleMenu(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& Chars,
                   TDDCanvas&) {
  TGameState& g = Game();
  const bool page1 = OnNewGamePage();
  Frame(Back, Status, 32, 264, 300, 432);
  for (int i = 0; i < 2; ++i) {
    int p = i;
    // The highlighted picture of an entry lies two places after its plain one: with the cursor on
    // row 1, pictures 0 and 3 are drawn. Page 1 keeps the first entry highlighted.
    if (!page1 && g.MenuCursor == i) p = i + 2;
    if (page1 && i == 0) p = 2;
    Blit(Back, 48, 300 + 24 * i, Status, TitleItems[p]);
  }
  if (page1) {
    // MenuBlink runs from 0 to 5, so the row under the cursor is drawn for three frames and left
    // out for three.
    const bool hidden = g.MenuBlink > 2;
    Frame(Back, Status, 340, 264, 616, 432);
    Blit(Back, 360, 280, Status, kTitlePageHeadingRect);
    if (!(g.MenuCursor == 0 && hidden)) Blit(Back, 450, 300, Status, PresetRect(PresetChoice()));
    if (!(g.MenuCursor == 1 && hidden))
      Blit(Back, 380, 336, Chars, CharacterPortraitRect(CharacterChoice()));
    if (!(g.MenuCursor == 2 && hidden)) Blit(Back, 360, 396, Status, kTitleStartRect);
  }
  // Same place as the second entry (300 + 24), so it has to be drawn after the loop to lie on top.
  if (g.CanContinue() == 0) Blit(Back, 48, 324, Status, kNoContinueRect);
  g.MenuBlink = g.MenuBlink >= 5 ? 0 : g.MenuBlink + 1;
}
