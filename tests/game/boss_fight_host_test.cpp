// The fight host with real boss libraries loaded through the game's own path: the start and
// its refusals, the seven calls a frame and their order, the shots, touches and damage.
#include <fstream>
#include <vector>

#include "boss_fight_support.h"
#include "game/fight_combat.h"

namespace bossfight_test {
namespace {

// Runs boss fights through StartBoss, BossFrame and BossStep, or calls a single check directly,
// and reads the outcome from the shared Game() state and its actor table. Where a case must
// dictate what the library answers, the test writes to Script() before the call and reads from
// Log() how far the moves had come. Boss 1 is used where its own file or its aim matters. A
// successful start clears actor slots and resets the fight, so tests of the start seed the room
// before it, while the others place weapons, shots, parts and players after it.
class BossStart : public BossFightFixture {};

// The slots are filled with leftovers first, so a zero afterwards proves that the start cleared
// them. Slot 63 stands for the shots, 3 to 8 for the parts. DX and DY of the body are the
// exception: they survive the start and must not be counted on to be zero.
TEST_F(BossStart, PlacesTheBodyFromTheBossFileAndLoadsItsSheet) {
  for (int s = 2; s <= 8; ++s) A(s).State = 1;  // the room's enemies
  A(63).State = 1;
  Body().DX = 5;
  Body().DY = -3;
  Body().Extra = 9;
  StartBoss(1);

  EXPECT_EQ(Game().BossActive, 1);
  EXPECT_NE(Game().BossModule, nullptr);
  EXPECT_EQ(Game().BossLife, 6);  // Data/Boss1.dat
  EXPECT_EQ(Game().BossTick, 0);
  EXPECT_EQ(Game().BossPhase, 0);
  EXPECT_EQ(Body().State, 1);
  EXPECT_EQ(Body().X, 200);
  EXPECT_EQ(Body().Y, 32);
  EXPECT_EQ(Body().Frame, 1);
  EXPECT_EQ(Body().Extra, 0);
  EXPECT_EQ(Body().DX, 5);  // left as the slot's last user had it
  EXPECT_EQ(Body().DY, -3);
  for (int s = 3; s <= 8; ++s) EXPECT_EQ(A(s).State, 0) << s;
  EXPECT_EQ(A(63).State, 0);
  // The body starts with Frame 1, so this is the rectangle its first picture is cut from.
  EXPECT_EQ(Game().EnemyRects[1].X, 136);  // boss 1's second cell
  EXPECT_EQ(Game().EnemyRects[1].Width, 40);
  EXPECT_EQ(form_.tileSets, std::vector<std::string>{"Bossg"});
}

// A boss that cannot come leaves the room as it was: its enemies, its sprites, no fight.
struct RefusedStart {
  const char* name;
  uint8_t boss;
  std::vector<uint8_t> file;  // written as Data/Boss<boss>.dat; empty: no file
  bool removeLibrary;
};

// Each case damages one start's files on disk and then expects the room, the life and the sprites
// to be untouched, so a start has to finish its checks before it writes to any of them.
class BossStartRefused : public BossFightFixture, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(BossStartRefused, ChangesNothingAndSaysWhy) {
  const RefusedStart& c = GetParam();
  const fs::path file = fs::path("Data") / ("Boss" + std::to_string(c.boss) + ".dat");
  fs::remove(file);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // StartBoss reads the file.
  if (!c.file.empty()) std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.file.data()), c.file.size());
  // Library numbers run one behind boss numbers: boss 2 is Gorlith1.
  if (c.removeLibrary) fs::remove(fs::path("Lib") / ("Gorlith" + std::to_string(c.boss - 1) + ".erg"));
  for (int s = 2; s <= 8; ++s) {
    A(s).State = 1;
    A(s).X = 100 + s;
  }
  // Values no boss file here would give, like the life of 77 below, so that even a partial write
  // by a refused start shows up.
  Game().EnemyRects[0] = {1, 2, 3, 4};
  Game().BossLife = 77;

