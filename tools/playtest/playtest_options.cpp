/*
 * Turns the playtest command line into a PlaytestOptions, or into nullopt with a reason.
 * ParsePlaytestArgs walks the arguments once, checking each value's form and range as it is met,
 * and leaves the rules that involve several options until the walk is over, since options may come
 * in any order. Numbers go through ParseUnsigned, which accepts a text only as a whole. The first
 * error ends the parse, and the partly filled options are dropped. An option given twice keeps its
 * last value.
 */
#include "playtest_options.h"

#include <charconv>

const char* const kPlaytestUsage =
    "usage: playtest --dir GAMEFOLDER --frames N [--seed S] [--keys SCRIPT] [--png OUT.png]\n"
    "                [--state OUT.txt] [--keystore DIR] [--goto N[,RX,RY]] [--goto-at F]\n"
    "                [--boss N]\n"
    "                [--place RX,RY,X,Y] [--network] [--money N] [--pending-house KIND]\n"
    "                [--host NAME | --join NAME] [--name-keys VK,VK...] [--fps N] [--linger MS]\n"
    "                [--steer]\n"
    "SCRIPT: whitespace-separated steps down:VK up:VK press:VK wait:N (VK decimal)\n"
    "        hold:players=N hold:mode=M hold:quiet=MS\n";

