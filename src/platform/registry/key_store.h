#pragma once
// The key store: the game's, the installer's and the uninstaller's settings, kept as
// a tree of named keys with typed values, in two hives (HKEY_USERS and
// HKEY_LOCAL_MACHINE). Each hive is one text file under $XDG_CONFIG_HOME/Keswin/
// (default ~/.config/Keswin/; TAMRISK_KEYSTORE_DIR names another folder).
//
// Names are byte strings (Shift-JIS as the game keeps its texts, or UTF-8) and compare
// without regard to ASCII case; a key path separates its components with '\'. A
// 0x5C byte that is the second byte of a Shift-JIS character is not a separator.
//
// `KeyStore` is one hive in memory with its text format; `Registry` is the handle the
// programs use, in the manner of the class library's registry object: every call sees
// the hive file as it is now and every change writes it back whole, so the game, the
// installer and the uninstaller always see each other's keys. The file is parsed again
// only when it changed since it was last read or written (one copy per process and hive),
// and a change that leaves the hive as it was writes nothing.
//
// Limits, as the registry has them: a key name of at most 255 bytes, at most 512 levels
// of keys, value names of at most 16383 bytes, and a hive file of at most 16 MiB. A file
// beyond them is damaged (it is refused, never rewritten); a call beyond them fails.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

enum class RootKey { Users, LocalMachine };
inline constexpr RootKey HKEY_USERS = RootKey::Users;
inline constexpr RootKey HKEY_LOCAL_MACHINE = RootKey::LocalMachine;

// Folder of the hive files, and the file of one hive.
std::filesystem::path KeyStoreDir();
std::filesystem::path HiveFile(RootKey root);

// Names compare equal without regard to ASCII case (second bytes of Shift-JIS
// characters are not letters and are compared as they are).
bool SameKeyName(std::string_view a, std::string_view b);
// Splits "A\B\C\" into its components; empty components (a leading, trailing or
// doubled separator) are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);

enum class ValueType { Integer, String };

struct KeyValue {
  std::string Name;
  ValueType Type = ValueType::Integer;
  int32_t Int = 0;
  std::string Str;

  static KeyValue Integer(std::string name, int32_t value) {
    return KeyValue{std::move(name), ValueType::Integer, value, {}};
  }
  static KeyValue String(std::string name, std::string value) {
    return KeyValue{std::move(name), ValueType::String, 0, std::move(value)};
  }
  bool operator==(const KeyValue&) const = default;
};

inline constexpr size_t kMaxKeyNameBytes = 255;
inline constexpr size_t kMaxKeyDepth = 512;
inline constexpr size_t kMaxValueNameBytes = 16383;
inline constexpr size_t kMaxHiveBytes = 16u << 20;

// True when every component is a usable key name and there are not too many of them.
bool IsUsableKeyPath(const std::vector<std::string>& path);

// One key: its values and subkeys in the order they were made, each also found by name
// through an index of the folded names (look-ups stay fast with many thousands).
class KeyNode {
 public:
  KeyNode() = default;
  explicit KeyNode(std::string name) : name_(std::move(name)) {}
  ~KeyNode();  // frees the subtree without recursion
  KeyNode(const KeyNode&) = delete;
  KeyNode& operator=(const KeyNode&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<KeyValue>& Values() const { return values_; }
  const std::vector<std::unique_ptr<KeyNode>>& Subkeys() const { return subkeys_; }

  KeyNode* FindSubkey(std::string_view name) const;
  // The subkey of that name, made when missing.
  KeyNode& AddSubkey(std::string_view name);
  bool RemoveSubkey(std::string_view name);

  // The returned value's Name must not be changed (it is indexed).
  KeyValue* FindValue(std::string_view name);
  const KeyValue* FindValue(std::string_view name) const;
  // Sets (or adds) the value; false when it was already exactly so.
  bool SetValue(const KeyValue& value);
  bool RemoveValue(std::string_view name);

 private:
  std::string name_;
  std::vector<KeyValue> values_;
  std::vector<std::unique_ptr<KeyNode>> subkeys_;
  std::unordered_map<std::string, KeyNode*> subkeyIndex_;
  std::unordered_map<std::string, size_t> valueIndex_;
};

class KeyStore {
 public:
  KeyStore();
  KeyStore(KeyStore&&) noexcept;
  KeyStore& operator=(KeyStore&&) noexcept;
  ~KeyStore();

