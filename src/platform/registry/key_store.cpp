/*
 * Keeps trees of named keys and typed values in one text file per root, and serves them through
 * Registry. A Registry call resolves its path, then takes a HiveAccess, which locks the
 * process-wide mutex and brings the cached tree up to date with the file; the call then works on
 * the KeyNode tree. A change is serialized and written as a whole by Commit before the call
 * reports success, and a failed write drops the cached tree, so the next call reads the file
 * again. Parser and SerializeTree are the two ends of the file format and must change together.
 */
#include "platform/registry/key_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "platform/app/error.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// Parser compares the first line with this text as a whole, so changing it makes every existing
// file unreadable.
constexpr std::string_view kHeader = "KESWIN KEY STORE 1";

// The gap from 0xA0 to 0xDF matters: the half-width katakana there are single bytes and take no
// second one.
bool IsCp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// True for text that is valid UTF-8 and holds at least one multi-byte character.
// Such text never has an ASCII byte inside a character, so it is processed byte-wise;
// everything else is taken as Shift-JIS.
bool LooksUtf8(std::string_view s) {
  bool multi = false;
  for (size_t i = 0; i < s.size();) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    size_t n;
    if (b < 0x80) n = 1;
    else if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    else return false;
    // A character cut off by the end of the text means the text is not UTF-8.
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    if (n > 1) multi = true;
    i += n;
  }
  // Plain ASCII gives false, which changes nothing for SingleBytes: it has no lead bytes, so every
  // byte is marked single either way.
  return multi;
}

// Marks the bytes that stand as characters of their own (false: second byte of a
// Shift-JIS double-byte character).
std::vector<bool> SingleBytes(std::string_view s) {
  std::vector<bool> single(s.size(), true);
  if (LooksUtf8(s)) return single;
  for (size_t i = 0; i < s.size(); ++i) {
    // The bytes 0x83 0x5C are one character whose second byte looks like a backslash. Stepping
    // over that byte also keeps it from being taken for a lead byte itself. A lead byte at the
    // very end of the text stands alone.
    if (IsCp932Lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) {
      single[i + 1] = false;
      ++i;
    }
  }
  return single;
}

