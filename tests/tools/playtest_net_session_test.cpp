// Three real game instances on 127.0.0.1 play one session: a host and two joiners go
// through the set-up screen into play, each walks its own way, and each machine's state
// shows the other two where they stand on their own machines.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/scratch_folder.h"
#include "support/playtest_state.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A UDP port nobody holds right now, so parallel runs do not meet each other.
int FreeUdpPort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  if (s >= 0) close(s);
  return port;
}

using State = std::map<std::string, std::string>;


// The title menu's new game with preset 1, which opens the network set-up screen.
const std::string kNewCharacter = "wait:2 press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 ";

std::string Presses(int vk, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "press:" + std::to_string(vk) + " wait:1 ";
  return s;
}

class NetSessionPlaytest : public ::testing::Test {
 protected:
  struct Instance {
    std::string role, name, keys;
    std::string extra = {};                               // further options
    fs::path dir = {}, state = {}, err = {}, png = {};  // set by Start
    pid_t pid = 0;
  };

  void Start(Instance& in, int port) {
    in.dir = dir_ / in.name;
    fs::copy(TAMRISK_GAME_DIR, in.dir, fs::copy_options::recursive);
    fs::remove(in.dir / "Data" / "player.dat");
    in.state = dir_ / (in.name + ".txt");
    in.err = dir_ / (in.name + ".err");
    in.png = dir_ / (in.name + ".png");
    const std::string cmd = std::string("exec \"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + in.dir.string() +
                            "\" --frames 600 --seed 5 --linger 3000 --" + in.role + " " + in.name + " " + in.extra + " --keys \"" + in.keys +
                            "\" --state \"" + in.state.string() + "\" --png \"" + in.png.string() + "\" 2>\"" +
                            in.err.string() + "\"";
    const std::string address = "TAMRISK_NET_ADDRESS=127.0.0.1:" + std::to_string(port);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("TAMRISK_NET_ADDRESS=", 0) != 0) env.emplace_back(*e);
    env.push_back(address);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&in.pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), envp.data()), 0);
  }

  int Finish(Instance& in) {
    int status = 0;
    waitpid(in.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Starts the instances in order, each 200 ms after the one before (the host's session is
  // open before the others look for it, the joiners join in a known order), waits for all
  // and answers their state files.
  std::vector<State> Play(std::vector<Instance>& in, int port) {
    for (size_t k = 0; k < in.size(); ++k) {
      if (k > 0) usleep(200 * 1000);
      Start(in[k], port);
    }
    std::vector<State> st;
    for (Instance& i : in) {
      EXPECT_EQ(Finish(i), 0) << i.name << ": " << Err(i);
      st.push_back(ReadPlaytestState(i.state));
    }
    return st;
  }

  std::string Err(const Instance& in) {
    std::ifstream f(in.err);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  ScratchFolder scratch_{"tamrisk-netplay"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(NetSessionPlaytest, HostAndTwoJoinersSeeEachOtherInTheTown) {
  const int port = FreeUdpPort();
  ASSERT_GT(port, 0);
  // The host waits in the set-up screen for both joiners, then starts (row 1, confirm);
  // the joiners declare readiness and wait for the start. Each walks its own way with
  // single presses, each of which announces the position, and waits until the session
  // has gone quiet. They start on one place and push each other apart on the way out,
  // which nobody announces: once all stand well apart, one more press each announces
  // where each stands.
  auto walk = [](int vk, int n) { return Presses(vk, n) + "wait:4 hold:quiet=600 " + Presses(vk, 1) + "wait:4 hold:quiet=600"; };
  std::vector<Instance> in(3);
  in[0] = {"host", "Hoster", kNewCharacter + "hold:players=3 press:40 wait:1 press:16 wait:4 " + walk(39, 12)};
  in[1] = {"join", "Bee", kNewCharacter + "press:40 wait:1 press:16 hold:mode=0 wait:4 " + walk(37, 12)};
  in[2] = {"join", "Cee", kNewCharacter + "press:40 wait:1 press:16 hold:mode=0 wait:4 " + walk(40, 14)};
  std::vector<State> st = Play(in, port);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(in[k].name);
    EXPECT_EQ(st[k]["GameMode"], std::to_string(gmPlay));
    EXPECT_EQ(st[k]["StandAlone"], "0");
    EXPECT_EQ(st[k]["PlayerCount"], "3");
    EXPECT_EQ(st[k]["MyPlayerNo"], std::to_string(k));
    EXPECT_EQ(st[k]["RecordsDropped"], "0");
    EXPECT_EQ(st[k]["Messages"], "0");
  }
  // Each machine sees the other two in the room they stand in, where they last announced
  // themselves: at most one walking press behind their own place.
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) {
      if (j == k) continue;
      SCOPED_TRACE(in[k].name + " sees " + in[j].name);
      const std::string line = st[k]["Player" + std::to_string(j)];
      int rx = -1, ry = -1, x = -1, y = -1;
      ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%d", &rx, &ry, &x, &y), 4) << line;
      EXPECT_EQ(rx, std::stoi(st[j]["RoomX"]));
      EXPECT_EQ(ry, std::stoi(st[j]["RoomY"]));
      EXPECT_NEAR(x, std::stoi(st[j]["X"]), 8);
      EXPECT_NEAR(y, std::stoi(st[j]["Y"]), 8);
    }
  }
  // They did walk: everyone left the home-town start its own way.
  EXPECT_GT(std::stoi(st[0]["X"]), 200);
  EXPECT_LT(std::stoi(st[1]["X"]), 200);
  EXPECT_GT(std::stoi(st[2]["Y"]), 250);
}

TEST_F(NetSessionPlaytest, AGiftOfMoneyGoesFromTheJoinerToTheHost) {
  const int port = FreeUdpPort();
  ASSERT_GT(port, 0);
  // The joiner opens the send screen (S), raises the money entry to 5 (right five times)
  // for the first player of the list, the host, and confirms; both wait for quiet.
  std::vector<Instance> in(2);
  in[0] = {"host", "Hoster", kNewCharacter + "hold:players=2 press:40 wait:1 press:16 wait:4 hold:quiet=800"};
  in[1] = {"join", "Bee", kNewCharacter + "press:40 wait:1 press:16 hold:mode=0 wait:4 press:83 wait:2 " +
                              Presses(39, 5) + "press:16 wait:4 hold:quiet=800"};
  std::vector<State> st = Play(in, port);
  ASSERT_EQ(st[1]["GameMode"], std::to_string(gmPlay));  // the send closed the screen
  const int start = std::stoi(st[0]["Money"]) - 5;
  EXPECT_GE(start, 5);
  EXPECT_EQ(std::stoi(st[1]["Money"]), start - 5);
  EXPECT_EQ(st[0]["RecordsDropped"], "0");
}

TEST_F(NetSessionPlaytest, AWalkerIsPushedBackByAPlayerStandingStill) {
  const int port = FreeUdpPort();
  ASSERT_GT(port, 0);
  // Both start on the same place of the town. The host walks right and then stands still
  // (pushing the joiner away on its way); once the host has gone quiet, the joiner walks
  // right after it, further than the host went, and would end beyond it if nobody pushed.
  const int hostSteps = 20, walkerSteps = 30;
  std::vector<Instance> in(2);
  in[0] = {"host", "Hoster", kNewCharacter + "hold:players=2 press:40 wait:1 press:16 wait:4 " +
                                 Presses(39, hostSteps) + "wait:4 hold:quiet=1500"};
  in[1] = {"join", "Bee", kNewCharacter + "press:40 wait:1 press:16 hold:mode=0 wait:4 hold:quiet=500 " +
                              Presses(39, walkerSteps) + "wait:4 hold:quiet=600"};
  std::vector<State> st = Play(in, port);
  for (const State& s : st) {
    ASSERT_EQ(s.at("GameMode"), std::to_string(gmPlay));
    ASSERT_EQ(s.at("StandAlone"), "0");
  }
  ASSERT_EQ(st[0]["RoomX"], st[1]["RoomX"]);
  ASSERT_EQ(st[0]["RoomY"], st[1]["RoomY"]);
  const int hostX = std::stoi(st[0]["X"]), walkerX = std::stoi(st[1]["X"]);
  int rx = -1, ry = -1, seenWalkerX = -1, seenHostX = -1, y = -1;
  ASSERT_EQ(std::sscanf(st[0]["Player1"].c_str(), "%d,%d,%d,%d", &rx, &ry, &seenWalkerX, &y), 4);
  ASSERT_EQ(std::sscanf(st[1]["Player0"].c_str(), "%d,%d,%d,%d", &rx, &ry, &seenHostX, &y), 4);
  // The walker saw the host standing where it stopped, one step before its last place.
  EXPECT_NEAR(seenHostX, hostX, 4);
  // The walker walked, announcing each step to the host...
  EXPECT_GE(std::stoi(st[1]["SentTo0"]), walkerSteps);
  // ...far enough to pass the host, and was pushed back each time it came within 40
  // pixels (a push from just inside puts it at most 82 away): it never got past, on its
  // own machine nor on the host's.
  EXPECT_LE(walkerX, seenHostX - 40);
  EXPECT_GT(walkerX, seenHostX - 90);
  EXPECT_LE(seenWalkerX, hostX - 40);
  EXPECT_EQ(st[0]["State"], "1");
}

TEST_F(NetSessionPlaytest, NamesTypedWithTheNumpadAndF1PlayInATownFolderOfTheirOwn) {
  const int port = FreeUdpPort();
  ASSERT_GT(port, 0);
  // The host types "Ann", numpad 0 and F1 (bytes 0x80 and 0x90), the joiner "Bee" and
  // numpad 2 (0x82, a first byte with nothing after it). Once in play the host builds the
  // house it bought at the left place of town room (3, 0), walks in through its door and
  // out again.
  const std::string house = "down:40 wait:48 up:40 down:39 wait:22 up:39 down:38 wait:14 up:38 wait:20 "
                            "down:40 wait:60 up:40 wait:20 ";
  std::vector<Instance> in(2);
  in[0] = {"host", "Ann", kNewCharacter + "hold:players=2 press:40 wait:1 press:16 wait:4 press:90 wait:5 " + house +
                              "hold:quiet=800",
           "--name-keys 96,112 --place 3,0,200,100 --pending-house 1"};
  in[1] = {"join", "Bee", kNewCharacter + "press:40 wait:1 press:16 hold:mode=0 wait:4 hold:quiet=800",
           "--name-keys 98"};
  std::vector<State> st = Play(in, port);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(in[k].name);
    EXPECT_EQ(st[k]["Messages"], "0") << st[k]["Message1"];
    EXPECT_EQ(st[k]["GameMode"], std::to_string(gmPlay));
    EXPECT_EQ(st[k]["StandAlone"], "0");
    EXPECT_EQ(st[k]["PlayerCount"], "2");
  }
  // The host came back out of its house into the town.
  EXPECT_EQ(st[0]["Area"], "0");
  EXPECT_EQ(st[0]["Facility"], "7");
  // Both machines keep the town's files in the one folder spelled from the host's name:
  // the house file on both, the room file of the house on the host.
  const fs::path town = fs::path("Data") / "Ann-80-90";
  auto size = [](const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? -1 : static_cast<long long>(n);
  };
  for (const Instance& i : in) {
    SCOPED_TRACE(i.name);
    EXPECT_EQ(size(i.dir / town / "Ann-80-90.dat"), 48);
    EXPECT_FALSE(fs::exists(i.dir / "Data" / ".dat"));
  }
  EXPECT_EQ(size(in[0].dir / town / "Room1.dat"), 60);
}

}  // namespace
