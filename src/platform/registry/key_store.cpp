#include "platform/registry/key_store.h"

#include <cstdlib>
#include <limits>

#include "platform/app/error.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

constexpr std::string_view kHeader = "KESWIN KEY STORE 1";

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
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    if (n > 1) multi = true;
    i += n;
  }
  return multi;
}

// Marks the bytes that stand as characters of their own (false: second byte of a
// Shift-JIS double-byte character).
std::vector<bool> SingleBytes(std::string_view s) {
  std::vector<bool> single(s.size(), true);
  if (LooksUtf8(s)) return single;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsCp932Lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) {
      single[i + 1] = false;
      ++i;
    }
  }
  return single;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  std::vector<bool> single = SingleBytes(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (single[i] && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
  }
  return out;
}

const char kHex[] = "0123456789ABCDEF";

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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  KeyStore Run() {
    KeyStore store;
    KeyNode* current = nullptr;
    bool sawHeader = false;
    size_t pos = 0;
    while (pos < text_.size()) {
      size_t end = text_.find('\n', pos);
      std::string_view line = text_.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      pos = (end == std::string_view::npos) ? text_.size() : end + 1;
      ++lineNo_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!sawHeader) {
        if (line != kHeader) Fail("not a key store file");
        sawHeader = true;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '[') {
        if (line.back() != ']') Fail("unterminated key line");
        std::string_view body = line.substr(1, line.size() - 2);
        std::vector<std::string> path;
        if (!body.empty()) {
          size_t start = 0;
          while (true) {
            size_t sep = body.find('\\', start);
            std::string_view comp = body.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
            if (comp.empty()) Fail("empty key name");
            path.push_back(Unescape(comp));
            if (sep == std::string_view::npos) break;
            start = sep + 1;
          }
        }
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
    size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) Fail("unterminated text");
    out = Unescape(line.substr(pos + 1, close - pos - 1));
    return close + 1;
  }

  void ParseValue(std::string_view line, KeyNode& key) const {
    KeyValue v;
    size_t pos = Quoted(line, 0, v.Name);
    if (key.FindValue(v.Name)) Fail("value \"" + v.Name + "\" listed twice");
    std::string_view rest = line.substr(pos);
    if (rest.substr(0, 5) == "=int:") {
      std::string_view digits = rest.substr(5);
      bool neg = !digits.empty() && digits[0] == '-';
      if (neg) digits.remove_prefix(1);
      if (digits.empty() || digits.size() > 10) Fail("bad integer");
      int64_t n = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') Fail("bad integer");
        n = n * 10 + (c - '0');
      }
      if (neg) n = -n;
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Fail("integer out of range");
      v.Type = ValueType::Integer;
      v.Int = static_cast<int32_t>(n);
    } else if (rest.substr(0, 5) == "=str:") {
      if (rest.size() < 6 || rest[5] != '"') Fail("bad text value");
      size_t after = Quoted(rest, 5, v.Str);
      if (after != rest.size()) Fail("text after the value");
      v.Type = ValueType::String;
    } else {
      Fail("unknown value type");
    }
    key.Values.push_back(std::move(v));
  }

  std::string_view text_;
  std::string source_;
  int lineNo_ = 0;
};

void SerializeNode(const KeyNode& node, const std::string& path, bool isRoot, std::string& out) {
  if (!isRoot || !node.Values.empty()) {
    out += '[';
    out += path;
    out += "]\n";
  }
  for (const KeyValue& v : node.Values) {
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
  for (const auto& sub : node.Subkeys) {
    std::string subPath = path;
    if (!isRoot) subPath += '\\';
    AppendEscaped(subPath, sub->Name, "\\[]");
    SerializeNode(*sub, subPath, false, out);
  }
}

}  // namespace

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
  if (a.size() != b.size()) return false;
  // Plain ASCII names (nearly all of them) need no look at double-byte characters.
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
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
      comp.clear();
    } else {
      comp += path[i];
    }
  }
  if (!comp.empty()) parts.push_back(std::move(comp));
  return parts;
}

KeyNode* KeyNode::FindSubkey(std::string_view name) const {
  for (const auto& sub : Subkeys) {
    if (SameKeyName(sub->Name, name)) return sub.get();
  }
  return nullptr;
}

KeyValue* KeyNode::FindValue(std::string_view name) {
  for (KeyValue& v : Values) {
    if (SameKeyName(v.Name, name)) return &v;
  }
  return nullptr;
}

const KeyValue* KeyNode::FindValue(std::string_view name) const {
  return const_cast<KeyNode*>(this)->FindValue(name);
}

// ---- KeyStore ------------------------------------------------------------------------

KeyStore::KeyStore() : root_(std::make_unique<KeyNode>()) {}
KeyStore::KeyStore(KeyStore&&) noexcept = default;
KeyStore& KeyStore::operator=(KeyStore&&) noexcept = default;
KeyStore::~KeyStore() = default;

KeyStore KeyStore::LoadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return KeyStore();
  std::vector<uint8_t> bytes;
  if (!ReadFileWhole(file, bytes))
    throw EGameError("The key store file \"" + file.string() + "\" cannot be read");
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

KeyStore KeyStore::Parse(std::string_view text, const std::string& sourceName) {
  return Parser(text, sourceName).Run();
}

std::string KeyStore::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  SerializeNode(*root_, "", true, out);
  return out;
}

void KeyStore::SaveFile(const fs::path& file) const {
  MakeDirectories(file.parent_path());
  WriteFileWhole(file, Serialize());
}

KeyNode* KeyStore::Find(const std::vector<std::string>& path) const {
  KeyNode* node = root_.get();
  for (const std::string& comp : path) {
    node = node->FindSubkey(comp);
    if (!node) return nullptr;
  }
  return node;
}

