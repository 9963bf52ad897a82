/*
 * Turns frame numbers, item codes and menu indexes into source rectangles on the picture sheets,
 * which the drawing code hands on to its blits. Indexes are tested before they reach a table, and
 * outside the range the answer is usually kEmptyRect. Results depend on the argument alone except
 * in AuraRect, CharacterRect and SelectedMagicIconRect, which read the current Game() state at
 * each call. C++ makes const tables local to one source file by default, so the header's extern
 * declarations must stay visible here for other files to link to them.
 */
#include "game/view_sprite_tables.h"

#include "game/game_state.h"

// The frame number is the index, so inserting an entry in the middle would change the picture of
// every later frame. Entries hold sizes rather than right and bottom edges: frame 1, {0, 64, 32,
// 48}, becomes (0, 64, 32, 112).
const TSpriteRect SpriteRects[kSpriteRectCount] = {
    {0, 32, 32, 32},    {0, 64, 32, 48},    {0, 112, 32, 32},   {0, 144, 16, 16},
    {16, 144, 16, 16},  {32, 144, 16, 16},  {48, 144, 16, 16},  {32, 112, 32, 32},
    {64, 112, 32, 32},  {96, 112, 32, 32},  {128, 112, 32, 32}, {32, 32, 32, 32},
    {64, 32, 32, 32},   {96, 32, 32, 32},   {128, 32, 32, 32},  {160, 32, 32, 32},
    {0, 160, 32, 32},   {32, 160, 32, 32},  {64, 160, 32, 32},  {48, 16, 16, 16},
    {64, 16, 16, 16},   {80, 16, 16, 16},   {96, 16, 16, 16},   {112, 16, 16, 16},
    {64, 144, 16, 16},  {80, 144, 16, 16},  {96, 144, 16, 16},  {112, 144, 16, 16},
    {128, 144, 16, 16}, {144, 144, 16, 16}, {96, 160, 32, 32},  {128, 160, 24, 40},
    {160, 64, 48, 48},  {208, 64, 48, 48},  {64, 192, 32, 32},  {96, 192, 16, 16},
    {32, 224, 32, 32},  {64, 224, 32, 32},  {32, 80, 32, 32},   {64, 80, 32, 32},
    {96, 224, 32, 32},  {128, 224, 32, 32}, {160, 224, 32, 32}, {192, 224, 32, 32},
    {224, 224, 32, 32}, {0, 112, 32, 32},   {160, 112, 32, 32}, {192, 112, 32, 32},
    {224, 112, 32, 32}, {192, 144, 32, 32}, {0, 256, 48, 48},   {48, 256, 32, 32},
    {80, 256, 32, 32},  {112, 256, 32, 32}, {144, 256, 32, 32}, {176, 256, 32, 32},
    {0, 64, 16, 16},    {16, 64, 16, 16},   {32, 64, 16, 16},   {48, 64, 16, 16},
    {64, 64, 16, 16},   {160, 144, 32, 32}, {96, 80, 64, 32},   {160, 176, 32, 32},
    {192, 176, 32, 32},
};

plat::Rect SpriteRect(int frame) {
  if (frame < 0 || frame >= kSpriteRectCount) return kEmptyRect;
  const TSpriteRect& s = SpriteRects[frame];
  return RectWH(s.Left, s.Top, s.Width, s.Height);
}

// Column and Row count steps of 16 pixels, which keeps them within a byte, while Width and Height
// are in pixels. Frame 18, {0, 2, 16, 64}, gives (0, 336, 16, 400), ending exactly at the sheet's
// height of 400.
const TAttackRect AttackRects[kAttackRectCount] = {
    {0, 0, 32, 32},  {2, 0, 32, 32},  {4, 0, 32, 32},  {6, 0, 32, 32},  {8, 0, 32, 32},
    {10, 0, 32, 32}, {12, 0, 32, 32}, {14, 0, 32, 32}, {18, 0, 32, 32}, {20, 0, 32, 32},
    {22, 0, 32, 32}, {24, 0, 32, 32}, {6, 2, 32, 32},  {8, 2, 32, 32},  {2, 4, 32, 32},
    {4, 4, 32, 32},  {6, 4, 32, 32},  {8, 4, 32, 32},  {0, 2, 16, 64},  {2, 2, 64, 16},
    {1, 2, 16, 64},  {2, 3, 64, 16},
};

plat::Rect AttackRect(int frame) {
  if (frame < 0 || frame >= kAttackRectCount) return kEmptyRect;
  const TAttackRect& a = AttackRects[frame];
  return RectWH(a.Column * 16, kAttackTop + a.Row * 16, a.Width, a.Height);
}

