#include "platform/app/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <iconv.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace plat {

namespace {

std::vector<RecordedMessage>& Recorded() {
  static std::vector<RecordedMessage> v;
  return v;
}
std::optional<bool>& HeadlessSetting() {
  static std::optional<bool> v;
  return v;
}
std::function<void(const RecordedMessage&)>& Observer() {
  static std::function<void(const RecordedMessage&)> f;
  return f;
}
std::string& Title() {
  static std::string t = "Tamrisk";
  return t;
}

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n) return false;
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string Cp932ToUtf8(const std::string& in) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) break;
      // A byte that is no CP932 character: show a replacement and go on.
      if (dstLeft < 3) break;
      std::memcpy(dst, "\xEF\xBF\xBD", 3);
      dst += 3;
      dstLeft -= 3;
      ++src;
      --srcLeft;
    }
  }
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

bool EnvHeadless() {
  const char* forced = std::getenv("TAMRISK_HEADLESS");
  if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return true;
  const char* display = std::getenv("DISPLAY");
  return !(display && *display);
}

// A request to end (SIGTERM, SIGINT) that came while a box was open. The box's own loop does
// not see the program's event queue, so the request is held here, the box is closed as if OK
// had been pressed, and the signal is raised again for the program's own handler once the
// box is gone: the program then ends the way it ends for any close request.
volatile sig_atomic_t endRequestedDuringBox = 0;

void NoteEndRequest(int sig) { endRequestedDuringBox = sig; }

std::function<void()>& Pump() {
  static std::function<void()> f;
  return f;
}

// Runs every 50 ms while a box is open.
void WhileTheBoxIsOpen(void*) {
  if (endRequestedDuringBox) {
    while (Fl_Window* w = Fl::first_window()) w->hide();
    return;
  }
  if (Pump()) Pump()();
  Fl::repeat_timeout(0.05, WhileTheBoxIsOpen);
}

class EndRequestsCloseTheBox {
 public:
  EndRequestsCloseTheBox() {
    endRequestedDuringBox = 0;
    struct sigaction sa {};
    sa.sa_handler = NoteEndRequest;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &oldTerm_);
    sigaction(SIGINT, &sa, &oldInt_);
    Fl::add_timeout(0.05, WhileTheBoxIsOpen);
  }
  ~EndRequestsCloseTheBox() {
    Fl::remove_timeout(WhileTheBoxIsOpen);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
    if (const int sig = endRequestedDuringBox) {
      endRequestedDuringBox = 0;
      ::raise(sig);
    }
  }
  EndRequestsCloseTheBox(const EndRequestsCloseTheBox&) = delete;
  EndRequestsCloseTheBox& operator=(const EndRequestsCloseTheBox&) = delete;

 private:
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};

void ShowWithFltk(const std::string& text, const std::string& caption, MessageKind kind) {
  static bool fontsSet = false;
  if (!fontsSet) {
    // The Xft build of the toolkit takes fontconfig names; the leading space is the
    // "regular" attribute.
    Fl::set_font(FL_HELVETICA, " IPAGothic");
    Fl::set_font(FL_HELVETICA_BOLD, "BIPAGothic");
    fl_message_font(FL_HELVETICA, 14);
    fl_close = "OK";  // the one button of the system's boxes
    fontsSet = true;
  }
  fl_message_title(caption.c_str());
  EndRequestsCloseTheBox endRequests;
  switch (kind) {
    case MessageKind::Error:
    case MessageKind::Warning:
      fl_alert("%s", LabelText(text).c_str());
      break;
    case MessageKind::Information:
      fl_message("%s", LabelText(text).c_str());
      break;
  }
  // Let the box's window go away on the server before the game draws again.
  Fl::flush();
}

}  // namespace

std::string LabelText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

std::string MessageTextToUtf8(const std::string& bytes) {
  if (ValidUtf8(bytes)) return bytes;
  return Cp932ToUtf8(bytes);
}

void SetMessageBoxHeadless(bool headless) { HeadlessSetting() = headless; }
bool MessageBoxHeadless() { return HeadlessSetting() ? *HeadlessSetting() : EnvHeadless(); }

const std::vector<RecordedMessage>& RecordedMessages() { return Recorded(); }
void ClearRecordedMessages() { Recorded().clear(); }
void SetMessageBoxObserver(std::function<void(const RecordedMessage&)> observer) {
  Observer() = std::move(observer);
}
void SetMessageBoxTitle(const std::string& title) { Title() = title; }
void SetMessageBoxPump(std::function<void()> pump) { Pump() = std::move(pump); }

void ShowMessageBox(const std::string& text, const std::string& caption, MessageKind kind) {
  RecordedMessage m{MessageTextToUtf8(text), MessageTextToUtf8(caption.empty() ? Title() : caption),
                    kind};
  Recorded().push_back(m);
  if (Observer()) Observer()(m);
  if (MessageBoxHeadless()) {
    std::fprintf(stderr, "%s: %s\n", m.caption.c_str(), m.text.c_str());
    return;
  }
  ShowWithFltk(m.text, m.caption, kind);
}

}  // namespace plat
