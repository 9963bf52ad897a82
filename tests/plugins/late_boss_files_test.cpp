// What bosses 4 to 7 bring besides their moves: the embedded sheets, the boss files that cut
// them, no memory of their own, and no reach beyond the table handed over.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "late_boss_harness.h"
#include "platform/video/bmp.h"

namespace late_boss_test {
namespace {

struct BossCase {
  int library, number, width, height, framesUsed;
};
constexpr BossCase kBosses[] = {
    {3, 4, 256, 256, 6}, {4, 5, 256, 256, 5}, {5, 6, 160, 160, 5}, {6, 7, 336, 256, 11}};

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each library carries its 8-bit sheet "BOSSG", found as "Bossg"; every cell the boss file
// names lies inside it and holds a picture on the transparent index 255.
TEST(LateBossFiles, SheetsAndBossFilesFitTogether) {
  for (const BossCase& c : kBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    auto res = plat::LoadResource(lib.module(), "Bossg", "BITMAP");
    ASSERT_TRUE(res);
    std::string why;
    auto sheet = plat::ReadDib(*res, &why);
    ASSERT_TRUE(sheet) << why;
    EXPECT_EQ(sheet->width, c.width);
    EXPECT_EQ(sheet->height, c.height);
    EXPECT_EQ(sheet->bitsPerPixel, 8);

    const auto file =
        ReadAll(std::string(TAMRISK_GAME_DIR) + "/Data/Boss" + std::to_string(c.number) + ".dat");
    ASSERT_FALSE(file.empty());
    const int k = file[0];
    ASSERT_EQ(file.size(), 20u + 4u * k);
    EXPECT_GE(k, c.framesUsed);
    const int life = file[1 + 4 * k];
    EXPECT_GT(life, 0);
    EXPECT_LT(life, 250);  // 250 and above are events in the life message
    for (int f = 0; f < k; ++f) {
      const int x = file[1 + 4 * f], y = file[2 + 4 * f], w = file[3 + 4 * f], h = file[4 + 4 * f];
      EXPECT_GT(w, 0);
      EXPECT_GT(h, 0);
      ASSERT_LE(x + w, sheet->width) << "frame " << f;
      ASSERT_LE(y + h, sheet->height) << "frame " << f;
      int drawn = 0, keyed = 0;
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
          (sheet->pixels[static_cast<size_t>(yy) * sheet->width + xx] == 255 ? keyed : drawn)++;
      EXPECT_GT(drawn, w * h / 5) << "frame " << f << " is nearly empty";
      EXPECT_GT(keyed, 0) << "frame " << f << " has no transparent edge";
    }
  }
}

// A script that visits every phase: the player walks a square around the room and hits the
// body now and then.
void Script(Fight& f, const BossLibrary& lib) {
  const int c = f.calls;
  f.A(0).X = 100 + (c / 7) % 400;
  f.A(0).Y = 60 + ((c / 7) / 400 % 2 ? 300 : 0) + (c / 3) % 40;
  if (c % 97 == 0) f.Hit(lib, c % 2 ? 72 : 9);
}

// Two fights run by one loaded library, call for call interleaved, end exactly as each run
// alone: the library remembers nothing between calls.
TEST(LateBossFiles, NoMemoryOutsideTheActorTableAndThePhase) {
  for (const BossCase& c : kBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    Fight alone(300, 240, 1, -1), a(300, 240, 1, -1), b(120, 400, 0, 2);
    int shots = 0;
    bool diverged = false;
    for (int i = 0; i < 5000; ++i) {
      Script(alone, lib);
      shots += alone.Step(lib).count > 0;
      Script(a, lib);
      a.Step(lib);
      Script(b, lib);
      b.A(0).X += 137;  // the second fight's player walks elsewhere
      b.Step(lib);
      diverged = diverged || b.body().X != a.body().X || b.body().Y != a.body().Y;
    }
    EXPECT_EQ(a.phase, alone.phase);
    for (size_t i = 0; i < alone.actors.size(); ++i) {
      const TActorRec &x = a.actors[i], &y = alone.actors[i];
      EXPECT_TRUE(x.State == y.State && x.X == y.X && x.Y == y.Y && x.Frame == y.Frame &&
                  x.DX == y.DX && x.DY == y.DY && x.Extra == y.Extra)
          << "slot " << i << ": " << x.X << "," << x.Y << " / " << y.X << "," << y.Y;
    }
    EXPECT_GT(shots, 3);
    EXPECT_TRUE(diverged);  // the second fight went its own way meanwhile
  }
}

// Handed a table shorter than its slots, a library moves nothing and touches nothing beyond.
TEST(LateBossFiles, NothingBeyondTheTableHandedOver) {
  for (const BossCase& c : kBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    for (int32_t high : {-1, 0, 1, 2, 3}) {
      std::vector<TActorRec> table(kActorHigh + 1);
      for (size_t i = 0; i < table.size(); ++i) {
        table[i].State = 1;
        table[i].X = table[i].Y = 100 + static_cast<int32_t>(i);
      }
      const std::vector<TActorRec> before = table;
      uint8_t phase = 0, count = 9, dy = 9, dx = 9;
      for (uint16_t t = 1; t <= 100; ++t)
        lib.move(table.data(), high, &phase, &count, &dy, &dx, t % 100, 300, 300);
      lib.toAttack(table.data(), high, 72);
      lib.toAttack(table.data(), high, 9);
      for (size_t i = std::max<int32_t>(high + 1, 0); i < table.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&table[i], &before[i], sizeof(TActorRec)))
            << "slot " << i << " with high " << high;
    }
  }
}

}  // namespace
}  // namespace late_boss_test
