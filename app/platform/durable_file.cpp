#include "app/platform/durable_file.h"

#include "app/platform/file_calls.h"
#include "app/platform/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Contents
//   - names: temporary files, folders and separators (both systems)
//   - POSIX: mkostemp, fsync, rename, renameat2
//   - Windows: CreateFileW, FlushFileBuffers, MoveFileExW

// --- Names ----------------------------------------------------------------------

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

#ifdef _WIN32
const char SEPARATORS[] = "\\/";
const char SEPARATOR = '\\';
#else
const char SEPARATORS[] = "/";
const char SEPARATOR = '/';
#endif

bool is_separator(char c) { return c != '\0' && std::strchr(SEPARATORS, c); }

// How long the root at the start of a path is: "/" (1), and on Windows
// "C:\" (3), "\" (1); 0 for a relative path.
size_t root_length(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 3 && path[1] == ':' && is_separator(path[2])) return 3;
#endif
  return !path.empty() && is_separator(path[0]) ? 1 : 0;
}

bool is_temporary_name(const std::string& name) {
  const size_t prefix = sizeof TEMPORARY_PREFIX - 1, mark = sizeof OLD_TEMPORARY_MARK - 1;
  if (name.size() == prefix + RANDOM_PART && name.compare(0, prefix, TEMPORARY_PREFIX) == 0) return true;
  return name.size() > mark + RANDOM_PART &&
         name.compare(name.size() - RANDOM_PART - mark, mark, OLD_TEMPORARY_MARK) == 0;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of(SEPARATORS);
  if (slash == std::string::npos) return ".";
  const size_t root = root_length(path);
  if (slash < root) return path.substr(0, root);
  return path.substr(0, slash);
}

std::string file_name_of(const std::string& path) {
  const size_t slash = path.find_last_of(SEPARATORS);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string path_in(const std::string& folder, const std::string& name) {
  if (!folder.empty() && is_separator(folder.back())) return folder + name;
  return folder + SEPARATOR + name;
}

#ifndef _WIN32

// --- POSIX ----------------------------------------------------------------------

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
  // The permissions of the file replaced are part of what is kept: a
  // change refused is a failure, unless the file has them already (a disk
  // whose permissions are fixed by how it is mounted).
  struct stat st;
  bool ok = ::fchmod(fd, mode) == 0 || (::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode);
  ok = ok && write_all(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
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

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool sync_folder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int code = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // EINVAL: a file system that has no flush for folders (some network
    // and FUSE ones), which keeps its names as it does; nothing more can
    // be done there, as on Windows.
    if (::fsync(fd) != 0 && errno != EINVAL) code = errno;
    ::close(fd);
  }
  if (code == 0) return true;
  error = folder + ": " + system_error_text(code);
  return false;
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
  return sync_folder(parent, error);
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
  // Renamed, but not certain to stay so after a power cut: a failure like
  // a failed write (the new contents may stand at the path meanwhile).
  return sync_folder(folder, error);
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
  return sync_folder(folder_of(to), error);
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
  // Should the removals not reach the disk, the next start removes them
  // again: nothing of the user's depends on them.
  std::string ignored;
  if (removed) sync_folder(folder, ignored);
  return removed;
}

#else

// --- Windows --------------------------------------------------------------------

#include "app/platform/utf16.h"

#include <windows.h>

