#pragma once
// Modal message boxes with one OK button. The text may be Shift-JIS (the game's own texts)
// or UTF-8; either is shown legibly with a Japanese face.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class MessageKind { Error, Information, Warning };

struct RecordedMessage {
  std::string text;     // as UTF-8
  std::string caption;  // as UTF-8
  MessageKind kind;
};

// Blocks until the user presses OK. Without a screen to show it on (headless runs, tests)
// the text goes to stderr and is only recorded. An empty caption means the application's.
void ShowMessageBox(const std::string& text, const std::string& caption, MessageKind kind);

// Headless: never open a window, only record. Decided from the environment unless set here.
void SetMessageBoxHeadless(bool headless);
bool MessageBoxHeadless();

// Every box shown or recorded so far in this run, oldest first (the headless runner and the
// tests read them back).
const std::vector<RecordedMessage>& RecordedMessages();
void ClearRecordedMessages();

// Called with each box as it is shown (headless too), before the box returns.
void SetMessageBoxObserver(std::function<void(const RecordedMessage&)> observer);

// Called about twenty times a second while a box is open (not headless), so the program's
// own windows can be drawn again when the box uncovers them.
void SetMessageBoxPump(std::function<void()> pump);

// The caption used for an empty one (the application title).
void SetMessageBoxTitle(const std::string& title);

// A text for a toolkit label or box, shown as it stands: the toolkit reads "@" in a label as
// the start of a drawn symbol and drops what follows, so "@" is doubled. Paths and names from
// outside the program pass through here.
std::string LabelText(std::string_view text);

// Text as UTF-8: kept when it already is valid UTF-8, else read as code page 932.
std::string MessageTextToUtf8(const std::string& bytes);

}  // namespace plat