// Left edges only; condition 3 gives (112, 64, 128, 80). Entry 0 is there so that the condition
// number can index the table directly.
const uint16_t ConditionMarks[5] = {0, 80, 96, 112, 144};

plat::Rect ConditionMarkRect(int condition) {
  if (condition < 1 || condition > 4) return kEmptyRect;
  return RectWH(ConditionMarks[condition], kConditionMarkTop, 16, 16);
}

// DrawMapView subtracts the offsets from the player's position. In form 2 the 192-pixel square is
// 72 + 48 + 72, which centres it on the 48-pixel character.
const TAuraEntry AuraForms[3] = {
    {0, 0, 0, {0, 0, 1, 1}},
    {96, 48, 48, {256, 0, 352, 96}},
    {192, 72, 72, {256, 96, 448, 288}},
};
// A negative offset moves the beam right or down: -48 starts it just past the character's 48-pixel
// cell. An offset of 96 moves it back by its whole size, so it ends where the character begins.
const TAuraEntry AuraBeams[4] = {
    {96, 16, -48, {448, 0, 544, 96}},    // down
    {96, -48, 16, {448, 96, 544, 192}},  // right
    {96, 96, 16, {448, 192, 544, 288}},  // left
    {96, 16, 96, {352, 0, 448, 96}},     // up
};

// Src is written only together with a table entry's size, so a caller must test Size before using
// it.
void AuraRect(uint8_t& Size, int32_t& OffX, int32_t& OffY, plat::Rect& Src) {
  TGameState& g = Game();
  const uint8_t form = g.AuraForm();
  const TAuraEntry* e = nullptr;
  if (form <= 2) {
    e = &AuraForms[form];
  } else if (form == 3) {
    // Each character owns 12 frames, and the first eight are two per facing. Character 2 in frame
    // 29 gives (29 - 24) / 2 = 2, the left beam.
    const int f = (static_cast<int>(g.ActorTable[actPlayer].Frame) - g.PlayerData.Character * 12) / 2;
    if (f < 0 || f > 3) {
      // Not a walking picture: no beam this frame rather than a square at a guessed place.
      Size = 0;
      OffX = 0;
      OffY = 0;
      return;
    }
    e = &AuraBeams[f];
  } else {
    // DrawMapView starts with size 0, so leaving its values alone means that no aura is drawn.
    return;  // unknown forms leave the caller's values
  }
  Size = e->Size;
  OffX = e->OffX;
  OffY = e->OffY;
  Src = e->Src;
}

const TCellPoint CharSheetBlocks[kCharacterCount] = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                                      {1, 1}, {1, 2}, {2, 0}};
const TCellPoint CharFrameCells[12] = {
    {0, 0},   {48, 0},   {96, 0},   {144, 0},   {0, 48},   {48, 48},
    {96, 48}, {144, 48}, {0, 144},  {48, 144},  {96, 144}, {144, 144},
};
const TCellPoint CharacterCells[kCharacterCount] = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                                     {1, 1}, {1, 2}, {2, 0}};

// The quotient by 12 picks the character's block and the remainder the cell in it. Frame 29 is
// block 2 at (0, 288) plus cell 5 at (48, 48), giving (48, 336, 96, 384).
plat::Rect CharacterFrameRect(int frame) {
  // Negative frames need their own test: -5 / 12 truncates to 0 and would pass as character 0,
  // then -5 % 12 would index before the table.
  if (frame < 0 || frame / 12 >= kCharacterCount) return kEmptyRect;
  const TCellPoint& cell = CharFrameCells[frame % 12];
  const TCellPoint& block = CharSheetBlocks[frame / 12];
  return RectWH(cell.X + kCharBlockWidth * block.X, cell.Y + kCharBlockHeight * block.Y,
                kCharCell, kCharCell);
}

void CharacterRect(uint8_t Slot, plat::Rect& R) {
  R = Slot < kActorCount ? CharacterFrameRect(Game().ActorTable[Slot].Frame) : kEmptyRect;
}

plat::Rect CharacterPortraitRect(int character) {
  if (character < 0 || character >= kCharacterCount) return kEmptyRect;
  return RectWH(kCharBlockWidth * CharacterCells[character].X,
                kCharBlockHeight * CharacterCells[character].Y, kCharCell, kCharCell);
}