// Lowers the ASCII letters only. The second byte of a double-byte character can fall in the letter
// range, as in 0x83 0x41, and must stay as it is, or two different characters could compare equal.
std::string Folded(std::string_view s) {
  std::string out(s);
  std::vector<bool> single = SingleBytes(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (single[i] && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
  }
  return out;
}

const char kHex[] = "0123456789ABCDEF";

// Leaves only printable ASCII in the file: other bytes, '%' itself and the characters in `special`
// become %XX, so '%' turns into %25 and a line break into %0A. Because the delimiters never appear
// raw inside a name or text, Parser can split lines, quotes and paths first and unescape
// afterwards.
void AppendEscaped(std::string& out, std::string_view s, std::string_view special) {
  for (char c : s) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b <= 0x7E && c != '%' && special.find(c) == std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
}

// Accepts lower case too, although AppendEscaped writes upper case. The -1 marks anything else,
// and Unescape turns it into an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads one text in one Run. It holds only a view of the text, which must outlive it, but its own
// copy of the source name for the error messages.
class Parser {
 public:
  Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  KeyStore Run() {
    KeyStore store;
    // The key that value lines go to; null until the first key line. Each node is a heap object of
    // its own, so the pointer stays good while other keys are added.
    KeyNode* current = nullptr;
    bool sawHeader = false;
    size_t pos = 0;
    while (pos < text_.size()) {
      size_t end = text_.find('\n', pos);
      // A last line without a line break is read like any other.
      std::string_view line = text_.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      pos = (end == std::string_view::npos) ? text_.size() : end + 1;
      ++lineNo_;
      // Files with CR LF line ends are accepted.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!sawHeader) {
        // The header has to be the very first line; not even a blank line or a comment may come
        // before it.
        if (line != kHeader) Fail("not a key store file");
        sawHeader = true;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '[') {
        // A lone "[" fails here too, so the line has at least two characters when the brackets are
        // cut off below.
        if (line.back() != ']') Fail("unterminated key line");
        std::string_view body = line.substr(1, line.size() - 2);
        std::vector<std::string> path;
        // An escaped byte takes three characters and each name one separator. With the limits
        // named in the messages below, that allows 512 * (255 * 3 + 1) = 392192 characters, so an
        // overlong line is refused before it is split.
        if (body.size() > kMaxKeyDepth * (kMaxKeyNameBytes * 3 + 1)) Fail("key path too long");
        // An empty body, the line "[]", stands for the root, whose path has no names.
        if (!body.empty()) {
          size_t start = 0;
          while (true) {
            // Splitting comes before unescaping, so a backslash stored as %5C stays inside its
            // name.
            size_t sep = body.find('\\', start);
            std::string_view comp = body.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
            if (comp.empty()) Fail("empty key name");
            path.push_back(Unescape(comp));
            if (path.back().size() > kMaxKeyNameBytes) Fail("key name longer than 255 bytes");
            if (path.size() > kMaxKeyDepth) Fail("keys nested deeper than 512 levels");
            if (sep == std::string_view::npos) break;
            start = sep + 1;
          }
        }
        // Creates missing parents as well. A key listed a second time, even in other ASCII case,
        // is the same node, and its values are added to it.
        current = &store.Create(path);
        continue;
      }
      if (line[0] == '"') {
        if (!current) Fail("value outside a key");
        ParseValue(line, *current);
        continue;
      }
      Fail("unreadable line");
    }
    if (!sawHeader) Fail("not a key store file");
    return store;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw EGameError("The key store file \"" + source_ + "\" is corrupt (line " + std::to_string(lineNo_) +
                     ": " + why + ")");
  }

  std::string Unescape(std::string_view s) const {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%') {
        // Both digits must exist: "%4" fails, while "%41" gives 'A'.
        if (i + 2 >= s.size()) Fail("bad escape");
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) Fail("bad escape");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  }

  // Reads a quoted text starting at line[pos] == '"'; returns the position after it.
  size_t Quoted(std::string_view line, size_t pos, std::string& out) const {
    // The search can take the first quote it meets, because a quote inside the text is stored as
    // %22.
    size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) Fail("unterminated text");
    out = Unescape(line.substr(pos + 1, close - pos - 1));
    return close + 1;
  }

  // Reads "name"=int:number or "name"=str:"text" and adds it to the key. Nothing is stored until
  // the whole line has proved valid.
  void ParseValue(std::string_view line, KeyNode& key) const {
    KeyValue v;
    size_t pos = Quoted(line, 0, v.Name);
    if (v.Name.size() > kMaxValueNameBytes) Fail("value name too long");
    // FindValue ignores ASCII case, so "Size" and "SIZE" in one key also count as listed twice.
    if (key.FindValue(v.Name)) Fail("value \"" + v.Name + "\" listed twice");
    std::string_view rest = line.substr(pos);
    if (rest.substr(0, 5) == "=int:") {
      std::string_view digits = rest.substr(5);
      bool neg = !digits.empty() && digits[0] == '-';
      if (neg) digits.remove_prefix(1);
      // Ten digits are enough for 2147483648, and they keep the sum below far inside 64 bits, so
      // it cannot overflow before the range check.
      if (digits.empty() || digits.size() > 10) Fail("bad integer");
      int64_t n = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') Fail("bad integer");
        n = n * 10 + (c - '0');
      }
      // Negated while still 64 bits wide, so the smallest value, -2147483648, passes the range
      // check.
      if (neg) n = -n;
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Fail("integer out of range");
      v.Type = ValueType::Integer;
      v.Int = static_cast<int32_t>(n);
    } else if (rest.substr(0, 5) == "=str:") {
      // Quoted assumes that a quote stands at the position it is given, so it is checked here.
      if (rest.size() < 6 || rest[5] != '"') Fail("bad text value");
      size_t after = Quoted(rest, 5, v.Str);
      if (after != rest.size()) Fail("text after the value");
      v.Type = ValueType::String;
    } else {
      Fail("unknown value type");
    }
    key.SetValue(v);
  }

  std::string_view text_;
  std::string source_;
  int lineNo_ = 0;
};