  StartBoss(c.boss);

  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_EQ(Game().BossModule, nullptr);
  EXPECT_EQ(Game().BossLife, 77);
  for (int s = 2; s <= 8; ++s) {
    EXPECT_EQ(A(s).State, 1) << s;
    EXPECT_EQ(A(s).X, 100 + s) << s;
  }
  EXPECT_EQ(Game().EnemyRects[0].X, 1);
  EXPECT_TRUE(form_.tileSets.empty());
  // Exactly one message: a refusal is neither silent nor reported twice.
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(plat::RecordedMessages()[0].kind, plat::MessageKind::Error);
}

// Builds a boss file whose first byte is the rectangle count and whose other bytes are all 8. A
// full file takes 20 + 4 x count bytes: with count 2 that is 28, so a length of 27 is one byte
// short. With count 33 the length is right, which leaves the count itself as the reason to refuse.
// The length must be at least 1, as b[0] is written unconditionally.
std::vector<uint8_t> BossFileBytes(int count, int length) {
  std::vector<uint8_t> b(length, 8);
  b[0] = static_cast<uint8_t>(count);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossStartRefused,
    ::testing::Values(RefusedStart{"NoBossFile", 5, {}, false},
                      RefusedStart{"ShortBossFile", 1, BossFileBytes(2, 27), false},
                      RefusedStart{"OnlyTheCount", 1, {0x00}, false},
                      RefusedStart{"MoreRectanglesThanTheTable", 1, BossFileBytes(33, 20 + 4 * 33), false},
                      RefusedStart{"NoLibrary", 2, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The frame ------------------------------------------------------------------------

class BossFrameOrder : public BossFightFixture {
 protected:
  // The base set-up has to come first, since StartBoss works on the state it prepares. A failed
  // ASSERT here keeps the test body from running without a library.
  void SetUp() override {
    BossFightFixture::SetUp();
    StartBoss(kScriptedBoss);
    ASSERT_EQ(Game().BossActive, 1);
  }
};

// Log().X counts the moves and Log().Y holds the tick the last one was given. Fourteen frames of
// seven moves make 98, so the single steps that follow land on 99, then 0, then 1. The tick
// therefore has a period of 100 and does not line up with the frames.
TEST_F(BossFrameOrder, SevenMovesAFrameWithTheTickCountingOneToNinetyNineThenZero) {
  BossFrame();
  EXPECT_EQ(Log().X, 7);
  EXPECT_EQ(Log().Y, 7);
  for (int f = 0; f < 13; ++f) BossFrame();
  EXPECT_EQ(Log().X, 98);
  EXPECT_EQ(Log().Y, 98);
  Game().BossDying = 0;
  BossStep();
  EXPECT_EQ(Log().Y, 99);
  BossStep();  // the hundredth call
  EXPECT_EQ(Log().Y, 0);
  BossStep();
  EXPECT_EQ(Log().Y, 1);
}

// The log notes how many moves had been made when the library was asked about a hit: DY for the
// body, DX for another part. That number shows where in the frame the test took place.
TEST_F(BossFrameOrder, EachActorIsTestedBeforeItsMove) {
  // The weapon on the body is found before the first move; on part 5 after the moves of
  // the body, 3 and 4.
  Script().Y = 1;
  WeaponOn(2);
  BossFrame();
  EXPECT_EQ(Log().DY, 0);
  A(5).State = 1;
  A(5).X = 300;
  A(5).Y = 300;
  WeaponOn(5);
  BossFrame();
  // Seven moves from the first frame, then those of actors 2, 3 and 4 in the second, before actor
  // 5 is tested.
  EXPECT_EQ(Log().DX, 7 + 3);
  EXPECT_EQ(A(actWeapon).State, 0);
  // The spark's slot is 32 plus the number of the actor hit, so hits on different parts do not
  // overwrite each other's spark. It is placed 8 right of and 4 above the part.
  EXPECT_EQ(A(37).State, 1);  // the spark on part 5
  EXPECT_EQ(A(37).X, 308);
  EXPECT_EQ(A(37).Y, 296);
}

// ---- The hunted player ----------------------------------------------------------------

struct TargetCase {
  const char* name;
  uint8_t controller, me;  // EnemyController, MyPlayerNo
  uint8_t peerState;       // of actor 100 + EnemyController
  int32_t dx, dy;          // boss 1's first aim from (200, 32)
};

// The sign of the first aim tells which player was chosen: (500, 400) lies right of and below the
// body and gives 1, 1, while (50, 20) lies left of and above it and gives -1, -1.
class BossTarget : public BossFightFixture, public ::testing::WithParamInterface<TargetCase> {};

// Boss 1 aims its first charge at the target: the own player stands at (500, 400), the
// controlling peer's actor up and to the left of the body.
TEST_P(BossTarget, IsThePlayerOfTheMachineThatDrivesTheEnemies) {
  const TargetCase& c = GetParam();
  StartBoss(1);
  Game().EnemyController = c.controller;
  Game().MyPlayerNo = c.me;
  // Set up even when the own machine drives the enemies, where it must be ignored. A peer is
  // hunted only in State 1; knocked back (2) or absent (0), it is passed over for the own player.
  TActorRec& peer = A(actNetPlayer + c.controller);
  peer.State = c.peerState;
  peer.X = 50;
  peer.Y = 20;
  BossStep();
  EXPECT_EQ(Body().DX, c.dx);
  EXPECT_EQ(Body().DY, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossTarget,
                         ::testing::Values(TargetCase{"OwnMachineDrives", 0, 0, 1, 1, 1},
                                           TargetCase{"PeerDrives", 2, 0, 1, -1, -1},
                                           TargetCase{"PeerDrivesKnockedBack", 2, 0, 2, 1, 1},
                                           TargetCase{"PeerDrivesWithoutAnActor", 3, 1, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Shots ----------------------------------------------------------------------------

struct ShotCase {
  const char* name;
  // A count of n above zero asks for n + 1 shots. Direction indices 0, 1 and 2 mean steps of -1, 0
  // and 1, so dy 2 with dx 0 flies down and left; an index beyond 2 yields no shot at all. With
  // ShotFan in dy the shots spread three down, then three up, and dx selects the picture instead:
  // 1 the animated one, 0 the fixed frame 35.
  uint8_t count, dy, dx;  // the library's request
  std::vector<int> busy;  // shot slots taken before the request
  // expected new shots: slot, DX, DY, Frame (after the one step of the same call)
  struct Shot {
    int slot, dx, dy, frame;
  };
  std::vector<Shot> shots;
};

class BossShots : public BossFightFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BossShots, PlacedAtTheBodyAndStepped) {
  const ShotCase& c = GetParam();
  StartBoss(kScriptedBoss);
  Body().X = 300;
  Body().Y = 200;
  // Taken slots hold motionless shots at X 100, which keep that X through the step. New ones start
  // at 300 and move by one at most, so the count below can tell them apart by X.
  for (int s : c.busy) {
    A(s).State = 1;
    A(s).X = 100;
    A(s).Y = 100;
    A(s).Frame = 35;
    A(s).DX = A(s).DY = 0;
  }
  Script().Frame = c.count;
  // The request crosses over: the script's DX carries the vertical index and its DY the horizontal
  // one.
  Script().DX = c.dy;
  Script().DY = c.dx;
  BossStep();

  int fresh = 0;
  // The whole range is scanned, so a shot too many is caught as well as a missing one. In the case
  // with slot 69 taken, seven shots are asked for and the seventh is dropped, leaving six.
  for (int s = kBossShotFirst; s <= kBossShotLast; ++s)
    if (A(s).State != 0 && A(s).X != 100) ++fresh;
  EXPECT_EQ(fresh, static_cast<int>(c.shots.size()));
  for (const auto& e : c.shots) {
    const TActorRec& s = A(e.slot);
    EXPECT_EQ(s.State, 1) << e.slot;
    EXPECT_EQ(s.DX, e.dx) << e.slot;
    EXPECT_EQ(s.DY, e.dy) << e.slot;
    EXPECT_EQ(s.X, 300 + e.dx) << e.slot;
    EXPECT_EQ(s.Y, 200 + e.dy) << e.slot;
    EXPECT_EQ(s.Frame, e.frame) << e.slot;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossShots,
    ::testing::Values(
        ShotCase{"AnimatedFanOfSix", 5, ShotFan, 1, {},
                 {{63, -1, 1, 20}, {64, 0, 1, 20}, {65, 1, 1, 20}, {66, -1, -1, 20}, {67, 0, -1, 20}, {68, 1, -1, 20}}},
        ShotCase{"FanOfFour", 3, ShotFan, 0, {}, {{63, -1, 1, 35}, {64, 0, 1, 35}, {65, 1, 1, 35}, {66, -1, -1, 35}}},
        ShotCase{"ThreeTogetherDownLeft", 2, 2, 0, {}, {{63, -1, 1, 35}, {64, -1, 1, 35}, {65, -1, 1, 35}}},
        ShotCase{"CountZeroShootsNothing", 0, 2, 2, {}, {}},
        ShotCase{"ShotZeroSkipsTakenSlots", 1, 1, 2, {63, 64, 65}, {{66, 1, 0, 35}, {67, 1, 0, 35}}},
        ShotCase{"ShotSixHasOnlySlot69", 6, ShotFan, 0, {69},
                 {{63, -1, 1, 35}, {64, 0, 1, 35}, {65, 1, 1, 35}, {66, -1, -1, 35}, {67, 0, -1, 35}, {68, 1, -1, 35}}},
        ShotCase{"AllSlotsTaken", 5, ShotFan, 0, {63, 64, 65, 66, 67, 68, 69}, {}},
        ShotCase{"VerticalIndexPastTheSteps", 1, 3, 1, {}, {}},
        ShotCase{"HorizontalIndexPastTheSteps", 2, 0, 7, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFightFixture, ShotsCycleTheirPictureAndLeaveAtThePlayfieldEdge) {
  StartBoss(kScriptedBoss);
  // Takes the step before the picture, whereas the actor record stores Frame ahead of DX and DY.
  auto shot = [](int slot, int x, int y, int dx, int dy, int frame) {
    A(slot) = TActorRec{1, x, y, static_cast<uint8_t>(frame), dx, dy, 0};
  };
  shot(63, 300, 200, 0, 1, 24);   // animated, wraps to 19
  shot(64, 592, 200, 1, 0, 35);   // leaves at the right edge
  shot(65, 300, 32, 0, -1, 35);   // leaves at the top
  shot(66, 24, 432, 0, 0, 19);    // on the edge, stays
  // Called directly, so no library request can add shots. The picture runs from 19 to 24 and
  // wraps. Slot 64 steps to X 593 and slot 65 to Y 31, both outside, while slot 66 rests on the
  // limits 24 and 432 and is kept.
  MoveBossShots();
  EXPECT_EQ(A(63).Frame, 19);
  EXPECT_EQ(A(63).Y, 201);
  EXPECT_EQ(A(64).State, 0);
  EXPECT_EQ(A(65).State, 0);
  EXPECT_EQ(A(66).State, 1);
  EXPECT_EQ(A(66).Frame, 20);
}

// ---- Touches --------------------------------------------------------------------------

struct TouchCase {
  const char* name;
  int part;      // the boss actor on the player
  uint8_t guard, life;
  uint8_t lifeAfter, countdown, condition;
};

class BossTouch : public BossFightFixture, public ::testing::WithParamInterface<TouchCase> {};

// A touch costs 2 life, stopping at zero, and starts a countdown of 80 less the guard: guard 30
// gives 50. A guard of 100 would give -20, which has to end as 0. The part touched decides on the
// paralysis, seen as Condition 4.
TEST_P(BossTouch, HurtsAndMayParalyse) {
  const TouchCase& c = GetParam();
  StartBoss(kScriptedBoss);  // its slot 3 paralyses
  Game().PlayerData.Guard = c.guard;
  Game().PlayerData.Life = c.life;
  A(c.part).State = 1;
  A(c.part).X = 250;
  A(c.part).Y = 250;
  Me().X = 240;  // 10 left of and 20 above the part: inside the window
  Me().Y = 230;
  CheckBossHitsPlayer(static_cast<uint8_t>(c.part));
  EXPECT_EQ(Game().PlayerData.Life, c.lifeAfter);
  EXPECT_EQ(Game().GameFlags[2], c.countdown);
  EXPECT_EQ(Game().PlayerData.Condition, c.condition);
  // State 2 is the knock-back, which also keeps the next touch from hurting.
  EXPECT_EQ(Me().State, 2);
  EXPECT_EQ(A(33).State, 1);
  EXPECT_EQ(A(33).X, 244);
  EXPECT_EQ(A(33).Y, 226);
  EXPECT_EQ(form_.sounds.back(), (RecordingForm::Sound{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossTouch,
    ::testing::Values(TouchCase{"BodyHurtsOnly", 2, 30, 25, 23, 50, 0},
                      TouchCase{"EffectSlotParalyses", 3, 30, 25, 23, 50, 4},
                      TouchCase{"LifeBelowTwoEndsAtZero", 4, 0, 1, 0, 80, 0},
                      TouchCase{"GuardOfEightyGivesNoTime", 2, 80, 25, 23, 0, 0},
                      TouchCase{"GuardAboveEightyGivesNoTimeEither", 2, 100, 25, 23, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call fails on distance alone and the second on the player's State alone. Life and the
// spark slot are checked once at the end, so either call getting through would show.
TEST_F(BossFightFixture, ATouchNeedsTheWindowAndAStandingPlayer) {
  StartBoss(kScriptedBoss);
  Me().X = Body().X - 28;  // just outside: the window is open at both ends
  Me().Y = Body().Y;
  CheckBossHitsPlayer(2);
  Me().X = Body().X;
  Me().State = 2;  // knocked back already
  CheckBossHitsPlayer(2);
  EXPECT_EQ(Game().PlayerData.Life, 25);
  EXPECT_EQ(A(33).State, 0);
}

// ---- Damage ---------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  int32_t answer;  // BosstoAttack's
  uint8_t lifeAfter;
  bool dies;
};

class BossDamage : public BossFightFixture, public ::testing::WithParamInterface<DamageCase> {};

// The answer is a signed 32-bit number and the life a byte, so it must be limited before the
// subtraction. Cut to a byte, -1 would become 255 and kill a boss that should lose nothing. Any
// answer of at least the remaining life ends at exactly 0.
TEST_P(BossDamage, TheLibraryAnswerIsTheDamage) {
  const DamageCase& c = GetParam();
  StartBoss(kScriptedBoss);
  Game().BossLife = 20;
  Script().Y = c.answer;
  WeaponOn(2);
  CheckPlayerHitsBoss(2, actWeapon);
  EXPECT_EQ(Log().DY, 0);  // asked once
  // The weapon is used up even when the answer is no damage, so one swing cannot be tested against
  // a later part.
  EXPECT_EQ(A(actWeapon).State, 0);
  EXPECT_EQ(A(34).State, 1);
  EXPECT_EQ(A(34).X, Body().X + 8);
  EXPECT_EQ(Game().BossLife, c.lifeAfter);
  EXPECT_EQ(Game().BossDying, c.dies ? 1 : 0);
  EXPECT_EQ(Game().Progress(), c.dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossDamage,
                         ::testing::Values(DamageCase{"Nothing", 0, 20, false},
                                           DamageCase{"Some", 3, 17, false},
                                           DamageCase{"AllButOne", 19, 1, false},
                                           DamageCase{"ExactlyTheLife", 20, 0, true},
                                           DamageCase{"MoreThanAByte", 300, 0, true},
                                           DamageCase{"NegativeIsNothing", -1, 20, false},
                                           DamageCase{"VeryNegativeIsNothing", -300, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows that the body alone carries the boss's life. The scripted answer of 5 would bring 6 down
// to 1 if it were applied.
TEST_F(BossFightFixture, AHitOnAPartAsksZakotoAttackAndHurtsNothing) {
  StartBoss(kScriptedBoss);
  Script().Y = 5;
  A(4) = TActorRec{1, 300, 300, 0, 0, 0, 0};
  WeaponOn(4);
  CheckPlayerHitsBoss(4, actWeapon);
  EXPECT_EQ(Log().DX, 0);
  // Still -1, so the body's question was not asked.
  EXPECT_EQ(Log().DY, -1);
  EXPECT_EQ(Game().BossLife, 6);
  EXPECT_EQ(A(36).State, 1);
}

}  // namespace
}  // namespace bossfight_test
