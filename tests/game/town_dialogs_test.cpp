// Each facility's dialog as a script of confirm keys through its states, with the resulting
// player record and texts: the church, the magic mixer, the weapon smith, the inn, the training
// hall and the house dealer. (The item shop is with the stock, in town_shop_stock_test.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/game_key_dispatch.h"
#include "game/town_facilities.h"
#include "game/town_houses.h"
#include "town_support.h"

namespace {

// One confirm: the menu item (and the cell) under the cursors, then what the screen shows.
struct Step {
  // Written to SubCursor before the confirm, so it counts in the menu the previous step left open.
  // In a yes/no question 0 is yes and 1 is no; in state 0 the same numbers pick from the
  // facility's main menu.
  int sub;
  int cell;  // -1: the cell cursor stays
  // State and mode are those expected after the confirm, not before it.
  uint8_t state;
  uint8_t mode;
  const char* line0;  // nullptr: not checked; a "%d" stands for OfferPrice
};

// A script's setUp runs before the facility is entered and its check after the last step; either
// may be null. The name goes into the failure trace.
struct Script {
  const char* name;
  std::function<void(TGameState&)> setUp;
  std::vector<Step> steps;
  std::function<void(TGameState&)> check;
};

class Dialogs : public TownVisit {
 protected:
  // Plays each script as a visit of its own: fresh state, setUp, entry by the door, then one
  // FacilityStep per step with state, mode and first line compared. A failed EXPECT doesn't stop
  // the script, so later steps may fail as a result of the first one; look at the lowest step
  // number.
  void Run(uint8_t kind, const std::vector<Script>& scripts) {
    for (const Script& s : scripts) {
      SCOPED_TRACE(s.name);
      ScopedGameState fresh;  // each script starts from the fixture's player
      TGameState& t = fresh.state();
      // Only the player record and StandAlone are carried over. Whatever else a script depends on
      // must be set in its setUp, as MarketPrice is for the stone house.
      t.PlayerData = g.PlayerData;
      t.StandAlone = g.StandAlone;
      t.GameMode = gmPlay;
      // Has to come before EnterFacility, which builds the greeting and the menu from the state it
      // finds.
      if (s.setUp) s.setUp(t);
      EnterFacility(kind, false);
      int n = 0;
      for (const Step& st : s.steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        // The cursors are set directly instead of by keys, so a script can pick any item or cell
        // in one step. A cell of -1 matters after an offer: the yes must meet the cell that was
        // offered.
        t.SubCursor = st.sub;
        if (st.cell >= 0) t.MenuCursor = st.cell;
        FacilityStep();
        EXPECT_EQ(t.FacilityState, st.state);
        EXPECT_EQ(t.GameMode, st.mode);
        if (st.line0) {
          char want[256];
          // The expected line serves as the format string, so it may hold one %d and no other
          // percent sign. OfferPrice is read after the confirm, which lets a script follow a price
          // it doesn't know beforehand.
          std::snprintf(want, sizeof want, st.line0, t.OfferPrice);
          // The game keeps its lines in Shift-JIS while the scripts are written in UTF-8, hence
          // the conversion before comparing.
          EXPECT_EQ(plat::Cp932ToUtf8(t.FacilityLines[0].str()), want);
        }
      }
      if (s.check) s.check(t);
    }
  }
};

constexpr int kNone = -1;

// The main menu is pray, donate, confess, leave; state 1 is the question about the donation. At
// level 0 the prayer is heard from 73 experience on, and 72 is refused.
TEST_F(Dialogs, Church) {
  Run(fkChurch, {
      {"too little experience", [](TGameState& t) { t.PlayerData.ExpGauge = 72; },
       {{0, kNone, 0, gmFacility, " 経験はまだまだ不足です"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Level, 0); }},
      {"a prayer grants a level", [](TGameState& t) { t.PlayerData.ExpGauge = 73; t.PlayerData.Mind = 0; },
       {{0, kNone, 0, gmLevelUp, nullptr}},
       [](TGameState& t) {
         // The prayer raises the level at once and hands one point to the level-up screen.
         EXPECT_EQ(t.PlayerData.Level, 1);
         EXPECT_EQ(t.LevelUpPoints, 1);
         EXPECT_EQ(t.MenuCursor, 1);
         EXPECT_EQ(t.PlayerData.ExpGauge, 73) << "the level-up screen drains it";
       }},
      {"a donation, then a confession lifts the curse",
       [](TGameState& t) { t.PlayerData.Money = 15; t.PlayerData.Condition = 2; },
       {{1, kNone, 1, gmFacility, "寄付は1割を頂いています。いいですか？"},
        {0, kNone, 0, gmFacility, " 神の御加護がありますように"},
        {2, kNone, 0, gmFacility, "懺悔なさい、そして神に祈りなさい"}},
       [](TGameState& t) {
         // A tenth of 15 is 1 with the fraction dropped, which leaves 14.
         EXPECT_EQ(t.PlayerData.Money, 14);
         // 255 in OfferPrice is the mark of a donation made. The confession lifts the curse
         // (Condition 2) only with this mark, as the next script shows, and doesn't use it up.
         EXPECT_EQ(t.OfferPrice, 255);
         EXPECT_EQ(t.PlayerData.Condition, 0);
       }},
      {"no donation mark: the curse stays", [](TGameState& t) { t.PlayerData.Condition = 2; },
       {{2, kNone, 0, gmFacility, "懺悔なさい、そして神に祈りなさい"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Condition, 2); }},
      {"not cursed", nullptr, {{2, kNone, 0, gmFacility, "呪われていませんよ．．．"}}, nullptr},
      {"no to the donation brings the greeting back", nullptr,
       {{1, kNone, 1, gmFacility, nullptr}, {1, kNone, 0, gmFacility, "我がマカレドニア教会へようこそ。"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 100); }},
      {"leaving", nullptr, {{3, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
}

// The main menu is compounding, a hint, herbs, mixing a medicine, leaving. State 1 asks about the
// compounding fee, 2 about the herbs, 3 names the mixing fee and 4 waits for a cell. The herbs
// cost 8, and a player with exactly 8 is refused: here the money must exceed the price.
TEST_F(Dialogs, MagicMixer) {
  Run(fkMagicMixer, {
      {"herbs", [](TGameState& t) { t.PlayerData.Herbs = 10; },
       {{2, kNone, 2, gmFacility, "薬草は30枚一束で%dオンスで販売しています"},
        {0, kNone, 0, gmFacility, "お買い上げありがとうございます"}},
       [](TGameState& t) {
         // One bundle is 30 herbs: 10 + 30 = 40. From 226 the sum would be 256, and the count
         // stops at 255 instead.
         EXPECT_EQ(t.PlayerData.Herbs, 40);
         EXPECT_EQ(t.PlayerData.Money, 92);
       }},
      {"herbs at 226 become 255", [](TGameState& t) { t.PlayerData.Herbs = 226; },
       {{2, kNone, 2, gmFacility, nullptr}, {0, kNone, 0, gmFacility, nullptr}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Herbs, 255); }},
      {"money equal to the price is too little", [](TGameState& t) { t.PlayerData.Money = 8; },
       {{2, kNone, 2, gmFacility, nullptr}, {0, kNone, 0, gmFacility, "お金がたりません!"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 8); }},
      {"the compounding fee opens the circle", nullptr,
       {{0, kNone, 1, gmFacility, "料金が%dオンスかかりますがいいですか？"}, {0, kNone, 1, gmCompound, nullptr}},
       [](TGameState& t) {
         // The fee is held only to its range, 10 to 24, but the money must fall by exactly the fee
         // that was named.
         EXPECT_GE(t.OfferPrice, 10);
         EXPECT_LE(t.OfferPrice, 24);
         EXPECT_EQ(t.PlayerData.Money, 100 - t.OfferPrice);
       }},
      {"mixing by magic toggles bit 3 for three herbs",
       [](TGameState& t) { t.PlayerData.Herbs = 4; t.PlayerData.Items[2] = TItemRec{7, 1, 0, 0}; },
       {{3, kNone, 3, gmFacility, "薬草の調合には %dオンスかかります。"},
        {3, kNone, 4, gmFacilitySlot, "どの薬に調合しますか？"},
        {3, 2, 0, gmFacility, "調合が成功しました。"}},
       [](TGameState& t) {
         // Item 3 of the mixing menu works on bit 3 of MaskA: 1 | 8 = 9. Cell 2 in the last step
         // is the index in Items.
         EXPECT_EQ(t.PlayerData.Items[2].MaskA, 1 | 8);
         EXPECT_EQ(t.PlayerData.Herbs, 1);
         EXPECT_EQ(t.PlayerData.Money, 90);
       }},
      {"an empty cell fails and the fee is gone", nullptr,
       {{3, kNone, 3, gmFacility, nullptr}, {0, kNone, 4, gmFacilitySlot, nullptr},
        {0, 4, 0, gmFacility, "調合に失敗しました。"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 90); }},
      {"a hint keeps the menu", nullptr, {{1, kNone, 0, gmFacility, nullptr}}, nullptr},
      {"leaving", nullptr, {{4, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
}

// The main menu is goods, repair, leave. State 1 is a yes/no question both for a purchase, with
// the grid still open (gmFacilitySlot), and for a repair, in the plain menu (gmFacility). As at
// the mixer, money equal to the price doesn't buy.
TEST_F(Dialogs, WeaponSmith) {
  Run(fkWeaponSmith, {
      {"buying weapon kind 1", nullptr,
       {{0, kNone, 0, gmFacilitySlot, "好きなものをみていってくれや"},
        {0, 1, 1, gmFacilitySlot, "それは45オンスしまっさ？"},
        {0, kNone, 0, gmFacilitySlot, "ありがとさ～ん"}},
       [](TGameState& t) {
         // One bit per weapon kind: buying kind 1 sets 1 << 1 = 2. The player owned none before.
         EXPECT_EQ(t.PlayerData.WeaponBits, 2);
         EXPECT_EQ(t.PlayerData.Money, 55);
         // MenuHigh is the index of the last menu item, so 0 means a single item, for which no
         // menu window is drawn.
         EXPECT_EQ(t.MenuHigh, 0) << "the grid stays without a menu";
       }},
      {"money equal to the price", [](TGameState& t) { t.PlayerData.Money = 30; },
       {{0, kNone, 0, gmFacilitySlot, nullptr}, {0, 0, 1, gmFacilitySlot, nullptr},
        {0, kNone, 0, gmFacilitySlot, "金がたんねえな"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.WeaponBits, 0); }},
      {"an empty cell does nothing", nullptr,
       {{0, kNone, 0, gmFacilitySlot, nullptr}, {0, 12, 0, gmFacilitySlot, "好きなものをみていってくれや"}}, nullptr},
      {"the repair of a new kind-0 weapon",
       [](TGameState& t) { t.PlayerData.Weapon = 0; t.PlayerData.Durability[0] = 50; },
       {{1, kNone, 1, gmFacility, "今持ってるあんたの武器はまだまだいけますな"},
        {0, kNone, 0, gmFacility, "よっしゃ、直ったでえ、大事にせえや"}},
       [](TGameState& t) {
         // The price follows from the wear: (255 - 50) / 3 = 68, plus 18 is 86, halved is 43.
         EXPECT_EQ(t.OfferPrice, 43);
         EXPECT_EQ(t.PlayerData.Money, 57);
         // The repaired durability is held only to a lower bound, not to one value.
         EXPECT_GE(t.PlayerData.Durability[0], 206);
       }},
      {"no to the repair", [](TGameState& t) { t.PlayerData.Durability[0] = 19; },
       {{1, kNone, 1, gmFacility, "今持ってるあんたの武器はかなり痛んでまっせ"},
        {1, kNone, 0, gmFacility, "そうけい、またおいでな"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Durability[0], 19); }},
      {"the special skill slot has nothing to repair",
       [](TGameState& t) { t.PlayerData.Weapon = 10; t.PlayerData.Durability[6] = 7; },
       {{1, kNone, 0, gmFacility, "今は鍛える武器を持ってねえようだな"},
        {0, kNone, 0, gmFacilitySlot, nullptr}},
       [](TGameState& t) {
         // Nothing was offered, so the dialog stayed in its main menu, and the second confirm
         // opened the goods instead of agreeing to a repair.
         EXPECT_EQ(t.PlayerData.Durability[6], 7);
         EXPECT_EQ(t.PlayerData.Money, 100);
       }},
      {"leaving", nullptr, {{2, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
  // The remark by durability, and the line with the price.
  const struct { uint8_t d; const char* remark; } remarks[] = {
      {19, "かなり痛んでまっせ"}, {20, "わりと痛んでまっせ"}, {39, "わりと痛んでまっせ"}, {40, "まだまだいけますな"}};
  // The values sit on both sides of each limit: below 20, from 20 to 39, and from 40 on.
  for (const auto& r : remarks) {
    g.PlayerData.Durability[0] = r.d;
    // Going in again puts the dialog back to its main menu; the last round left it in the yes/no
    // question.
    EnterFacility(fkWeaponSmith, false);
    Confirm(1);
    EXPECT_EQ(Line(0), std::string("今持ってるあんたの武器は") + r.remark);
    // Both divisions drop the fraction, and the order matters: for 40 it is 215 / 3 = 71, plus 18
    // is 89, halved is 44. For 19 the price is 48.
    EXPECT_EQ(Line(1), "いちよ、" + std::to_string(((255 - r.d) / 3 + 18) / 2) + "オンスかかるけど、どうする?");
  }
}

// A night costs 10 plus twice the level, kept in one byte: 30 at level 10, and 10 + 246 = 256 at
// level 123 becomes 0. Here money equal to the price is enough, unlike at the mixer and the smith.
// The rest ends the visit in gmContinue.
TEST_F(Dialogs, Inn) {
  Run(fkInn, {
      {"a night's rest", [](TGameState& t) { t.PlayerData.Condition = 1; t.PlayerData.Life = 3; },
       {{0, kNone, 1, gmFacility, "一泊10オンスやけど、よか？"}, {0, kNone, 0, gmContinue, nullptr}},
       [this](TGameState& t) {
         EXPECT_EQ(t.PlayerData.Money, 90);
         // The rest heals Condition 1 but not the curse, 2, which is left to the church.
         EXPECT_EQ(t.PlayerData.Condition, 0);
         const std::vector<uint8_t> saved = FileBytes("Player.dat");
         ASSERT_EQ(saved.size(), sizeof(TPlayerData));
         // Byte 6 of the record is the money. Finding 90 there shows that the price was taken
         // before the file was written.
         EXPECT_EQ(saved[6], 90) << "the player file holds the money after the rest";
       }},
      {"the curse stays", [](TGameState& t) { t.PlayerData.Condition = 2; t.PlayerData.Level = 10; },
       {{0, kNone, 1, gmFacility, "一泊30オンスやけど、よか？"}, {0, kNone, 0, gmContinue, nullptr}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Condition, 2); }},
      {"money equal to the price is enough", [](TGameState& t) { t.PlayerData.Money = 10; },
       {{0, kNone, 1, gmFacility, nullptr}, {0, kNone, 0, gmContinue, nullptr}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 0); }},
      {"too little money", [](TGameState& t) { t.PlayerData.Money = 9; },
       {{0, kNone, 1, gmFacility, nullptr}, {0, kNone, 0, gmFacility, "お金が足りなかよ"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 9); }},
      {"level 123 wraps the price to 0", [](TGameState& t) { t.PlayerData.Level = 123; },
       {{0, kNone, 1, gmFacility, "一泊0オンスやけど、よか？"}}, nullptr},
      {"no leads back to the menu with its own lines", nullptr,
       {{0, kNone, 1, gmFacility, nullptr}, {1, kNone, 0, gmFacility, "どうもいらしゃいませ。お疲れでがしょっ？"}},
       [](TGameState& t) {
         // Item 1 means no in the question but leave in the main menu; here it must lead back to
         // the menu, with nothing paid.
         EXPECT_EQ(t.PlayerData.Money, 100);
         EXPECT_EQ(plat::Cp932ToUtf8(t.FacilityLines[1].str()), " 心行くまでお休みくんさい");
         // Two items, so the last index is 1. It is asserted first because the next line reads the
         // menu's text.
         ASSERT_EQ(t.MenuHigh, 1);
         EXPECT_EQ(plat::Cp932ToUtf8(t.MenuItems[0].str()), "泊まる");
       }},
      {"leaving", nullptr, {{1, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
}

// A lesson costs 20, so 19 is refused and the skill stays as it was. State 1 is the list of
// skills, and its item 6 gives up.
TEST_F(Dialogs, TrainingHall) {
  Run(fkTrainingHall, {
      {"learning swordsmanship", [](TGameState& t) { t.PlayerData.SkillKind = 5; t.PlayerData.SkillLevel = 40; },
       {{0, kNone, 1, gmFacility, "修行は次の中から選びなさい。"},
        {4, kNone, 0, gmFacility, "それでは修行に精進せいよ..."}},
       [](TGameState& t) {
         // The kind is the list's item plus one, 4 + 1 = 5, since 0 stands for having no skill.
         EXPECT_EQ(t.PlayerData.SkillKind, 5);
         EXPECT_EQ(t.PlayerData.SkillLevel, 0) << "also for the skill held";
         EXPECT_EQ(t.PlayerData.Money, 80);
         EXPECT_EQ(plat::Cp932ToUtf8(t.FacilityLines[1].str()), "そなたの技は剣術である");
         EXPECT_EQ(t.SubCursor, 0);
       }},
      {"too little money", [](TGameState& t) { t.PlayerData.Money = 19; },
       {{0, kNone, 1, gmFacility, nullptr}, {1, kNone, 0, gmFacility, "お金が足りぬぞ！"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.SkillKind, 0); }},
      {"giving up brings the greeting back", nullptr,
       {{0, kNone, 1, gmFacility, nullptr}, {6, kNone, 0, gmFacility, "ここは新たな技を極める修行場である"}},
       nullptr},
      {"no skill", nullptr, {{1, kNone, 0, gmFacility, "そなたに技はないぞ！"}}, nullptr},
      {"leaving", nullptr, {{2, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
  // Each limit is tried from both sides: 20, 50 and 80 are the first levels of the next remark.
  const struct { uint8_t level; const char* line1; } levels[] = {
      {19, "まだまだ鍛えねばならんぞ"}, {20, "そろそろ本格的になってきたのお"}, {49, "そろそろ本格的になってきたのお"},
      {50, "油断は大敵じゃ"}, {79, "油断は大敵じゃ"}, {80, "そろそろ力がついてきたのお"}};
  // Some skill must be held, or the hall answers that there is none and never names a level.
  g.PlayerData.SkillKind = 1;
  for (const auto& l : levels) {
    g.PlayerData.SkillLevel = l.level;
    EnterFacility(fkTrainingHall, false);
    Confirm(1);
    EXPECT_EQ(Line(0), "そなたのスキルレベルは" + std::to_string(l.level) + " である。");
    EXPECT_EQ(Line(1), l.line1);
  }
}

// The main menu is build, sell, duplicate a key, leave. State 1 lists the houses, 2 waits for the
// key of a house to sell and 4 asks about its price; 5 and 6 do the same for the duplicate key.
// State 3 follows a purchase and explains how to build.
TEST_F(Dialogs, HouseDealer) {
  // Set before Run, which copies it into each script's state. In play alone the dealer would offer
  // nothing but leaving.
  g.StandAlone = 0;
  // The key's number is kMasterKey0 plus the index in HouseTable, so the 2 in both lines must
  // agree.
  auto ownHouse2 = [](TGameState& t) {
    t.HouseTable[2] = THouseRec{1, 0, 3, 6, 1, 0};  // wooden, in room (3, 1)
    t.PlayerData.Items[1].Id = kMasterKey0 + 2;
  };
  Run(fkHouseDealer, {
      {"a wooden house bought", [](TGameState& t) { t.PlayerData.Money = 200; },
       {{0, kNone, 1, gmFacility, "どの家をお建てになられますか？"},
        {0, kNone, 3, gmFacility, "お買い上げありがとうございます！"},
        {0, kNone, 3, gmFacility, "家は建てたいと思われる場所(マークがでます)"}},
       [](TGameState& t) {
         // The wooden house costs 150: 200 - 150 = 50. It isn't placed yet; the purchase is kept
         // as a pending kind, with 255 in OfferPrice as the mark that one was bought.
         EXPECT_EQ(t.PlayerData.Money, 50);
         EXPECT_EQ(t.PendingHouseKind(), 1);
         EXPECT_EQ(t.OfferPrice, 255);
       }},
      {"a stone house at market 40 is too dear", [](TGameState& t) { t.MarketPrice = 40; t.PlayerData.Money = 255; },
       {{0, kNone, 1, gmFacility, nullptr}, {1, kNone, 0, gmFacility, "すいません、予算が足りないようですね"}},
       [](TGameState& t) { EXPECT_EQ(t.PendingHouseKind(), 0); }},
      {"a house sold back by its master key", ownHouse2,
       {{1, kNone, 2, gmFacilitySlot, "それでは、お売りになる家の鍵を選んで下さい。"},
        {0, 1, 4, gmFacilitySlot, "その物件は210オンスでどうですか？"},
        {0, kNone, 0, gmFacility, "ありがとうございます！"}},
       [](TGameState& t) {
         // 100 + 210 would be 310.
         EXPECT_EQ(t.PlayerData.Money, 255) << "at most 255";
         EXPECT_EQ(t.PlayerData.Items[1].Id, 0);
         EXPECT_EQ(t.HouseTable[2].Owner, 0);
         // The entry isn't emptied altogether: the owner goes, but the kind becomes the demolished
         // one.
         EXPECT_EQ(t.HouseTable[2].Kind, kHouseDemolished);
       }},
      {"a duplicate key is no master key", [](TGameState& t) { t.PlayerData.Items[0].Id = kDuplicateKey0; },
       {{1, kNone, 2, gmFacilitySlot, nullptr}, {0, 0, 2, gmFacilitySlot, "それはマスターキーじゃありませんね？"},
        {0, 3, 2, gmFacilitySlot, "家しか買うことができませんが..."}},
       nullptr},
      {"a duplicate key made", ownHouse2,
       {{2, kNone, 5, gmFacilitySlot, "お作りになる鍵のマスター鍵を選んで下さい。"},
        {0, 3, 5, gmFacilitySlot, "鍵を選んでください..."},
        {0, 1, 6, gmFacilitySlot, "%dオンスで代行鍵をお作りします？"},
        {0, kNone, 0, gmFacility, "ありがとうございます。"}},
       [](TGameState& t) {
         // The copy takes the first empty entry, 0, and carries the same house index as the master
         // key, which stays in entry 1. It costs 20.
         EXPECT_EQ(t.PlayerData.Items[0].Id, kDuplicateKey0 + 2);
         EXPECT_EQ(t.PlayerData.Money, 80);
       }},
      {"no room for a duplicate key: nothing paid",
       [ownHouse2](TGameState& t) {
         ownHouse2(t);
         // Only empty entries are filled, so the master key in entry 1 survives. These five are
         // enough for the player to count as fully loaded.
         for (int i = 0; i < 5; ++i)
           if (t.PlayerData.Items[i].Id == 0) t.PlayerData.Items[i].Id = 6;
       },
       {{2, kNone, 5, gmFacilitySlot, nullptr}, {0, 1, 6, gmFacilitySlot, nullptr},
        {0, kNone, 0, gmFacility, "持ち物がいっぱいですよ！"}},
       [](TGameState& t) { EXPECT_EQ(t.PlayerData.Money, 100); }},
      {"leaving", nullptr, {{3, kNone, 0, gmPlay, nullptr}}, nullptr},
  });
  // The kinds with their prices.
  EnterFacility(fkHouseDealer, false);
  // Opens the list of houses. At 250 the stone house would be within reach of 255, so the refusal
  // in the script above comes from MarketPrice 40.
  Confirm(0);
  EXPECT_EQ(Menu(), (std::vector<std::string>{"木造:150", "石造:250", "やめる"}));
}

// StandAlone keeps the fixture's value here. The only item is to leave, so item 0, which opens the
// house list in network play, ends the visit.
TEST_F(Dialogs, HouseDealerInPlayAloneOnlyLeaves) {
  EnterFacility(fkHouseDealer, false);
  Confirm(0);
  EXPECT_EQ(g.GameMode, gmPlay);
}

}  // namespace