// Each key line carries the key's full path; the path is grown and cut back as the walk
// goes down and up, so nothing is copied per level and no recursion is needed.
void SerializeTree(const KeyNode& root, std::string& out) {
  auto appendValues = [&out](const KeyNode& node) {
    for (const KeyValue& v : node.Values()) {
      out += '"';
      AppendEscaped(out, v.Name, "\"");
      out += '"';
      if (v.Type == ValueType::Integer) {
        out += "=int:";
        out += std::to_string(v.Int);
      } else {
        out += "=str:\"";
        AppendEscaped(out, v.Str, "\"");
        out += '"';
      }
      out += '\n';
    }
  };
  // The root gets a line only when it has values. Other keys get theirs even when empty, since
  // they would otherwise be gone after the next load.
  if (!root.Values().empty()) {
    out += "[]\n";
    appendValues(root);
  }
  struct Level {
    const KeyNode* node;
    size_t next;      // index of the next subkey to visit
    size_t pathSize;  // length of the path before this level's name
  };
  std::string path;
  std::vector<Level> stack{{&root, 0, 0}};
  // With key A holding B, and C beside A, the path runs "A", "A\B", back to "A", then to empty,
  // then "C", which writes the lines [A], [A\B] and [C]. A parent always comes before its subkeys.
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.node->Subkeys().size()) {
      path.resize(top.pathSize);
      stack.pop_back();
      continue;
    }
    // The index is moved on before push_back below, which may move the stack's storage and leave
    // `top` dangling. `sub` refers to the node itself and stays good.
    const KeyNode& sub = *top.node->Subkeys()[top.next++];
    const size_t before = path.size();
    // With only the root on the stack the name is the first of its path and takes no separator.
    if (stack.size() > 1) path += '\\';
    AppendEscaped(path, sub.Name(), "\\[]");
    out += '[';
    out += path;
    out += "]\n";
    appendValues(sub);
    stack.push_back({&sub, 0, before});
  }
}

}  // namespace

// The first variable that is set wins, and an empty one counts as not set. XDG_CONFIG_HOME is used
// only when it is absolute. Without HOME the directory is relative to the working directory.
fs::path KeyStoreDir() {
  if (const char* dir = std::getenv("TAMRISK_KEYSTORE_DIR"); dir && *dir) return fs::path(dir);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/')
    return fs::path(xdg) / "Keswin";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "Keswin";
}

fs::path HiveFile(RootKey root) {
  return KeyStoreDir() / (root == RootKey::Users ? "HKEY_USERS.keys" : "HKEY_LOCAL_MACHINE.keys");
}

bool SameKeyName(std::string_view a, std::string_view b) {
  // Folding never changes a length, so names of different length cannot be equal.
  if (a.size() != b.size()) return false;
  // Plain ASCII names (nearly all of them) need no look at double-byte characters.
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // From the first byte outside ASCII the full names are compared, because whether a later byte
    // is a letter or the second half of a character depends on the bytes before it.
    if (static_cast<uint8_t>(x) >= 0x80 || static_cast<uint8_t>(y) >= 0x80) return Folded(a) == Folded(b);
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  std::vector<bool> single = SingleBytes(path);
  std::string comp;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\\' && single[i]) {
      if (!comp.empty()) parts.push_back(std::move(comp));
      // Needed after the move, which leaves the string valid but with unspecified content.
      comp.clear();
    } else {
      comp += path[i];
    }
  }
  if (!comp.empty()) parts.push_back(std::move(comp));
  return parts;
}

// Applies the same limits as Parser, so a key accepted here can be read back from the file. An
// empty path is usable and means the root.
bool IsUsableKeyPath(const std::vector<std::string>& path) {
  if (path.size() > kMaxKeyDepth) return false;
  for (const std::string& comp : path) {
    if (comp.empty() || comp.size() > kMaxKeyNameBytes) return false;
  }
  return true;
}

namespace {
// The index spelling of a name: ASCII letters folded, as SameKeyName compares.
std::string IndexKey(std::string_view name) {
  // Pure ASCII takes the short way below, which gives the same spelling as Folded without marking
  // bytes. The two ways must keep agreeing, or a stored name would no longer be found.
  for (char c : name) {
    if (static_cast<uint8_t>(c) >= 0x80) return Folded(name);
  }
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}
}  // namespace