namespace {

// The type of out sets the upper limit: from_chars reports a number too large for it as an error
// and leaves out unchanged.
template <typename T>
bool ParseUnsigned(const std::string& s, T& out) {
  const char* first = s.data();
  const char* last = first + s.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The end pointer must reach the end of the text, or "12x" would pass as 12. A sign or a leading
  // space is refused too, because from_chars skips no blanks and takes no minus for an unsigned
  // type.
  return !s.empty() && ec == std::errc() && ptr == last;
}

// "N" or "N,RX,RY": a stage 0..98, a room column and row 0..5.
bool ParseGoto(const std::string& s, PlaytestGoto& out) {
  // Cuts at every comma and keeps empty parts, so that a stray comma is noticed: "3,1,2" gives
  // three parts, "3," gives two and fails the count, and "3,1," gives three, of which the empty
  // last one fails as a number.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = s.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(s.substr(start, comma - start));
  parts.push_back(s.substr(start));
  if (parts.size() != 1 && parts.size() != 3) return false;
  unsigned stage = 0, x = 0, y = 0;
  if (!ParseUnsigned(parts[0], stage) || stage > 98) return false;
  // The range check above makes the narrowing lossless. The stage is stored before the room is
  // checked, so out may be half filled when the answer is false; the caller then discards it.
  out.stage = static_cast<uint8_t>(stage);
  if (parts.size() == 3) {
    if (!ParseUnsigned(parts[1], x) || !ParseUnsigned(parts[2], y) || x > 5 || y > 5) return false;
    out.room = std::pair{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  }
  return true;
}

}  // namespace

std::optional<PlaytestOptions> ParsePlaytestArgs(const std::vector<std::string>& args,
                                                 std::string* error) {
  PlaytestOptions o;
  bool haveFrames = false;
  // The spelled-out return type lets each error be reported and returned in one statement; a null
  // error pointer just loses the text.
  auto fail = [&](const std::string& why) -> std::optional<PlaytestOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help leaves by the failure path as well. It is seen only where an option is expected: in
    // "--dir --help" the second word is taken as the folder.
    if (a == "--help" || a == "-h") return fail("");
    if (a == "--network") {
      o.network = true;
      continue;
    }
    if (a == "--steer") {
      o.steer = true;
      continue;
    }
    // From here on every option takes a value, so a new switch without one must be handled above
    // this line. The value is taken as it stands, even if it begins with dashes.
    if (i + 1 >= args.size()) return fail("missing value after " + a);
    const std::string& v = args[++i];
    if (a == "--dir") {
      o.dir = v;
    } else if (a == "--frames") {
      if (!ParseUnsigned(v, o.frames)) return fail("--frames wants a whole number, not \"" + v + "\"");
      // A separate flag is needed because 0 is both the default and a valid count: "--frames 0" is
      // accepted, leaving the option out is not.
      haveFrames = true;
    } else if (a == "--seed") {
      uint32_t s = 0;
      if (!ParseUnsigned(v, s)) return fail("--seed wants a whole number, not \"" + v + "\"");
      o.seed = s;
    } else if (a == "--keys") {
      o.keys = v;
    } else if (a == "--png") {
      o.png = v;
    } else if (a == "--state") {
      o.state = v;
    } else if (a == "--keystore") {
      o.keystore = v;
    } else if (a == "--goto") {
      PlaytestGoto g;
      if (!ParseGoto(v, g)) return fail("--goto wants N or N,RX,RY (stage 0..98, room 0..5), not \"" + v + "\"");
      o.gotoStage = g;
    } else if (a == "--goto-at") {
      if (!ParseUnsigned(v, o.gotoAt)) return fail("--goto-at wants a whole number, not \"" + v + "\"");
    } else if (a == "--boss") {
      unsigned n = 0;
      // Zero is refused because o.boss uses it for no boss.
      if (!ParseUnsigned(v, n) || n < 1 || n > 255) return fail("--boss wants a boss number 1..255, not \"" + v + "\"");
      o.boss = static_cast<uint8_t>(n);
    } else if (a == "--place") {
      PlaytestOptions::Place p;
      std::string parts[4];
      size_t start = 0;
      int n = 0;
      // The loop leaves n at the index of the last part, so only exactly four parts give 3.
      // "1,2,300,200" breaks at n = 3, "1,2,300" already at 2, and a fifth part means a comma
      // after the fourth, which lets n run on to 4.
      for (; n < 4; ++n) {
        const size_t comma = v.find(',', start);
        parts[n] = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      if (n != 3 || !ParseUnsigned(parts[0], p.roomX) || !ParseUnsigned(parts[1], p.roomY) ||
          !ParseUnsigned(parts[2], p.x) || !ParseUnsigned(parts[3], p.y) || p.roomX > 5 || p.roomY > 5 ||
          p.x > 639 || p.y > 479)
        return fail("--place wants RX,RY,X,Y (room 0..5, X 0..639, Y 0..479), not \"" + v + "\"");
      o.place = p;
    } else if (a == "--money") {
      uint32_t m = 0;
      if (!ParseUnsigned(v, m) || m > 255) return fail("--money wants 0..255, not \"" + v + "\"");
      o.money = m;
    } else if (a == "--pending-house") {
      uint32_t k = 0;
      if (!ParseUnsigned(v, k) || k < 1 || k > 2) return fail("--pending-house wants 1 or 2, not \"" + v + "\"");
      o.pendingHouse = k;
    } else if (a == "--host") {
      o.host = v;
    } else if (a == "--join") {
      o.join = v;
    } else if (a == "--name-keys") {
      // A repeated option replaces the earlier keys instead of adding to them.
      o.nameKeys.clear();
      size_t start = 0;
      // Runs at least once and stops after the part with no comma behind it. For "65,66" the first
      // pass stores 65 and the second 66; an empty part, as in "65,", fails the number check.
      for (bool more = true; more;) {
        const size_t comma = v.find(',', start);
        more = comma != std::string::npos;
        const std::string part = v.substr(start, more ? comma - start : std::string::npos);
        uint32_t vk = 0;
        // Enter and Shift confirm the name: they are not typed.
        if (!ParseUnsigned(part, vk) || vk < 1 || vk > 255 || vk == 13 || vk == 16)
          return fail("--name-keys wants virtual keys 1..255 (not 13 or 16), not \"" + v + "\"");
        o.nameKeys.push_back(static_cast<uint8_t>(vk));
        start = comma + 1;
      }
    } else if (a == "--linger") {
      if (!ParseUnsigned(v, o.lingerMs)) return fail("--linger wants a whole number, not \"" + v + "\"");
    } else if (a == "--fps") {
      if (!ParseUnsigned(v, o.fps)) return fail("--fps wants a whole number, not \"" + v + "\"");
    } else {
      return fail("unknown option " + a);
    }
  }
  // These checks wait for the end of the walk because "--name-keys" may stand before the "--host"
  // or "--join" it depends on.
  if (o.dir.empty()) return fail("--dir is required");
  if (!haveFrames) return fail("--frames is required");
  if (!o.host.empty() && !o.join.empty()) return fail("--host and --join exclude each other");
  if (!o.nameKeys.empty() && o.host.empty() && o.join.empty()) return fail("--name-keys needs --host or --join");
  return o;
}
