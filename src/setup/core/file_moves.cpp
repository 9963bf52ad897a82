/*
 * Moves and copies regular files so that a taken target name is refused by the very call that
 * creates the name, not merely by a check beforehand. A move tries a no-replace rename, then a
 * hard link, then a copy through a temporary file; a plain copy starts at that last stage. One
 * stage hands on to the next for errors meaning that the method cannot work here, while a taken
 * name ends the attempt with TargetExists. Failure text goes to the optional `why`, which
 * TargetExists leaves untouched. The byte comparison lets a caller accept an identical file
 * already in place.
 */
#include "setup/core/file_moves.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace setup {

namespace fs = std::filesystem;

namespace {

void SetWhy(std::string* why, const std::string& what, int err) {
  if (why) *why = what + ": " + std::strerror(err);
}

// rename without replacing; ENOSYS/EINVAL where the kernel or file system lacks it.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef SYS_renameat2
  // Like the branch below, this gives -1 with errno set on failure, so MoveFileNoReplace picks its
  // fallback from errno alone.
  return static_cast<int>(
      ::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
#else
  errno = ENOSYS;
  return -1;
#endif
}

// Copies into a temporary file in the target's folder and links it to the target's name,
// which fails when that name is taken; the temporary name is removed either way.
MoveResult CopyThenLink(const fs::path& from, const fs::path& to, std::string* why) {
  // O_NOFOLLOW makes a symbolic link fail here instead of having its target copied.
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) {
    SetWhy(why, "open " + from.string(), errno);
    return MoveResult::Failed;
  }
  struct stat st;
  // Asks the open descriptor, so the type and mode belong to the file that is read even if the
  // name has changed meanwhile.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    if (why) *why = from.string() + " is not a regular file";
    return MoveResult::Failed;
  }
  // For a target "Lib/a.erg" and process 1234 this gives "Lib/.a.erg.part1234". It has to lie in
  // the target's folder because link() cannot cross file systems.
  std::string tmpName(1, '.');
  tmpName += to.filename().string();
  tmpName += ".part";
  tmpName += std::to_string(::getpid());
  const fs::path tmp = to.parent_path() / tmpName;
  // O_EXCL refuses a temporary name that exists already. The umask may take bits from the mode
  // given here, so fchmod sets it again after the copy.
  const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
  if (out < 0) {
    SetWhy(why, "create " + tmp.string(), errno);
    ::close(in);
    return MoveResult::Failed;
  }
  std::vector<char> buf(1 << 16);
  bool ok = true;
  int err = 0;
  for (;;) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      err = errno;
      break;
    }
    // write() may take less than asked: of 65536 bytes it may accept 40000, and the next round
    // sends the other 25536. The break on error leaves only this inner loop; the test of `ok`
    // below it ends the outer one.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        err = errno;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  if (ok && ::fchmod(out, st.st_mode & 07777) != 0) {
    ok = false;
    err = errno;
  }
  // The contents are flushed before the final name appears and before a move deletes the source.
  if (ok && ::fsync(out) != 0) {
    ok = false;
    err = errno;
  }
  // The descriptor is closed on failure too, but `err` keeps the first cause.
  if (::close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    SetWhy(why, "copy to " + to.string(), err);
    return MoveResult::Failed;
  }
  if (::link(tmp.c_str(), to.c_str()) != 0) {
    // Saved at once, since the unlink that follows may overwrite errno.
    const int e = errno;
    ::unlink(tmp.c_str());
    if (e == EEXIST) return MoveResult::TargetExists;
    SetWhy(why, "link " + to.string(), e);
    return MoveResult::Failed;
  }
  ::unlink(tmp.c_str());
  return MoveResult::Moved;
}

}  // namespace

bool AnythingNamed(const fs::path& p) {
  struct stat st;
  // lstat does not follow links, so a dangling link counts as a name. An lstat error of another
  // kind also gives false, so this is an early test and link() still decides.
  return ::lstat(p.c_str(), &st) == 0;
}

MoveResult MoveFileNoReplace(const fs::path& from, const fs::path& to, std::string* why) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) {
    SetWhy(why, from.string(), errno);
    return MoveResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    if (why) *why = from.string() + " is not a regular file";
    return MoveResult::Failed;
  }
  if (RenameNoReplace(from, to) == 0) return MoveResult::Moved;
  const int err = errno;
  if (err == EEXIST) return MoveResult::TargetExists;
  // EXDEV means two file systems; ENOSYS and EINVAL mean that the no-replace rename is not
  // supported. Other errors would not be cured by another method.
  if (err != EXDEV && err != ENOSYS && err != EINVAL) {
    SetWhy(why, "move to " + to.string(), err);
    return MoveResult::Failed;
  }
  if (err != EXDEV) {
    // No atomic form here: a plain link keeps "never replace" on one file system.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return MoveResult::Moved;
    }
    if (errno == EEXIST) return MoveResult::TargetExists;
    if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP) {
      SetWhy(why, "move to " + to.string(), errno);
      return MoveResult::Failed;
    }
  }
  // Spares copying a whole file for a name already taken; a name that appears during the copy is
  // still caught by link().
  if (AnythingNamed(to)) return MoveResult::TargetExists;
  const MoveResult r = CopyThenLink(from, to, why);
  if (r != MoveResult::Moved) return r;
  if (::unlink(from.c_str()) != 0) {
    // The copy is in place; a source that stays behind (a read-only medium) is harmless.
  }
  return MoveResult::Moved;
}

MoveResult CopyFileNoReplace(const fs::path& from, const fs::path& to, std::string* why) {
  if (AnythingNamed(to)) return MoveResult::TargetExists;
  return CopyThenLink(from, to, why);
}

bool SameFileContents(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec)) return false;
  // A failed file_size returns the largest value, so one failure makes the sizes differ, and when
  // both fail `ec` is set by the second call.
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  FILE* fa = std::fopen(a.c_str(), "rb");
  FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  std::vector<char> ba(1 << 16), bb(1 << 16);
  while (same) {
    const size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    // The counts are compared first, so memcmp sees only bytes read in this round. At the end of
    // both files the counts are 0, which compares equal and leaves the loop.
    if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0) same = false;
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

}  // namespace setup