// ---- KeyNode -------------------------------------------------------------------------

KeyNode::~KeyNode() {
  // Keys may nest deeply; taking the subtree apart level by level keeps the stack flat.
  std::vector<std::unique_ptr<KeyNode>> pending = std::move(subkeys_);
  while (!pending.empty()) {
    std::unique_ptr<KeyNode> node = std::move(pending.back());
    pending.pop_back();
    // The children move to the list before this node is destroyed at the end of the round, so its
    // own destructor finds none left to take apart.
    for (auto& sub : node->subkeys_) pending.push_back(std::move(sub));
    node->subkeys_.clear();
  }
}

KeyNode* KeyNode::FindSubkey(std::string_view name) const {
  auto it = subkeyIndex_.find(IndexKey(name));
  return it == subkeyIndex_.end() ? nullptr : it->second;
}

// Returns the subkey of that name, making it if needed; an existing one keeps the spelling it was
// first given. The index and the callers hold plain pointers to the nodes, which stay put when
// subkeys_ grows.
KeyNode& KeyNode::AddSubkey(std::string_view name) {
  std::string key = IndexKey(name);
  auto it = subkeyIndex_.find(key);
  if (it != subkeyIndex_.end()) return *it->second;
  subkeys_.push_back(std::make_unique<KeyNode>(std::string(name)));
  KeyNode* sub = subkeys_.back().get();
  subkeyIndex_.emplace(std::move(key), sub);
  return *sub;
}

// Destroys the node with everything below it, so pointers into that subtree die here. The other
// subkeys keep their order.
bool KeyNode::RemoveSubkey(std::string_view name) {
  auto it = subkeyIndex_.find(IndexKey(name));
  if (it == subkeyIndex_.end()) return false;
  KeyNode* sub = it->second;
  subkeyIndex_.erase(it);
  // Looked up by address, since the index holds no position; the cost grows with the number of
  // subkeys.
  auto pos = std::find_if(subkeys_.begin(), subkeys_.end(), [sub](const auto& p) { return p.get() == sub; });
  subkeys_.erase(pos);
  return true;
}

// The result points into values_, so it may be invalid once a value is added or removed.
KeyValue* KeyNode::FindValue(std::string_view name) {
  auto it = valueIndex_.find(IndexKey(name));
  return it == valueIndex_.end() ? nullptr : &values_[it->second];
}

const KeyValue* KeyNode::FindValue(std::string_view name) const {
  // The overload called here only reads, so casting const away changes nothing.
  return const_cast<KeyNode*>(this)->FindValue(name);
}

// Returns whether anything changed, which lets callers skip writing the file. An existing value
// keeps its place and the spelling of its name; only type and content are replaced.
bool KeyNode::SetValue(const KeyValue& value) {
  std::string key = IndexKey(value.Name);
  auto it = valueIndex_.find(key);
  if (it == valueIndex_.end()) {
    // The size before push_back is the index the new value is about to get.
    valueIndex_.emplace(std::move(key), values_.size());
    values_.push_back(value);
    return true;
  }
  KeyValue& v = values_[it->second];
  if (v.Type == value.Type && v.Int == value.Int && v.Str == value.Str) return false;
  v.Type = value.Type;
  v.Int = value.Int;
  v.Str = value.Str;
  return true;
}

bool KeyNode::RemoveValue(std::string_view name) {
  auto it = valueIndex_.find(IndexKey(name));
  if (it == valueIndex_.end()) return false;
  const size_t at = it->second;
  valueIndex_.erase(it);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
  // Every value behind the removed one has moved down by one: with a, b and c stored, removing b
  // changes the index of c from 2 to 1.
  for (auto& [k, index] : valueIndex_) {
    if (index > at) --index;
  }
  return true;
}

// ---- KeyStore ------------------------------------------------------------------------

