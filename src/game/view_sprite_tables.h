#pragma once
// Every rectangle the game cuts out of its picture sheets, in one place: the drawing
// routines and the sample art generator both read these tables, so a picture drawn for a
// cell is always found where the game looks for it.
//
// Sheets (the work surfaces of the form):
//   sprite sheet    "Patex51"  FSurfaces[0]  key 255
//   tile set        "Stage"    FSurfaces[1]  key 255
//   status sheet    "Status"   FSurfaces[3]  key 254
//   character sheet "pChr"     FSurfaces[4]  key 254
//   map-part sheet  "Mapp"     FSurfaces[5]  key 254
//
// All plat::Rect values are (left, top, right, bottom) with right and bottom exclusive.
// Lookups by an index that comes from the actor table, the player record or a file answer
// an empty rectangle when the index is out of range; an empty rectangle is never drawn.
#include <cstdint>

#include "platform/video/surface.h"

// ---- Sheet sizes of the sample art (large enough for every rectangle below) ------------
constexpr int kSpriteSheetWidth = 544, kSpriteSheetHeight = 400;
constexpr int kStageSheetWidth = 512, kStageSheetHeight = 512;
constexpr int kStatusSheetWidth = 640, kStatusSheetHeight = 480;
constexpr int kCharSheetWidth = 576, kCharSheetHeight = 480;
constexpr int kMapPartSheetWidth = 640, kMapPartSheetHeight = 480;

constexpr uint8_t kSpriteKey = 255;  // sprite sheet and tile set
constexpr uint8_t kPanelKey = 254;   // status, character and map-part sheets

constexpr plat::Rect kEmptyRect{0, 0, 0, 0};
constexpr plat::Rect RectWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// ---- Sprite sheet ---------------------------------------------------------------------
struct TSpriteRect {
  uint16_t Left, Top, Width, Height;
};
constexpr int kSpriteRectCount = 65;
extern const TSpriteRect SpriteRects[kSpriteRectCount];  // by Frame 0..64
plat::Rect SpriteRect(int frame);                        // empty beyond 64

// Weapon attacks: left = Column * 16, top = 304 + Row * 16.
struct TAttackRect {
  uint8_t Column, Row, Width, Height;
};
constexpr int kAttackRectCount = 22;
constexpr int kAttackTop = 304;
extern const TAttackRect AttackRects[kAttackRectCount];  // by Frame 0..21
plat::Rect AttackRect(int frame);                        // empty beyond 21

// Status marks over a player: Condition 1..4 (16 x 16 at row 64); entry 0 unused.
extern const uint16_t ConditionMarks[5];
constexpr int kConditionMarkTop = 64;
plat::Rect ConditionMarkRect(int condition);  // empty unless 1..4
constexpr plat::Rect kDeadMarkRect{0, 192, 56, 211};  // 56 x 19
constexpr plat::Rect kHazardRect{160, 336, 224, 400};  // 64 x 64

// The player's aura pictures (dark stages) by aura form; form 3 by facing 0 down,
// 1 right, 2 left, 3 up.
struct TAuraEntry {
  uint8_t Size;
  int32_t OffX, OffY;
  plat::Rect Src;
};
extern const TAuraEntry AuraForms[3];        // forms 0, 1, 2
extern const TAuraEntry AuraBeams[4];        // form 3 by facing
// Size, offsets and picture of the current aura form (GameFlags[11]). Forms above 3 set
// nothing; form 3 with the player in a non-walking picture gives size 0 (nothing drawn).
void AuraRect(uint8_t& Size, int32_t& OffX, int32_t& OffY, plat::Rect& Src);