  // A missing file is an empty hive. A file that cannot be read or parsed, or lies
  // beyond the limits, raises EGameError naming the file and the line: it is never
  // taken for an empty hive.
  static KeyStore LoadFile(const std::filesystem::path& file);
  static KeyStore Parse(std::string_view text, const std::string& sourceName);
  std::string Serialize() const;
  // Written whole (temporary file, then rename); the folder is created when missing.
  void SaveFile(const std::filesystem::path& file) const;

  KeyNode& Root() { return *root_; }
  const KeyNode& Root() const { return *root_; }
  KeyNode* Find(const std::vector<std::string>& path) const;
  // Makes the missing levels; a path beyond the limits raises EGameError.
  KeyNode& Create(const std::vector<std::string>& path);
  // Removes the key with everything below it; false when it does not exist (the root
  // cannot be removed).
  bool Delete(const std::vector<std::string>& path);

 private:
  std::unique_ptr<KeyNode> root_;
};

// The registry handle. Paths starting with '\' are taken from the root; others from
// the open key when there is one, else from the root.
class Registry {
 public:
  explicit Registry(RootKey root = HKEY_USERS);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  RootKey GetRootKey() const { return root_; }
  void SetRootKey(RootKey root);  // closes the open key

  // Opens `key`; with canCreate the missing levels are made (and written). False when
  // the key does not exist and may not be created, or cannot be written. A corrupt hive
  // file raises EGameError from every call.
  bool OpenKey(std::string_view key, bool canCreate);
  bool KeyExists(std::string_view key);
  bool CreateKey(std::string_view key);
  // Deletes the key and its subkeys; false when it does not exist or the hive cannot
  // be written.
  bool DeleteKey(std::string_view key);
  void CloseKey();
  bool HasCurrentKey() const { return open_; }
  // The open key's path as stored (components joined with '\'), empty at the root.
  std::string CurrentPath() const;

  bool ValueExists(std::string_view name);
  bool DeleteValue(std::string_view name);
  // A missing value raises "Failed to get data for 'Name'", a string value
  // "Invalid data type for 'Name'".
  int32_t ReadInteger(std::string_view name);
  // A missing value reads as the empty string; an integer value raises
  // "Invalid data type for 'Name'".
  std::string ReadString(std::string_view name);
  // Writing into a key that no longer exists, or a hive that cannot be written, raises
  // "Failed to set data for 'Name'".
  void WriteInteger(std::string_view name, int32_t value);
  void WriteString(std::string_view name, std::string_view value);
  // Sets several values of the open key in one write of the hive: all of them, or none
  // when the key no longer exists or the hive cannot be written ("Failed to set data
  // for 'FirstName'"). Nothing is written when every value already is so.
  void WriteValues(const std::vector<KeyValue>& values);
  // Opens `key` as OpenKey(key, true) does and sets the values in it, making the key and
  // setting the values in one write of the hive. False, with nothing changed, when the
  // key cannot be made or the hive cannot be written; a corrupt hive raises EGameError.
  bool OpenKeyAndWrite(std::string_view key, const std::vector<KeyValue>& values);

  std::vector<std::string> GetKeyNames();
  std::vector<std::string> GetValueNames();
  bool HasSubKeys();

 private:
  std::vector<std::string> Resolve(std::string_view key) const;

  RootKey root_;
  bool open_ = false;
  std::vector<std::string> current_;  // the open key's components (stored spelling)
};

}  // namespace plat