KeyStore::KeyStore() : root_(std::make_unique<KeyNode>()) {}
// The store moved from is left without a root, so it may only be assigned to or destroyed
// afterwards.
KeyStore::KeyStore(KeyStore&&) noexcept = default;
KeyStore& KeyStore::operator=(KeyStore&&) noexcept = default;
KeyStore::~KeyStore() = default;

namespace {
[[noreturn]] void TooLarge(const fs::path& file) {
  throw EGameError("The key store file \"" + file.string() + "\" is corrupt (larger than " +
                   std::to_string(kMaxHiveBytes) + " bytes)");
}

// The file's bytes with its identity at the time they were read; false when it is missing.
// Raises EGameError when it cannot be read or is beyond the size bound.
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
  struct timespec ctime {};
  // The inode shows a file that was replaced by another one, and ctime a change after which mtime
  // was set back. Two stamps of a missing file are equal.
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  return s;
}

// Any failure gives the stamp of a missing file. It does not throw; telling a missing file from an
// unreadable one is left to ReadHiveBytes.
FileStamp StatFile(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return FileStamp{};
  return StampOf(st);
}

bool ReadHiveBytes(const fs::path& file, std::string& bytes, FileStamp& stamp) {
  bytes.clear();
  stamp = FileStamp{};
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file or directory is a normal state, an empty hive. Any other reason, such as
    // denied access, raises, so that an unreadable hive is not taken for an empty one.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw EGameError("The key store file \"" + file.string() + "\" cannot be read");
  }
  struct stat st {};
  // Asks the open descriptor and not the path, so the checks and the stamp belong to the file that
  // is read even if another takes its place meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EGameError("The key store file \"" + file.string() + "\" cannot be read");
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxHiveBytes) {
    ::close(fd);
    TooLarge(file);
  }
  // Taken before the bytes are read: if the file is written during the read, the stamp is the
  // older one and a later comparison can notice the change.
  stamp = StampOf(st);
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (true) {
    // Only a read that returns 0 proves the end. A file of 100 bytes fills the buffer, which grows
    // to 4196; the next read gives 0, and the buffer is cut back to 100.
    if (got == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file may have grown
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw EGameError("The key store file \"" + file.string() + "\" cannot be read");
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    // Tested again because the file may have grown past the bound since fstat.
    if (got > kMaxHiveBytes) {
      ::close(fd);
      TooLarge(file);
    }
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}
}  // namespace

KeyStore KeyStore::LoadFile(const fs::path& file) {
  std::string bytes;
  FileStamp stamp;
  // A missing file loads as an empty store, while a damaged or unreadable one raises.
  if (!ReadHiveBytes(file, bytes, stamp)) return KeyStore();
  return Parse(bytes, file.string());
}

KeyStore KeyStore::Parse(std::string_view text, const std::string& sourceName) {
  // Text can reach this without passing ReadHiveBytes, so the bound is enforced here as well.
  if (text.size() > kMaxHiveBytes) {
    throw EGameError("The key store file \"" + sourceName + "\" is corrupt (larger than " +
                     std::to_string(kMaxHiveBytes) + " bytes)");
  }
  return Parser(text, sourceName).Run();
}

std::string KeyStore::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  SerializeTree(*root_, out);
  return out;
}

void KeyStore::SaveFile(const fs::path& file) const {
  std::string text = Serialize();
  // A file beyond the bound would be refused on the next load, so it is not written in the first
  // place.
  if (text.size() > kMaxHiveBytes) TooLarge(file);
  MakeDirectories(file.parent_path());
  WriteFileWhole(file, text);
}

// An empty path gives the root. The result is null as soon as one name on the way is missing.
KeyNode* KeyStore::Find(const std::vector<std::string>& path) const {
  KeyNode* node = root_.get();
  for (const std::string& comp : path) {
    node = node->FindSubkey(comp);
    if (!node) return nullptr;
  }
  return node;
}

KeyNode& KeyStore::Create(const std::vector<std::string>& path) {
  // Checked before the walk, so a refused path leaves no half-made chain of keys behind.
  if (!IsUsableKeyPath(path)) throw EGameError("The key path is too long or has an empty name");
  KeyNode* node = root_.get();
  for (const std::string& comp : path) node = &node->AddSubkey(comp);
  return *node;
}