// ---- Character sheet ---------------------------------------------------------------------
struct TCellPoint {
  int16_t X, Y;
};
constexpr int kCharacterCount = 7;
constexpr int kCharCell = 48;
constexpr int kCharBlockWidth = 192, kCharBlockHeight = 144;
extern const TCellPoint CharSheetBlocks[kCharacterCount];  // in blocks
extern const TCellPoint CharFrameCells[12];                // in pixels
extern const TCellPoint CharacterCells[kCharacterCount];   // title menu: block of each character
// The 48 x 48 picture of an actor slot's Frame; empty when Frame div 12 is not 0..6.
void CharacterRect(uint8_t Slot, plat::Rect& R);
plat::Rect CharacterFrameRect(int frame);
plat::Rect CharacterPortraitRect(int character);  // CharacterCells square, empty beyond 6

// ---- Status sheet ---------------------------------------------------------------------------
// Item icon of an item id - 1 (duplicate keys 200..205 show the master keys).
void ItemIconRect(uint8_t Code, plat::Rect& R);
plat::Rect ItemIcon(uint8_t code);
constexpr int kItemIconsDrawn = 38;  // codes with an icon in the sample sheet (ids 1..38)

// HUD
constexpr plat::Rect kJoinMarkerRect{528, 368, 631, 383};
constexpr plat::Rect kQuickPanelRect{128, 0, 286, 128};
constexpr plat::Rect kStatusPanelRect{128, 128, 576, 224};
constexpr plat::Rect kGaugeFullRect{80, 96, 82, 104};
constexpr plat::Rect kGaugeEmptyRect{82, 96, 84, 104};
constexpr plat::Rect kTimerFullRect{8, 64, 10, 80};
constexpr plat::Rect kTimerEmptyRect{10, 64, 12, 80};
constexpr plat::Rect kSpecialSlotIconRect{96, 80, 128, 112};
plat::Rect WeaponIconRect(int w);  // (32w, 224) 32 x 32, w 0..9; empty beyond
plat::Rect MagicIconRect(int id);  // item id 1..12 (same cells as ItemIconRect(id - 1))
plat::Rect DropCounterRect(int k); // money bag, stone A, stone B, herbs: (416 + 32k, 80)
// The magic icon of inventory entry MagicSlot, (32(m - 1) + 224, 224) for its id m; empty when
// MagicSlot lies beyond the inventory or the entry is empty.
plat::Rect SelectedMagicIconRect();

// Menu frames and numbers
constexpr plat::Rect kWindowFillRect{16, 64, 24, 72};
constexpr plat::Rect kBorderHRect{80, 64, 96, 80};
constexpr plat::Rect kBorderVRect{80, 80, 96, 96};
// Chat input box: a tile laid 36 x 4 times, and the caret.
constexpr plat::Rect kChatBoxTileRect{16, 72, 24, 80};  // 8 x 8
constexpr plat::Rect kChatCaretRect{40, 64, 43, 80};    // 3 x 16
plat::Rect DigitRect(int d);  // (416 + 16d, 16) 16 x 32; empty unless 0..9
constexpr plat::Rect kMenuBarCursorRect{416, 112, 464, 128};
constexpr int kMenuBarEntries = 6;
constexpr int kMenuBarX = 176, kMenuBarY = 432, kMenuBarStep = 48;

// Status, option and level-up screens
plat::Rect StatLabelRect(int k);  // k 0..5: (576, 48 + 24k, 638, 72 + 24k)
constexpr plat::Rect kNumberBoxRect{0, 0, 48, 32};
plat::Rect CounterIconRect(int k);  // k 0..3: (416 + 32k, 80) 32 x 32
extern const int16_t OptionLabelX[6];  // 0, 40, 138, 185, 263, 311
plat::Rect OptionLabelRect(int k);  // k 0..4: (Lx[k], 320, Lx[k + 1], 338)
constexpr plat::Rect kOptionBoxRect{48, 0, 80, 32};
constexpr plat::Rect kOptionCheckRect{0, 32, 32, 64};
constexpr plat::Rect kOptionCursorRect{0, 80, 32, 112};
constexpr plat::Rect kWaveMusicMarkRect{472, 448, 504, 474};
constexpr plat::Rect kMidiMusicMarkRect{504, 448, 536, 474};
constexpr plat::Rect kLevelUpTitleRect{0, 200, 120, 224};
constexpr plat::Rect kLevelUpDoneRect{80, 32, 128, 64};
constexpr plat::Rect kLevelUpCursorRect{32, 32, 80, 64};
// Skill name pictures by SkillKind 1..6 (row 368..384); empty otherwise.
extern const int16_t SkillNameX[7][2];
plat::Rect SkillNameRect(int kind);