// Codes 0..11 lie in the row at 224, starting at x 224; later ones fill rows of 19 from 256 down.
// Codes above 198 are first folded back by 183, so 200 becomes 17, then k = 5, giving (160, 256,
// 192, 288).
plat::Rect ItemIcon(uint8_t code) {
  int c = code;
  if (c > 198) c -= 183;
  if (c < 12) return {224 + 32 * c, 224, 256 + 32 * c, 256};
  const int k = c - 12;
  return RectWH(32 * (k % 19), 256 + 32 * (k / 19), 32, 32);
}

void ItemIconRect(uint8_t Code, plat::Rect& R) { R = ItemIcon(Code); }

plat::Rect WeaponIconRect(int w) {
  if (w < 0 || w > 9) return kEmptyRect;
  return RectWH(32 * w, 224, 32, 32);
}

plat::Rect MagicIconRect(int id) {
  if (id < 1 || id > 12) return kEmptyRect;
  return RectWH(32 * (id - 1) + 224, 224, 32, 32);
}

plat::Rect SelectedMagicIconRect() {
  TGameState& g = Game();
  constexpr int kEntries = sizeof(g.PlayerData.Items) / sizeof(g.PlayerData.Items[0]);
  if (g.PlayerData.MagicSlot >= kEntries) return kEmptyRect;
  const int m = g.PlayerData.Items[g.PlayerData.MagicSlot].Id;
  // Ids start at 1, and 0 marks an empty entry; without this test it would cut the cell at x 192,
  // left of the first magic icon.
  if (m == 0) return kEmptyRect;
  return RectWH(32 * (m - 1) + 224, 224, 32, 32);
}

plat::Rect DropCounterRect(int k) {
  if (k < 0 || k > 3) return kEmptyRect;
  return RectWH(416 + 32 * k, 80, 32, 32);
}

plat::Rect DigitRect(int d) {
  if (d < 0 || d > 9) return kEmptyRect;
  return {416 + 16 * d, 16, 432 + 16 * d, 48};
}

plat::Rect StatLabelRect(int k) {
  if (k < 0 || k > 5) return kEmptyRect;
  return {576, 48 + 24 * k, 638, 72 + 24 * k};
}

plat::Rect CounterIconRect(int k) { return DropCounterRect(k); }

// Six edges bound five labels, each label ending where the next begins: label 1 spans 40 to 138.
// That is why k stops at 4 although the table has an entry 5.
const int16_t OptionLabelX[6] = {0, 40, 138, 185, 263, 311};

plat::Rect OptionLabelRect(int k) {
  if (k < 0 || k > 4) return kEmptyRect;
  return {OptionLabelX[k], 320, OptionLabelX[k + 1], 338};
}

// Left and right edges are stored in pairs because the names do not all touch: kind 3 ends at 271
// and kind 4 starts at 280. Row 0 is a zero-width placeholder for kind 0.
const int16_t SkillNameX[7][2] = {{0, 0},     {0, 48},    {48, 134}, {134, 271},
                                  {280, 335}, {336, 464}, {464, 527}};

plat::Rect SkillNameRect(int kind) {
  if (kind < 1 || kind > 6) return kEmptyRect;
  return {SkillNameX[kind][0], 368, SkillNameX[kind][1], 384};
}

plat::Rect ArrowRect(int phase) {
  if (phase < 0 || phase > 2) return kEmptyRect;
  return RectWH(416 + 32 * phase, 48, 32, 32);
}

plat::Rect ColourMarkRect(int c) {
  if (c < 0 || c > 9) return kEmptyRect;
  return RectWH(160 + 16 * c, 448, 16, 16);
}

// The height is cut from the top of one picture, so a growing h uncovers it downwards. A height of
// 40 is held to 32, which keeps the cut inside that picture.
plat::Rect ListCursorRect(int h) {
  if (h <= 0) return kEmptyRect;
  if (h > kListCursorMaxHeight) h = kListCursorMaxHeight;
  return {48, 80, 80, 80 + h};
}

plat::Rect FacilityCursorRect(int h) {
  if (h <= 0) return kEmptyRect;
  if (h > kListCursorMaxHeight) h = kListCursorMaxHeight;
  return {48, 80, 64, 80 + h};
}

// Indexed by row, then normal or highlighted, then left or right edge. Row 1 highlighted gives
// (325, 384, 368, 402).
const int16_t ContinueItemX[3][2][2] = {
    {{0, 89}, {225, 313}},
    {{101, 144}, {325, 368}},
    {{156, 221}, {380, 445}},
};

plat::Rect ContinueItemRect(int row, bool highlighted) {
  if (row < 0 || row > 2) return kEmptyRect;
  const int16_t* x = ContinueItemX[row][highlighted ? 1 : 0];
  return {x[0], 384, x[1], 402};
}