bool KeyStore::Delete(const std::vector<std::string>& path) {
  // The root itself cannot be deleted.
  if (path.empty()) return false;
  std::vector<std::string> parentPath(path.begin(), path.end() - 1);
  KeyNode* parent = Find(parentPath);
  return parent && parent->RemoveSubkey(path.back());
}

// ---- The hives as this process last saw them -------------------------------------------

namespace {

// One hive file's parsed content, shared by every handle of the process. It is used as it
// stands while the file's identity (device, inode, size, times) is the same as when the
// content was last compared with the file, and that comparison happened well after the
// file's last change: the file system's clock is coarse, so a change made in the same tick
// as the comparison could keep every time as it was; such a file is read and compared again.
class HiveCache {
 public:
  // The hive as the file holds it now.
  KeyStore& Current(const fs::path& file) {
    // The directory comes from the environment on every call, so the path may differ from last
    // time; the copy then belongs to another file.
    if (file != file_) {
      file_ = file;
      valid_ = false;
    }
    const FileStamp now = StatFile(file);
    if (valid_ && now == stamp_ && Settled()) return store_;
    // A file still missing has no times that could hide a change, so Settled is not asked.
    if (valid_ && !now.exists && !stamp_.exists) return store_;
    const bool wasValid = valid_;
    // Cleared before the work that can throw: if reading or parsing fails, the next call starts
    // again from the file and does not serve the old tree.
    valid_ = false;
    std::string bytes;
    FileStamp read;
    if (!ReadHiveBytes(file, bytes, read)) {
      store_ = KeyStore();
      bytes_.clear();
      stamp_ = FileStamp{};
    } else if (wasValid && stamp_.exists && bytes == bytes_) {
      stamp_ = read;  // the same content under a new identity: nothing to parse
    } else {
      // Replaces the tree, so node pointers from earlier calls are dead after this. That is why
      // Registry keeps a path and looks its node up each time.
      store_ = KeyStore::Parse(bytes, file.string());
      bytes_ = std::move(bytes);
      stamp_ = read;
    }
    checkedAt_ = RealNow();
    valid_ = true;
    return store_;
  }

  // Writes the hive as it now stands in memory; false (and the copy forgotten) when the
  // file cannot be written.
  bool Commit() {
    // Expects the change to be in store_ already, and Current to have run under the same hold of
    // the lock, since that sets the file's path.
    try {
      std::string text = store_.Serialize();
      if (text.size() > kMaxHiveBytes) TooLarge(file_);
      MakeDirectories(file_.parent_path());
      WriteFileWhole(file_, text);
      bytes_ = std::move(text);
      // The write changed the file's identity. As its times are now fresh, Settled normally fails
      // at first, and the next calls compare the bytes but need not parse them.
      stamp_ = StatFile(file_);
      checkedAt_ = RealNow();
      // If the file cannot be found right after the write, the copy is not relied on and the next
      // call reads again.
      valid_ = stamp_.exists;
      return true;
    } catch (const EGameError&) {
      valid_ = false;  // the change that could not be written must not linger
      bytes_.clear();
      return false;
    }
  }

 private:
  static struct timespec RealNow() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
  }
  bool Settled() const {
    // Whole seconds with a margin: for a file changed at second 100, a comparison at 102 is too
    // early to rely on, one at 103 is enough.
    return stamp_.mtime.tv_sec + 2 < checkedAt_.tv_sec && stamp_.ctime.tv_sec + 2 < checkedAt_.tv_sec;
  }

  fs::path file_;
  bool valid_ = false;
  FileStamp stamp_;
  std::string bytes_;
  struct timespec checkedAt_ {};
  KeyStore store_;
};

// One lock for both hives, and not a recursive one: a method holding a HiveAccess must not call
// another that takes one, or it would wait for itself.
std::mutex& HiveMutex() {
  static std::mutex m;
  return m;
}

// Shared by every Registry object of the process, so it is to be used only with HiveMutex held.
HiveCache& CacheFor(RootKey root) {
  static HiveCache users, machine;
  return root == RootKey::Users ? users : machine;
}

}  // namespace