// Item screen
constexpr plat::Rect kItemTitleRect{0, 134, 80, 152};
constexpr plat::Rect kOpenCellRect{48, 0, 80, 32};
constexpr plat::Rect kClosedCellRect{80, 0, 112, 32};
constexpr plat::Rect kCellCursorRect{0, 80, 32, 112};

// Send-item screen and player list
constexpr plat::Rect kSendTitleRect{0, 176, 72, 199};
plat::Rect ArrowRect(int phase);      // phase 0..2: (416 + 32p, 48) 32 x 32
plat::Rect ColourMarkRect(int c);     // c 0..9: (160 + 16c, 448) 16 x 16
plat::Rect ListCursorRect(int h);     // (48, 80, 80, 80 + h), h at most 32
plat::Rect FacilityCursorRect(int h); // (48, 80, 64, 80 + h), h at most 32
constexpr int kListCursorMaxHeight = 32;

// Continue menu: rows 0..2, normal / highlighted x ranges, row 384..402.
extern const int16_t ContinueItemX[3][2][2];
plat::Rect ContinueItemRect(int row, bool highlighted);

// Stage select and enemy information (map-part sheet unless said)
constexpr plat::Rect kStageMapRect{0, 0, 296, 216};
constexpr plat::Rect kStageCursorRect{0, 216, 32, 248};
constexpr plat::Rect kAreaDotRect{32, 216, 36, 224};
constexpr plat::Rect kClearedMarkRects[2] = {{40, 216, 72, 248}, {72, 216, 104, 248}};
constexpr plat::Rect kEnemyCursorRect{32, 32, 80, 64};  // status sheet

// Compounding (status sheet)
constexpr plat::Rect kCompoundCircleRect{288, 0, 416, 128};
constexpr plat::Rect kCompoundExitRect{448, 0, 464, 16};
constexpr plat::Rect kStoneARect{432, 0, 448, 16};
constexpr plat::Rect kStoneBRect{416, 0, 432, 16};
constexpr plat::Rect kCompoundCursorRect{24, 64, 40, 80};

// Title menu (status sheet) and its background (map-part sheet)
extern const plat::Rect TitleItems[4];
plat::Rect PresetRect(int p);  // p 0..2: (14p, 344, 14p + 13, 368); 3: (0, 344, 26, 368)
constexpr plat::Rect kTitlePageHeadingRect{440, 344, 513, 362};
constexpr plat::Rect kTitleStartRect{524, 344, 559, 362};
constexpr plat::Rect kNoContinueRect{576, 344, 632, 360};
constexpr plat::Rect kTitlePictureRect{0, 248, 335, 344};  // map-part sheet

// Network menus (status sheet)
extern const int16_t ProviderItems[5][2];
extern const int16_t HostJoinItems[2][2];
plat::Rect ProviderItemRect(int i, bool highlighted);  // rows 408 / 428, 18 high
plat::Rect HostJoinItemRect(int i, bool highlighted);
constexpr plat::Rect kNetHeadingRect{0, 448, 160, 468};
constexpr plat::Rect kNameLabelRect{480, 384, 584, 401};
// Network set-up and the match result
constexpr plat::Rect kStageMarkRect{320, 448, 352, 478};
constexpr plat::Rect kReadyEntryRect{480, 424, 504, 444};
constexpr plat::Rect kReadyEntrySelRect{504, 424, 528, 444};
plat::Rect StageRowLabelRect(int i);  // i 0..2: (448 + 32i, 320, 480 + 32i, 336)
constexpr plat::Rect kStageListHeadingRect{309, 320, 448, 340};
constexpr plat::Rect kReadyMarkRect{544, 424, 588, 444};
constexpr plat::Rect kResultHeadingRect{360, 448, 464, 474};
constexpr plat::Rect kScoreIconRect{0, 288, 32, 320};