namespace {

const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string failure(const std::string& path) { return path + ": " + last_windows_error_text(); }

// Why a file could not be replaced. Windows refuses to replace a file that
// another program holds open without sharing its removal (a spreadsheet
// holding the file) as "access denied", where opening it for writing gives
// a sharing violation: both read "in use", as the file is, and as the
// notebook's own file says (data_file).
std::string replace_failure(const std::string& path) {
  const DWORD code = GetLastError();
  if (code == ERROR_ACCESS_DENIED) {
    const HANDLE h = CreateFileW(utf16_path(path).c_str(), DELETE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
    } else if (errno_of_windows_error(GetLastError()) == EBUSY) {
      return path + ": " + system_error_text(EBUSY);
    }
  }
  SetLastError(code);
  return failure(path);
}

// A path the system gives with its long-path prefix, as the user writes it:
// "\\?\C:\a" -> "C:\a", "\\?\UNC\server\share" -> "\\server\share".
std::string without_long_prefix(const std::string& path) {
  if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\" + path.substr(7);
  if (path.compare(0, 4, "\\\\?\\") == 0) return path.substr(4);
  return path;
}

// The file that `path` leads to through a symbolic link (or junction) at
// its end: the path itself when it is no link, or names nothing yet.
bool link_target(const std::string& path, std::string& target, std::string& error) {
  target = path;
  const std::wstring wide = utf16_path(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  const HANDLE h = CreateFileW(wide.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = failure(path);
    return false;
  }
  std::wstring final_path(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, &final_path[0], DWORD(final_path.size()), FILE_NAME_NORMALIZED);
  if (n >= final_path.size()) {
    final_path.resize(n);
    n = GetFinalPathNameByHandleW(h, &final_path[0], DWORD(final_path.size()), FILE_NAME_NORMALIZED);
  }
  if (n == 0 || n >= final_path.size()) {
    error = failure(path);
    CloseHandle(h);
    return false;
  }
  CloseHandle(h);
  final_path.resize(n);
  target = without_long_prefix(utf8_of(final_path));
  return true;
}

// Six characters for a temporary name that no other writer picks at the
// same moment: the process, the time and a count, mixed.
std::string random_part() {
  static unsigned long long count = 0;
  unsigned long long x = (unsigned long long)GetCurrentProcessId() << 40 ^ GetTickCount64() ^ ++count * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 32;
  const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string part;
  for (size_t i = 0; i < RANDOM_PART; i++, x /= 36) part += digits[x % 36];
  return part;
}

// Writes `contents` to a new hidden file in `folder`, flushed to the disk
// and closed. Its name goes to `temporary`.
bool write_temporary(const std::string& folder, const std::string& contents, std::string& temporary,
                     std::string& error) {
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; attempt++) {
    temporary = path_in(folder, TEMPORARY_PREFIX + random_part());
    h = CreateFileW(utf16_path(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    error = failure(folder);
    return false;
  }
  const bool ok = write_all(reinterpret_cast<intptr_t>(h), contents.data(), contents.size()) && FlushFileBuffers(h);
  if (!ok) error = failure(folder);
  CloseHandle(h);
  if (!ok) DeleteFileW(utf16_path(temporary).c_str());
  return ok;
}

}  // namespace

bool path_exists(const std::string& path) { return GetFileAttributesW(utf16_path(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Windows has no flush of a folder for ordinary programs: its file systems
// journal the names, and MoveFileExW writes through.
bool sync_folder(const std::string&, std::string&) { return true; }

bool make_folders(const std::string& folder, std::string& error) {
  const DWORD attributes = GetFileAttributesW(utf16_path(folder).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    error = folder + ": " + system_error_text(ENOTDIR);
    return false;
  }
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(parent, error)) return false;
  if (!CreateDirectoryW(utf16_path(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    error = failure(folder);
    return false;
  }
  return true;
}

bool replace_file(const std::string& path, const std::string& contents, Link_Handling links, std::string& error) {
  std::string target = path;
  if (links == WRITE_THROUGH_LINKS && !link_target(path, target, error)) return false;
  const std::string folder = folder_of(target);
  std::string temporary;
  if (!write_temporary(folder, contents, temporary, error)) return false;
  // A link at `target` (REPLACE_LINKS) is replaced itself: a rename never
  // follows the name it replaces.
  if (!MoveFileExW(utf16_path(temporary).c_str(), utf16_path(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = replace_failure(target);
    DeleteFileW(utf16_path(temporary).c_str());
    return false;
  }
  return true;
}

bool write_new_file(const std::string& path, const std::string& contents, bool& taken, std::string& error) {
  taken = false;
  std::string temporary;
  if (!write_temporary(folder_of(path), contents, temporary, error)) return false;
  if (rename_file(temporary, path, taken, error)) return true;
  DeleteFileW(utf16_path(temporary).c_str());
  return false;
}

bool rename_file(const std::string& from, const std::string& to, bool& taken, std::string& error) {
  // Without MOVEFILE_REPLACE_EXISTING the system refuses a name that is
  // taken, in the same step as the rename.
  taken = false;
  if (MoveFileExW(utf16_path(from).c_str(), utf16_path(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD code = GetLastError();
  taken = errno_of_windows_error(code) == EEXIST;
  error = failure(to);
  return false;
}

int remove_leftovers(const std::string& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(utf16_path(path_in(folder, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FILETIME now_time;
  GetSystemTimeAsFileTime(&now_time);
  const auto ticks = [](const FILETIME& t) { return (unsigned long long)t.dwHighDateTime << 32 | t.dwLowDateTime; };
  const unsigned long long now = ticks(now_time), age = LEFTOVER_AGE * 10000000ull;  // in 100 ns
  int removed = 0;
  do {
    const std::string name = utf8_of(found.cFileName);
    if (!is_temporary_name(name) || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      continue;
    if (ticks(found.ftLastWriteTime) + age > now) continue;
    if (DeleteFileW(utf16_path(path_in(folder, name)).c_str())) removed++;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

#endif