// ---- Registry ------------------------------------------------------------------------

Registry::Registry(RootKey root) : root_(root) {}
Registry::~Registry() = default;

void Registry::SetRootKey(RootKey root) {
  // The open path belongs to the old root's hive and means nothing in the new one.
  CloseKey();
  root_ = root;
}

// A leading backslash starts at the root; any other path starts at the open key, or at the root
// when none is open. With A\B open, "C" gives A\B\C, "\C" gives C, and an empty text gives A\B
// itself.
std::vector<std::string> Registry::Resolve(std::string_view key) const {
  std::vector<std::string> comps = SplitKeyPath(key);
  bool absolute = !key.empty() && key[0] == '\\';
  if (absolute || !open_) return comps;
  std::vector<std::string> path = current_;
  path.insert(path.end(), comps.begin(), comps.end());
  return path;
}

namespace {
// The stored spelling of an existing path.
std::vector<std::string> StoredSpelling(const KeyStore& store, const std::vector<std::string>& path) {
  std::vector<std::string> out;
  const KeyNode* node = &store.Root();
  for (const std::string& comp : path) {
    node = node->FindSubkey(comp);
    // Opening "software" when the key is stored as "Software" gives the latter, so CurrentPath
    // shows the name as stored.
    out.push_back(node ? node->Name() : comp);
    if (!node) break;
  }
  return out;
}

[[noreturn]] void FailedToSet(std::string_view name) {
  throw EGameError("Failed to set data for '" + std::string(name) + "'");
}

// One call's hold on a hive: the process's copy, brought up to date with the file, locked
// for the call.
struct HiveAccess {
  explicit HiveAccess(RootKey root)
      : lock(HiveMutex()), cache(CacheFor(root)), store(cache.Current(HiveFile(root))) {}
  // Must stay the first member: members are initialized in this order, and Current may touch the
  // cache only under the lock. If Current throws on a corrupt file, the lock is released again.
  std::lock_guard<std::mutex> lock;
  HiveCache& cache;
  KeyStore& store;
};
}  // namespace

// On failure the key that was open before stays open. A hive that cannot be read or parsed raises
// and does not give false.
bool Registry::OpenKey(std::string_view key, bool canCreate) {
  std::vector<std::string> path = Resolve(key);
  if (!IsUsableKeyPath(path)) return false;
  HiveAccess hive(root_);
  if (!hive.store.Find(path)) {
    if (!canCreate) return false;
    hive.store.Create(path);
    // When the write fails, the new key goes with the dropped cache and does not show up in later
    // calls.
    if (!hive.cache.Commit()) return false;
  }
  current_ = StoredSpelling(hive.store, path);
  open_ = true;
  return true;
}

bool Registry::KeyExists(std::string_view key) {
  std::vector<std::string> path = Resolve(key);
  if (!IsUsableKeyPath(path)) return false;
  HiveAccess hive(root_);
  return hive.store.Find(path) != nullptr;
}

bool Registry::CreateKey(std::string_view key) {
  std::vector<std::string> path = Resolve(key);
  if (!IsUsableKeyPath(path)) return false;
  HiveAccess hive(root_);
  // An existing key counts as success and costs no write.
  if (hive.store.Find(path)) return true;
  hive.store.Create(path);
  return hive.cache.Commit();
}

// Removes the key with all its subkeys. A path over the limits needs no check of its own, because
// no such key can be found. Deleting the open key leaves current_ as it is, and later calls then
// find no node there.
bool Registry::DeleteKey(std::string_view key) {
  std::vector<std::string> path = Resolve(key);
  HiveAccess hive(root_);
  if (!hive.store.Delete(path)) return false;
  return hive.cache.Commit();
}

void Registry::CloseKey() {
  open_ = false;
  // With the path empty, the calls on values and subkeys work on the root.
  current_.clear();
}

// Gives an empty text for the root and no leading backslash otherwise, so passing the result to
// OpenKey while a key is open resolves it below that key.
std::string Registry::CurrentPath() const {
  std::string out;
  for (const std::string& c : current_) {
    if (!out.empty()) out += '\\';
    out += c;
  }
  return out;
}