// Ending (map-part sheet)
plat::Rect StarRect(int f);  // f 0..4: (112 + 16f, 224) 16 x 16
extern const plat::Rect EndingBanners[2];

// ---- Tile set ---------------------------------------------------------------------------------
// Tile code c is the 16 x 16 square at ((c and 15) * 16, (c shr 4) * 16); the tiles fill the
// first 256 rows. Overlay pictures lie from row 256 down; enemy pictures sit right of the tiles.
constexpr plat::Rect TileRect(uint8_t code) {
  return {(code & 15) * 16, (code >> 4) * 16, (code & 15) * 16 + 16, (code >> 4) * 16 + 16};
}
constexpr int kOverlayBaseRow = 256;  // tile set; the map-part sheet's town overlays start at 0

// Sample tile legend. Codes up to kSampleWallLimit look like floor, codes above it like walls;
// a map drawn with this tile set should carry WallLimit = kSampleWallLimit.
constexpr uint8_t kSampleWallLimit = 127;
enum : uint8_t {
  tcVoid = 0, tcGrass = 1, tcSpikes = 2, tcGround = 3, tcFlowers = 4, tcPath = 5,
  tcEventA = 6, tcEventB = 7, tcExitA = 8, tcExitB = 9, tcExitC = 10, tcDoor = 11,
  tcCobble = 12, tcBridge = 13, tcSand = 14, tcWarp = 15,
  tcWoodFloor = 16, tcStoneFloor = 17, tcCarpet = 18, tcStraw = 19, tcTallGrass = 20,
  tcSnow = 21, tcMarble = 22, tcMoss = 23, tcDarkSoil = 24, tcPlanks = 25, tcRug = 26,
  tcShadowGrass = 27, tcPuddle = 28, tcRestA = 29, tcRestB = 30, tcShallows = 31,
  // 32..127: floor families of 16 variations each
  tcGrassFamily = 32, tcDirtFamily = 48, tcCobbleFamily = 64, tcWoodFamily = 80,
  tcStoneFamily = 96, tcSandFamily = 112,
  // 128..239: wall families of 16
  tcBrickWall = 128, tcHedge = 144, tcTrees = 160, tcDeepWater = 176, tcRoof = 192,
  tcHouseWall = 208, tcCliff = 224,
  // town specials (all walls)
  tcHouseBody = 240, tcHouseAnchor0 = 241, tcWoodenHouseAnchor = 242, tcStoneHouseAnchor = 243,
  tcFence = 244, tcStatue = 245, tcBarrel = 246, tcHealFountain = 247, tcCrate = 248,
  tcPillar = 249, tcCounter = 250, tcShelf = 251, tcWell = 252, tcSign = 253, tcLamp = 254,
  tcBoulder = 255,
};
// Within the house-wall family: 208 plain, 209 with a window, 210 shop sign, 211 corner.
// Within the roof family: 192 roof middle, 193 left edge, 194 right edge, 195 ridge, 196 eaves.

// Overlay pictures of the sample sheets. A map's overlay record for one of them is
// (Code, X / 8, Y / 8, W, H); Y is measured from the sheet's overlay base row.
struct TOverlayPicture {
  uint8_t Code;
  int16_t X, Y, W, H;
  const char* Name;
};
constexpr int kStageOverlayCount = 6;
extern const TOverlayPicture StageOverlayPictures[kStageOverlayCount];  // tile set, from row 256
constexpr int kTownOverlayCount = 3;
extern const TOverlayPicture TownOverlayPictures[kTownOverlayCount];  // map-part sheet, code >= 242

// Enemy pictures of the sample tile set (for an enemy file's rectangle table): 8 kinds of
// 32 x 32 with two walking pictures each, then 4 large ones of 48 x 48 with two pictures.
constexpr int kSampleEnemyRectCount = 24;
extern const plat::Rect SampleEnemyRects[kSampleEnemyRectCount];
extern const char* const SampleEnemyNames[12];