const plat::Rect TitleItems[4] = {
    {48, 344, 169, 363}, {181, 344, 235, 363}, {248, 344, 368, 363}, {380, 344, 434, 363}};

// Presets 0..2 are 13 pixels wide in steps of 14, leaving a one-pixel gap; preset 2 spans 28 to
// 41. Preset 3 is a wider cut from x 0 that overlaps the first two.
plat::Rect PresetRect(int p) {
  if (p >= 0 && p <= 2) return {14 * p, 344, 14 * p + 13, 368};
  if (p == 3) return {0, 344, 26, 368};
  return kEmptyRect;
}

const int16_t ProviderItems[5][2] = {{112, 152}, {152, 224}, {232, 288}, {296, 368}, {376, 480}};
const int16_t HostJoinItems[2][2] = {{0, 56}, {56, 104}};

// Highlighting keeps the x range and moves 20 rows down: item 2 goes from (232, 408, 288, 426) to
// (232, 428, 288, 446). HostJoinItemRect uses the same rows, in the columns left of 112.
plat::Rect ProviderItemRect(int i, bool highlighted) {
  if (i < 0 || i > 4) return kEmptyRect;
  const int top = highlighted ? 428 : 408;
  return {ProviderItems[i][0], top, ProviderItems[i][1], top + 18};
}

plat::Rect HostJoinItemRect(int i, bool highlighted) {
  if (i < 0 || i > 1) return kEmptyRect;
  const int top = highlighted ? 428 : 408;
  return {HostJoinItems[i][0], top, HostJoinItems[i][1], top + 18};
}

plat::Rect StageRowLabelRect(int i) {
  if (i < 0 || i > 2) return kEmptyRect;
  return {448 + 32 * i, 320, 480 + 32 * i, 336};
}

plat::Rect StarRect(int f) {
  if (f < 0 || f > 4) return kEmptyRect;
  return {112 + 16 * f, 224, 128 + 16 * f, 240};
}

const plat::Rect EndingBanners[2] = {{0, 376, 218, 404}, {232, 376, 464, 404}};

// X and Y must stay multiples of 8, because OverlayBlits multiplies the map record's values by 8.
// The rock arch at X 80 needs X8 = 10.
const TOverlayPicture StageOverlayPictures[kStageOverlayCount] = {
    {163, 0, 0, 48, 64, "tree"},
    {164, 48, 0, 32, 48, "pine"},
    {225, 80, 0, 64, 32, "rock arch"},
    {195, 144, 0, 96, 32, "awning"},
    {213, 240, 0, 80, 48, "gate arch"},
    {214, 320, 0, 32, 48, "banner"},
};

// In area 0, OverlayBlits reads codes from kFirstPartOverlayCode up out of the map-part sheet with
// base row 0, so Y here is the sheet row itself.
const TOverlayPicture TownOverlayPictures[kTownOverlayCount] = {
    {tcWoodenHouseAnchor, 304, 0, 160, 160, "wooden house"},
    {tcStoneHouseAnchor, 464, 0, 144, 192, "stone house"},
    {tcHealFountain, 304, 168, 48, 48, "fountain"},
};

// The two pictures of a kind are neighbours, so kind n uses entries 2n and 2n + 1; the first large
// kind, 8, starts at entry 16.
const plat::Rect SampleEnemyRects[kSampleEnemyRectCount] = {
    // 8 small kinds, two pictures each
    {256, 0, 288, 32},   {288, 0, 320, 32},   {320, 0, 352, 32},   {352, 0, 384, 32},
    {384, 0, 416, 32},   {416, 0, 448, 32},   {448, 0, 480, 32},   {480, 0, 512, 32},
    {256, 32, 288, 64},  {288, 32, 320, 64},  {320, 32, 352, 64},  {352, 32, 384, 64},
    {384, 32, 416, 64},  {416, 32, 448, 64},  {448, 32, 480, 64},  {480, 32, 512, 64},
    // 4 large kinds, two pictures each
    {256, 64, 304, 112}, {304, 64, 352, 112}, {352, 64, 400, 112}, {400, 64, 448, 112},
    {256, 112, 304, 160}, {304, 112, 352, 160}, {352, 112, 400, 160}, {400, 112, 448, 160},
};
const char* const SampleEnemyNames[12] = {"slime", "bat",   "rat",  "beetle", "ghost", "imp",
                                          "snake", "eye",   "golem", "knight", "ogre", "wraith"};