bool Registry::ValueExists(std::string_view name) {
  HiveAccess hive(root_);
  // Looked up on each call, because another handle or process may have deleted the key since it
  // was opened; the node is then null.
  KeyNode* node = hive.store.Find(current_);
  return node && node->FindValue(name);
}

bool Registry::DeleteValue(std::string_view name) {
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(current_);
  if (!node || !node->RemoveValue(name)) return false;
  return hive.cache.Commit();
}

int32_t Registry::ReadInteger(std::string_view name) {
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(current_);
  const KeyValue* v = node ? node->FindValue(name) : nullptr;
  // A missing value raises here, whereas ReadString answers it with an empty text.
  if (!v) throw EGameError("Failed to get data for '" + std::string(name) + "'");
  if (v->Type != ValueType::Integer) throw EGameError("Invalid data type for '" + std::string(name) + "'");
  return v->Int;
}

std::string Registry::ReadString(std::string_view name) {
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(current_);
  const KeyValue* v = node ? node->FindValue(name) : nullptr;
  if (!v) return std::string();
  if (v->Type != ValueType::String) throw EGameError("Invalid data type for '" + std::string(name) + "'");
  // Returned as a copy: the value lives in the shared cache, and the lock ends with this call.
  return v->Str;
}

void Registry::WriteInteger(std::string_view name, int32_t value) {
  WriteValues({KeyValue::Integer(std::string(name), value)});
}

void Registry::WriteString(std::string_view name, std::string_view value) {
  WriteValues({KeyValue::String(std::string(name), std::string(value))});
}

// Writes the values together with a single file write, or none if nothing differs from what is
// stored. A missing key raises and is not created; OpenKeyAndWrite is the call that creates one.
void Registry::WriteValues(const std::vector<KeyValue>& values) {
  if (values.empty()) return;
  // All names are checked before the first change, so a bad one does not leave part of the list in
  // the shared tree.
  for (const KeyValue& v : values) {
    if (v.Name.size() > kMaxValueNameBytes) FailedToSet(v.Name);
  }
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(current_);
  if (!node) FailedToSet(values.front().Name);
  bool changed = false;
  // SetValue has to stand on the left: the other way round, || would skip every value after the
  // first one that changed.
  for (const KeyValue& v : values) changed = node->SetValue(v) || changed;
  if (changed && !hive.cache.Commit()) FailedToSet(values.front().Name);
}

// Like OpenKey with creation followed by WriteValues, but with one write for both, and it reports
// failure as false where WriteValues raises. The handle moves to the key only after the write has
// succeeded.
bool Registry::OpenKeyAndWrite(std::string_view key, const std::vector<KeyValue>& values) {
  std::vector<std::string> path = Resolve(key);
  if (!IsUsableKeyPath(path)) return false;
  for (const KeyValue& v : values) {
    if (v.Name.size() > kMaxValueNameBytes) return false;
  }
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(path);
  bool changed = false;
  if (!node) {
    node = &hive.store.Create(path);
    // A new key must be written even when no values come with it.
    changed = true;
  }
  for (const KeyValue& v : values) changed = node->SetValue(v) || changed;
  if (changed && !hive.cache.Commit()) return false;
  current_ = StoredSpelling(hive.store, path);
  open_ = true;
  return true;
}

std::vector<std::string> Registry::GetKeyNames() {
  std::vector<std::string> names;
  HiveAccess hive(root_);
  // A key that no longer exists gives an empty list, the same as one without subkeys.
  if (KeyNode* node = hive.store.Find(current_)) {
    for (const auto& sub : node->Subkeys()) names.push_back(sub->Name());
  }
  return names;
}

std::vector<std::string> Registry::GetValueNames() {
  std::vector<std::string> names;
  HiveAccess hive(root_);
  if (KeyNode* node = hive.store.Find(current_)) {
    for (const KeyValue& v : node->Values()) names.push_back(v.Name);
  }
  return names;
}

bool Registry::HasSubKeys() {
  HiveAccess hive(root_);
  KeyNode* node = hive.store.Find(current_);
  return node && !node->Subkeys().empty();
}


}  // namespace plat
