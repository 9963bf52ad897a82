// A new character played as a plain player would: it buys two potions with its start money in
// the item shop, goes to stage 1's first boss, walks up to the beetle's drawn body, swings at
// it and drinks a potion when its life runs low. It knows nothing of how hits are counted: it
// aims its sword picture's middle at the middle of what is drawn of the boss (the boss file's
// rectangle of the body's Frame in the boss's sheet), leading a fast body by its last step.
// The real game runs in playtest, which is steered a few frames at a time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/video/bmp.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct Point {
  double x = 0, y = 0;
};

// The middle of the drawn (not transparent) pixels of every rectangle of Data/Boss<n>.dat in
// the boss's sheet.
std::vector<Point> DrawnMiddles(int boss, std::vector<std::pair<int, int>>* sizes = nullptr) {
  std::ifstream in(fs::path(TAMRISK_GAME_DIR) / "Data" / ("Boss" + std::to_string(boss) + ".dat"),
                   std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  const auto sheet = plat::ReadBmpFile(std::string(TAMRISK_BUILD_DIR) + "/sample_art/Gorlith" +
                                       std::to_string(boss - 1) + "Sheet.bmp");
  std::vector<Point> out;
  if (file.empty() || !sheet) return out;
  for (int k = 0; k < file[0] && 4 + 4 * k < static_cast<int>(file.size()); ++k) {
    const int x = file[1 + 4 * k], y = file[2 + 4 * k], w = file[3 + 4 * k], h = file[4 + 4 * k];
    double sx = 0, sy = 0;
    int n = 0;
    for (int v = 0; v < h; ++v)
      for (int u = 0; u < w; ++u)
        if (sheet->pixels[static_cast<size_t>(y + v) * sheet->width + x + u] != 255) {
          sx += u;
          sy += v;
          ++n;
        }
    out.push_back(n ? Point{sx / n, sy / n} : Point{});
    if (sizes) sizes->push_back({w, h});
  }
  return out;
}

// playtest with --steer: the state lines after every step the test hands over.
class SteeredGame {
 public:
  SteeredGame(const fs::path& dir, int seed, const std::string& script, const std::string& extra) {
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toGame[0], 0);
      dup2(fromGame[1], 1);
      close(toGame[1]);
      close(fromGame[0]);
      const std::string cmd = std::string("exec \"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" +
                              dir.string() + "\" --frames 6000 --seed " + std::to_string(seed) +
                              " --steer --keys \"" + script + "\" " + extra + " 2>/dev/null";
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    in_ = fdopen(fromGame[0], "r");
    out_ = fdopen(toGame[1], "w");
  }
  ~SteeredGame() {
    if (out_) fclose(out_);
    if (in_) fclose(in_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // The state lines up to the closing ".", empty at the end of the run.
  std::map<std::string, std::string> State() {
    std::map<std::string, std::string> s;
    char buf[4096];
    while (in_ && fgets(buf, sizeof buf, in_)) {
      std::string line(buf);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line == ".") return s;
      const size_t eq = line.find('=');
      if (eq != std::string::npos) s[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return {};
  }
  void Send(const std::string& steps) {
    if (!out_) return;
    std::fputs((steps + "\n").c_str(), out_);
    std::fflush(out_);
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

std::vector<int> Numbers(const std::string& csv) {
  std::vector<int> v;
  std::stringstream in(csv);
  for (std::string part; std::getline(in, part, ',');) v.push_back(std::atoi(part.c_str()));
  return v;
}

enum Dir { kUp, kRight, kDown, kLeft };
constexpr int kArrow[] = {38, 39, 40, 37};
constexpr int kShift = 16, kItems = 73, kRightKey = 39, kEscape = 27;

// The plain player's choices, one step of a few frames at a time.
class PlainPlayer {
 public:
  explicit PlainPlayer(std::vector<Point> middles) : middles_(std::move(middles)) {}

  std::string Next(std::map<std::string, std::string>& s) {
    std::string steps;
    const std::vector<int> body = Numbers(s["Boss2"]);
    if (s["GameMode"] != "0" || s["BossActive"] != "1" || s["BossDying"] == "1" || body.size() < 4 ||
        body[0] != 1 || body[3] >= static_cast<int>(middles_.size()))
      return "wait:1";
    const int frame = std::stoi(s["Frames"]);
    const double px = std::stoi(s["X"]), py = std::stoi(s["Y"]);
    Point c{body[1] + middles_[body[3]].x, body[2] + middles_[body[3]].y};
    // It sees where the body went since the last look and swings where it is about to be.
    const std::optional<std::pair<int, Point>> seen = last_;
    last_ = std::pair{frame, c};
    if (seen && frame > seen->first) {
      const double dt = frame - seen->first;
      c = {c.x + (c.x - seen->second.x) / dt * kLead, c.y + (c.y - seen->second.y) / dt * kLead};
    }
    if (s["State"] != "1") return Release() + "wait:1";  // knocked back
    const std::vector<int> items = Numbers(s["Items"]);
    const bool potion = items.size() > 1 && items[1] == 6;
    if (std::stoi(s["Life"]) <= 10 && potion) {
      // The item screen, the second entry (the first potion), use it, back to play.
      steps = Release() + "press:" + std::to_string(kItems);
      for (int i = 0; i < 5; ++i) steps += " press:" + std::to_string(kRightKey);
      return steps + " press:" + std::to_string(kShift) + " press:" + std::to_string(kEscape);
    }
    // The sword picture (32 x 32) shows 32 pixels before the character's picture.
    const Point sword[] = {{px + 16, py - 16}, {px + 48, py + 16}, {px + 16, py + 48}, {px - 16, py + 16}};
    int best = -1;
    double bestDist = 1e9;
    for (int d = 0; d < 4; ++d) {
      const double ex = std::abs(sword[d].x - c.x), ey = std::abs(sword[d].y - c.y);
      if (ex <= kAim && ey <= kAim && ex + ey < bestDist) {
        best = d;
        bestDist = ex + ey;
      }
    }
    if (best >= 0)
      return Release() + "press:" + std::to_string(kArrow[best]) + " press:" + std::to_string(kShift);
    // Otherwise it walks to the nearest place from which its swing meets the body.
    double tx = 0, ty = 0;
    bestDist = 1e9;
    for (int d = 0; d < 4; ++d) {
      const double sx = c.x - (sword[d].x - px), sy = c.y - (sword[d].y - py);
      const double dist = std::abs(sx - px) + std::abs(sy - py);
      if (dist < bestDist) {
        bestDist = dist;
        tx = sx;
        ty = sy;
      }
    }
    const double ex = tx - px, ey = ty - py;
    const int want = std::abs(ex) > std::abs(ey) ? (ex > 0 ? kRight : kLeft) : (ey > 0 ? kDown : kUp);
    if (holding_ != want) {
      steps = Release() + "down:" + std::to_string(kArrow[want]) + " ";
      holding_ = want;
    }
    return steps + "wait:2";
  }

 private:
  static constexpr double kAim = 12, kLead = 3;
  std::string Release() {
    if (holding_ < 0) return "";
    const std::string up = "up:" + std::to_string(kArrow[holding_]) + " ";
    holding_ = -1;
    return up;
  }
  std::vector<Point> middles_;
  std::optional<std::pair<int, Point>> last_;
  int holding_ = -1;
};

// A new character (preset 1) before the item shop's door; up into the shop, two potions (the
// first cell, 12 each) bought, out again; then (--goto-at) into stage 1's boss room.
const char* const kNewCharacterShops =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 wait:5 down:38 wait:12 up:38 wait:5 "
    "press:16 wait:2 press:16 wait:2 press:16 wait:3 press:16 wait:2 press:16 wait:3 "
    "press:27 wait:3 press:27 wait:3 press:27 wait:5 wait:10";

struct Outcome {
  bool won = false;
  int frames = 0, life = 0, bossLife = -1, potionsBought = 0;
};

Outcome PlayBoss1(const fs::path& dir, int seed) {
  SteeredGame game(dir, seed, kNewCharacterShops, "--place 2,0,152,184 --goto 1,1,2 --goto-at 115");
  PlainPlayer player(DrawnMiddles(1));
  Outcome o;
  bool fought = false;
  for (;;) {
    auto s = game.State();
    if (s.empty()) return o;
    o.frames = std::stoi(s["Frames"]);
    o.life = std::stoi(s["Life"]);
    o.bossLife = std::stoi(s["BossLife"]);
    if (!fought && s["BossActive"] == "1") {
      fought = true;
      const std::vector<int> items = Numbers(s["Items"]);
      for (int id : items) o.potionsBought += id == 6;
    }
    if (fought && s["BossActive"] != "1") {
      o.won = s["Area"] == "1" && o.bossLife == 0;
      game.Send("wait:1");
      return o;
    }
    if (o.frames > 5000) return o;
    game.Send(player.Next(s));
  }
}

class BossNewPlayer : public ::testing::Test {
 protected:
  ScratchFolder scratch_{"boss-new-player"};
};

TEST_F(BossNewPlayer, APlainPlayerBeatsStageOnesFirstBossInMostSeeds) {
  const std::vector<int> seeds = {1, 2, 3, 4, 5};
  int won = 0;
  for (int seed : seeds) {
    const fs::path dir = scratch_.path() / ("game" + std::to_string(seed));
    fs::copy(TAMRISK_GAME_DIR, dir, fs::copy_options::recursive);
    fs::remove(dir / "Data" / "player.dat");
    fs::remove(dir / "Data" / "Player.dat");
    const Outcome o = PlayBoss1(dir, seed);
    EXPECT_EQ(o.potionsBought, 2) << "seed " << seed;
    won += o.won;
    std::printf("seed %d: %s after %d frames, life %d, boss life %d\n", seed, o.won ? "won" : "lost",
                o.frames, o.life, o.bossLife);
  }
  EXPECT_GT(won * 2, static_cast<int>(seeds.size())) << won << " of " << seeds.size() << " won";
}

// Every picture of every boss has the middle of what is drawn of it where a sword picture
// aimed there hits (its top-left 11 pixels up or left of the part's to 27 down or right) and
// the part's touch hurts: a player who strikes at what he sees strikes where hits count.
TEST(BossPictures, WhatIsDrawnIsWhereHitsCount) {
  for (int boss = 1; boss <= 7; ++boss) {
    std::vector<std::pair<int, int>> sizes;
    const std::vector<Point> middles = DrawnMiddles(boss, &sizes);
    ASSERT_FALSE(middles.empty()) << "boss " << boss;
    for (size_t f = 0; f < middles.size(); ++f) {
      const double swordX = middles[f].x - 16, swordY = middles[f].y - 16;
      EXPECT_TRUE(swordX > -12 && swordX < 28 && swordY > -12 && swordY < 28)
          << "boss " << boss << " frame " << f << ": middle " << middles[f].x << "," << middles[f].y;
      EXPECT_LE(sizes[f].first, 56) << "boss " << boss << " frame " << f;
      EXPECT_LE(sizes[f].second, 56) << "boss " << boss << " frame " << f;
    }
  }
}

}  // namespace
