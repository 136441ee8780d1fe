#include "app/notebook/durable_file.h"

#include "app/notebook/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The hidden name of a file being written: short, so that any name the
// folder allows can be replaced ("." and 14 characters, where a name may
// have 255).
const char TEMPORARY_PREFIX[] = ".tolvane-";
const size_t RANDOM_PART = 6;  // the XXXXXX of mkstemp
// Older versions named it after the file: "medidas.csv.tmp-XXXXXX".
const char OLD_TEMPORARY_MARK[] = ".tmp-";
// A leftover younger than this may be a file another copy is writing now.
const time_t LEFTOVER_AGE = 60;  // s

// Writes the whole buffer, going on after short writes and interruptions.
bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool is_temporary_name(const std::string& name) {
  const size_t prefix = sizeof TEMPORARY_PREFIX - 1, mark = sizeof OLD_TEMPORARY_MARK - 1;
  if (name.size() == prefix + RANDOM_PART && name.compare(0, prefix, TEMPORARY_PREFIX) == 0) return true;
  return name.size() > mark + RANDOM_PART &&
         name.compare(name.size() - RANDOM_PART - mark, mark, OLD_TEMPORARY_MARK) == 0;
}

// The file that `path` leads to through any symbolic links at its end: the
// path itself when it is no link (or names nothing yet).
bool link_target(const std::string& path, std::string& target, std::string& error) {
  target = path;
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(target.c_str(), &link[0], link.size());
      if (n < 0) {
        error = target + ": " + system_error_text(errno);
        return false;
      }
      if (size_t(n) < link.size()) {
        link.resize(size_t(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    target = link[0] == '/' ? link : folder_of(target) + "/" + link;
  }
  error = path + ": " + system_error_text(ELOOP);
  return false;
}

// Writes `contents` to a new hidden file in `folder`, flushed to the disk
// and closed, with the permissions `mode`. Its name goes to `temporary`.
bool write_temporary(const std::string& folder, const std::string& contents, mode_t mode, std::string& temporary,
                     std::string& error) {
  temporary = folder + "/" + TEMPORARY_PREFIX + std::string(RANDOM_PART, 'X');
  const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) {
    error = folder + ": " + system_error_text(errno);
    return false;
  }
  ::fchmod(fd, mode);
  bool ok = write_all(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    error = folder + ": " + system_error_text(saved);
  }
  return ok;
}

// The usual permissions of a new file of the user's.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool make_folders(const std::string& folder, std::string& error) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = folder + ": " + system_error_text(ENOTDIR);
    return false;
  }
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + ": " + system_error_text(errno);
    return false;
  }
  sync_folder(parent);
  return true;
}

bool replace_file(const std::string& path, const std::string& contents, Link_Handling links, std::string& error) {
  std::string target = path;
  if (links == WRITE_THROUGH_LINKS && !link_target(path, target, error)) return false;
  const std::string folder = folder_of(target);
  struct stat st;
  const mode_t mode =
      ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? mode_t(st.st_mode & 07777) : new_file_mode();
  std::string temporary;
  if (!write_temporary(folder, contents, mode, temporary, error)) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = target + ": " + system_error_text(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder(folder);
  return true;
}

bool write_new_file(const std::string& path, const std::string& contents, bool& taken, std::string& error) {
  taken = false;
  std::string temporary;
  if (!write_temporary(folder_of(path), contents, new_file_mode(), temporary, error)) return false;
  if (rename_file(temporary, path, taken, error)) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool rename_file(const std::string& from, const std::string& to, bool& taken, std::string& error) {
  taken = false;
  int result = -1;
#ifdef RENAME_NOREPLACE
  result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result != 0 && errno != EINVAL && errno != ENOSYS) {
    taken = errno == EEXIST;
    error = to + ": " + system_error_text(errno);
    return false;
  }
#endif
  // A disk or a system that cannot refuse to replace: the name is checked
  // first. Only copies of this program write in its folder, and they take
  // turns by its lock.
  if (result != 0) {
    if (path_exists(to)) {
      taken = true;
      error = to + ": " + system_error_text(EEXIST);
      return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
      error = to + ": " + system_error_text(errno);
      return false;
    }
  }
  sync_folder(folder_of(to));
  return true;
}

int remove_leftovers(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  const time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!is_temporary_name(name)) continue;
    struct stat st;
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_mtime > now - LEFTOVER_AGE) continue;
    if (::unlinkat(::dirfd(d), name.c_str(), 0) == 0) removed++;
  }
  ::closedir(d);
  if (removed) sync_folder(folder);
  return removed;
}
