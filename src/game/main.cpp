// Vornik: the game program. One window, run from the game folder (the current folder).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/mainsunit.h"
#include "game/net_players.h"
#include "game/net_setup.h"
#include "media/ddraw.h"
#include "platform/app/application.h"
#include "platform/app/message_box.h"
#include "platform/app/sdl_events.h"
#include "platform/video/sdl_display.h"

namespace {

bool EnvOn(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetProgramParameters(std::vector<std::string>(argv + 1, argv + argc));
  plat::SdlDisplay display;
  display.SetTitle("Tamrisk");
  SetDisplayBackend(&display);

  plat::SdlEventSource events;
  events.SetExposeHandler([&display] { display.Redraw(); });
  plat::SetMessageBoxPump([&events] { events.PumpWindowEvents(); });

  plat::Application app(events);
  app.Title = "Tamrisk";
  plat::SetMessageBoxTitle(app.Title);

  auto form = std::make_unique<TForm2>(app);
  Form2 = form.get();
  app.Guard([&] { form->FormCreate(); });

  app.Run([&] {
    form->FormShow();
    // For screenshots and desktop play: start in the window that F9 would give.
    if (EnvOn("TAMRISK_WINDOWED") && form->Started()) form->SwitchToWindowed();
  });

  app.Guard([&] { form->FormDestroy(); });
  Form2 = nullptr;
  form.reset();
  SetDisplayBackend(nullptr);
  return 0;
}
