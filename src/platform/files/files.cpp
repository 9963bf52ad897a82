/*
 * File access for a game whose names may differ in case from those on disk. Lookups try the exact
 * spelling first, then search the folder ignoring ASCII case, one path component at a time.
 * Whole-file writes go to a temporary file in the target's folder that is synced and renamed over
 * the target, so a failure before the rename leaves the old contents in place. The first write to
 * a folder also clears temporaries left by dead processes, recognised by the name pattern the
 * writer builds.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/app/error.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// Folds ASCII only, independent of locale; bytes of multibyte characters stay as they are.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool IsCp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsCp932Trail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

std::string ErrnoText(int err) { return std::strerror(err); }

std::atomic<uint64_t> wholeWrites{0};

// The process id in a name of our temporary files (".NAME.tmpPID_N"), or -1.
long TemporaryFileOwner(std::string_view name) {
  if (name.size() < 4 || name[0] != '.') return -1;
  // The last ".tmp" counts, so a target that itself contains ".tmp" still parses. In
  // ".a.dat.tmp12_3" it is found at 6, the process id is 12, and the rest must be digits.
  const size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp < 2) return -1;
  size_t i = tmp + 4;
  long pid = 0;
  size_t digits = 0;
  // Ten digits at most keep the id from overflowing; an eleventh then fails the underscore test.
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10) {
    pid = pid * 10 + (name[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i >= name.size() || name[i] != '_') return -1;
  ++i;
  if (i == name.size()) return -1;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
  }
  return pid > 0 ? pid : -1;
}

// Folders this process has already cleaned of stale temporary files.
std::mutex cleanedMutex;
std::set<std::string> cleanedFolders;

}  // namespace

// Gives the name a temporary file was to replace, "a.dat" for ".a.dat.tmp12_3", or an empty string
// for any other name.
std::string WholeWriteTarget(std::string_view name) {
  if (TemporaryFileOwner(name) < 0) return {};
  // The owner check found ".tmp" at 2 or later.
  const size_t tmp = name.rfind(".tmp");
  return std::string(name.begin() + 1, name.begin() + static_cast<std::ptrdiff_t>(tmp));
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::vector<std::string> ListDirectory(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return names;
  for (const auto& entry : it) names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting makes the case-insensitive match in ResolveName
  // repeatable. With both "SAVE.DAT" and "Save.dat" present, "save.dat" finds "SAVE.DAT".
  std::sort(names.begin(), names.end());
  return names;
}

fs::path ResolveName(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / fs::path(std::string(name));
  if (name == "." || name == "..") return exact;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as an existing entry.
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  for (const std::string& entry : ListDirectory(dir)) {
    if (SameFileName(entry, name)) return dir / entry;
  }
  // With no match the caller gets the spelling it asked for, which suits a file about to be
  // created.
  return exact;
}

// Each component is looked up in the folder the previous one resolved to, so differing case is
// handled at every level below the base. The base itself is used as given, and empty components
// are skipped.
fs::path ResolvePath(const fs::path& base, std::initializer_list<std::string_view> components) {
  fs::path p = base;
  for (std::string_view c : components) {
    if (!c.empty()) p = ResolveName(p, c);
  }
  return p;
}

fs::path ResolvePath(const fs::path& base, const std::vector<std::string>& components) {
  fs::path p = base;
  for (const std::string& c : components) {
    if (!c.empty()) p = ResolveName(p, c);
  }
  return p;
}

fs::path GamePath(std::initializer_list<std::string_view> components) {
  return ResolvePath(fs::current_path(), components);
}

fs::path GamePath(const std::vector<std::string>& components) {
  return ResolvePath(fs::current_path(), components);
}

bool ReadFileWhole(const fs::path& path, std::vector<uint8_t>& out) {
  out.clear();
  // On Linux a stream can open a directory for reading, so that case is refused up front.
  if (DirectoryExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    out.clear();
    return false;
  }
  return true;
}

// Throws EGameError on failure. The temporary shares the target's folder because rename replaces
// atomically only within one file system. The counter keeps names apart between threads, and the
// name must keep the form that TemporaryFileOwner parses.
void WriteFileWhole(const fs::path& path, const void* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmpName(1, '.');
  tmpName += path.filename().string();
  tmpName += ".tmp";
  tmpName += std::to_string(::getpid());
  tmpName += '_';
  tmpName += std::to_string(counter.fetch_add(1));
  fs::path tmp = dir / tmpName;

  auto fail = [&](const std::string& what, int err) {
    ::unlink(tmp.c_str());
    throw EGameError("Cannot create file \"" + path.string() + "\". " + what + ": " + ErrnoText(err));
  };

  {
    std::error_code ec;
    // The absolute, normalised form makes different spellings of one folder share a single entry.
    const std::string key = fs::absolute(dir, ec).lexically_normal().string();
    bool first;
    {
      std::lock_guard lock(cleanedMutex);
      first = cleanedFolders.insert(key).second;
    }
    if (first) RemoveStaleTemporaryFiles(dir);
  }

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // Throws directly instead of through fail: with O_EXCL the file may belong to someone else and
  // must not be unlinked.
  if (fd < 0) {
    int err = errno;
    throw EGameError("Cannot create file \"" + path.string() + "\". " + ErrnoText(err));
  }
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  // write may accept only part of the data, so the loop goes on from where it stopped, and an
  // interrupted call is retried.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before close, which can overwrite errno.
      int err = errno;
      ::close(fd);
      fail("write", err);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fail("sync", err);
  }
  if (::close(fd) != 0) fail("close", errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail("rename", errno);
  wholeWrites.fetch_add(1);

  // The rename itself is only durable once the folder is synced; best effort.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

uint64_t WholeFileWrites() { return wholeWrites.load(); }

void RemoveStaleTemporaryFiles(const fs::path& dir) {
  // No whole-file write takes minutes: an older temporary file was left by a kill, even
  // when its process id has been given to a live process since.
  constexpr time_t kStaleAfterSeconds = 600;
  const time_t now = ::time(nullptr);
  const long self = static_cast<long>(::getpid());
  for (const std::string& name : ListDirectory(dir)) {
    const long pid = TemporaryFileOwner(name);
    if (pid < 0) continue;
    const fs::path file = dir / name;
    struct stat st {};
    // lstat looks at the entry itself, so links and folders with a matching name are left alone.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    bool stale = st.st_mtime + kStaleAfterSeconds < now;
    // Signal 0 only tests whether the process exists, and only ESRCH proves it gone; a permission
    // error means it lives. Our own recent files are spared because another thread may be writing
    // one. So a file 700 seconds old goes regardless, and one 60 seconds old only if its process
    // is gone.
    if (!stale && pid != self) stale = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (stale) ::unlink(file.c_str());
  }
}

void WriteFileWhole(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteFileWhole(path, bytes.data(), bytes.size());
}

void WriteFileWhole(const fs::path& path, std::string_view bytes) {
  WriteFileWhole(path, bytes.data(), bytes.size());
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool MakeDirectory(const fs::path& path) {
  if (DirectoryExists(path)) return true;
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // mkdir also fails when someone else created the folder after the first check, and that counts
  // as success.
  return DirectoryExists(path);
}

bool MakeDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Checks the result because create_directories returns false for a folder that already existed.
  return DirectoryExists(path);
}

// Checks a single path component in CP932 bytes. Characters are walked whole, so 83 5C passes as
// one character while a lone 5C is refused as a backslash.
bool IsSafeName(std::string_view name, bool allowEmpty) {
  if (name.empty()) return allowEmpty;
  if (name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(name[i]);
    if (IsCp932Lead(b)) {
      // A lead byte at the end, or one followed by an invalid trail byte, is a broken character.
      if (i + 1 >= name.size() || !IsCp932Trail(static_cast<uint8_t>(name[i + 1]))) return false;
      ++i;  // the second byte may be 0x5C or any other trail byte: it is part of the character
      continue;
    }
    if (b < 0x20 || b == 0x7F) return false;
    if (b == '/' || b == '\\') return false;
    // These bytes are neither lead bytes nor the single-byte katakana A1 to DF.
    if (b == 0x80 || b == 0xA0 || b >= 0xFD) return false;
  }
  return true;
}

std::string FileNameFromCp932(std::string_view name) {
  bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  if (ascii) return std::string(name);
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw EGameError("Code page 932 conversion is not available");
  std::string in(name);
  // Four output bytes per input byte are ample: a single-byte katakana takes three in UTF-8. The
  // unused tail is cut off after the conversion.
  std::string out(name.size() * 4 + 4, '\0');
  char* inp = in.data();
  size_t inLeft = in.size();
  char* outp = out.data();
  size_t outLeft = out.size();
  size_t r = ::iconv(cd, &inp, &inLeft, &outp, &outLeft);
  ::iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0)
    throw EGameError("The name cannot be used as a file name");
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace plat