KeyNode& KeyStore::Create(const std::vector<std::string>& path) {
  KeyNode* node = root_.get();
  for (const std::string& comp : path) {
    KeyNode* sub = node->FindSubkey(comp);
    if (!sub) {
      node->Subkeys.push_back(std::make_unique<KeyNode>());
      sub = node->Subkeys.back().get();
      sub->Name = comp;
    }
    node = sub;
  }
  return *node;
}

bool KeyStore::Delete(const std::vector<std::string>& path) {
  if (path.empty()) return false;
  std::vector<std::string> parentPath(path.begin(), path.end() - 1);
  KeyNode* parent = Find(parentPath);
  if (!parent) return false;
  for (auto it = parent->Subkeys.begin(); it != parent->Subkeys.end(); ++it) {
    if (SameKeyName((*it)->Name, path.back())) {
      parent->Subkeys.erase(it);
      return true;
    }
  }
  return false;
}

// ---- Registry ------------------------------------------------------------------------

Registry::Registry(RootKey root) : root_(root) {}
Registry::~Registry() = default;

void Registry::SetRootKey(RootKey root) {
  CloseKey();
  root_ = root;
}

KeyStore Registry::Load() const { return KeyStore::LoadFile(HiveFile(root_)); }
bool Registry::TrySave(const KeyStore& store) const {
  try {
    store.SaveFile(HiveFile(root_));
    return true;
  } catch (const EGameError&) {
    return false;
  }
}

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
    out.push_back(node ? node->Name : comp);
    if (!node) break;
  }
  return out;
}
}  // namespace

bool Registry::OpenKey(std::string_view key, bool canCreate) {
  std::vector<std::string> path = Resolve(key);
  KeyStore store = Load();
  if (!store.Find(path)) {
    if (!canCreate) return false;
    store.Create(path);
    if (!TrySave(store)) return false;
  }
  current_ = StoredSpelling(store, path);
  open_ = true;
  return true;
}

bool Registry::KeyExists(std::string_view key) { return Load().Find(Resolve(key)) != nullptr; }

bool Registry::CreateKey(std::string_view key) {
  std::vector<std::string> path = Resolve(key);
  KeyStore store = Load();
  if (store.Find(path)) return true;
  store.Create(path);
  return TrySave(store);
}

bool Registry::DeleteKey(std::string_view key) {
  KeyStore store = Load();
  if (!store.Delete(Resolve(key))) return false;
  return TrySave(store);
}

void Registry::CloseKey() {
  open_ = false;
  current_.clear();
}

std::string Registry::CurrentPath() const {
  std::string out;
  for (const std::string& c : current_) {
    if (!out.empty()) out += '\\';
    out += c;
  }
  return out;
}

bool Registry::ValueExists(std::string_view name) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  return node && node->FindValue(name);
}

bool Registry::DeleteValue(std::string_view name) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  if (!node) return false;
  for (auto it = node->Values.begin(); it != node->Values.end(); ++it) {
    if (SameKeyName(it->Name, name)) {
      node->Values.erase(it);
      return TrySave(store);
    }
  }
  return false;
}

int32_t Registry::ReadInteger(std::string_view name) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  const KeyValue* v = node ? node->FindValue(name) : nullptr;
  if (!v) throw EGameError("Failed to get data for '" + std::string(name) + "'");
  if (v->Type != ValueType::Integer) throw EGameError("Invalid data type for '" + std::string(name) + "'");
  return v->Int;
}

std::string Registry::ReadString(std::string_view name) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  const KeyValue* v = node ? node->FindValue(name) : nullptr;
  if (!v) return std::string();
  if (v->Type != ValueType::String) throw EGameError("Invalid data type for '" + std::string(name) + "'");
  return v->Str;
}

void Registry::WriteInteger(std::string_view name, int32_t value) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  if (!node) throw EGameError("Failed to set data for '" + std::string(name) + "'");
  KeyValue* v = node->FindValue(name);
  if (!v) {
    node->Values.push_back(KeyValue{std::string(name), ValueType::Integer, 0, {}});
    v = &node->Values.back();
  }
  v->Type = ValueType::Integer;
  v->Int = value;
  v->Str.clear();
  if (!TrySave(store)) throw EGameError("Failed to set data for '" + std::string(name) + "'");
}

void Registry::WriteString(std::string_view name, std::string_view value) {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  if (!node) throw EGameError("Failed to set data for '" + std::string(name) + "'");
  KeyValue* v = node->FindValue(name);
  if (!v) {
    node->Values.push_back(KeyValue{std::string(name), ValueType::String, 0, {}});
    v = &node->Values.back();
  }
  v->Type = ValueType::String;
  v->Int = 0;
  v->Str = std::string(value);
  if (!TrySave(store)) throw EGameError("Failed to set data for '" + std::string(name) + "'");
}

std::vector<std::string> Registry::GetKeyNames() {
  std::vector<std::string> names;
  KeyStore store = Load();
  if (KeyNode* node = store.Find(current_)) {
    for (const auto& sub : node->Subkeys) names.push_back(sub->Name);
  }
  return names;
}

std::vector<std::string> Registry::GetValueNames() {
  std::vector<std::string> names;
  KeyStore store = Load();
  if (KeyNode* node = store.Find(current_)) {
    for (const KeyValue& v : node->Values) names.push_back(v.Name);
  }
  return names;
}

bool Registry::HasSubKeys() {
  KeyStore store = Load();
  KeyNode* node = store.Find(current_);
  return node && !node->Subkeys.empty();
}

}  // namespace plat
