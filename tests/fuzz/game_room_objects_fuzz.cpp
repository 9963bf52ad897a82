// Room-object files of the town's house rooms (Data/<town>/RoomN.dat). The first input byte
// picks the room, the rest is the file. What must hold: a refused file leaves the room
// objects as they were; a taken one puts each object in its slot or empties it, and saving
// and loading again gives the same objects.
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int room = 1 + data[0] % 6;
  fuzzgame::FreshState state;
  TGameState& g = *state;
  const std::string file = "Data/Room" + std::to_string(room) + ".dat";
  fuzzgame::WriteFile(file, data + 1, size - 1);
  g.ActorTable[actRoomObject + 2].State = 7;
  g.ActorTable[actRoomObject + 2].Frame = 9;
  const TGameState before = g;
  try {
    LoadRoomObjects(room, 0, 0);
  } catch (const EGameError&) {
    FUZZ_CHECK(fuzzgame::Same(g.ActorTable, before.ActorTable));
    return 0;
  }
  TActorRec loaded[10];
  for (int i = 0; i < 10; ++i) {
    loaded[i] = g.ActorTable[actRoomObject + i];
    FUZZ_CHECK(loaded[i].State == 0 || (loaded[i].State == 7 && loaded[i].Frame > 3));
  }
  SaveRoomObjects(room);
  for (int i = 0; i < 10; ++i) g.ActorTable[actRoomObject + i] = TActorRec{};
  LoadRoomObjects(room, 0, 0);
  for (int i = 0; i < 10; ++i) {
    const TActorRec& a = g.ActorTable[actRoomObject + i];
    FUZZ_CHECK(a.State == loaded[i].State);
    if (a.State == 7) FUZZ_CHECK(fuzzgame::Same(a, loaded[i]));
  }
  return 0;
}
