#include <caplot/detail/whole_file.h>

#include <cerrno>
#include <cstring>

// Contents
//   - the names: the folder, the file, the hidden temporary name
//   - POSIX: open, fsync, rename, the folder's fsync
//   - Windows: CreateFileW, FlushFileBuffers, MoveFileExW

namespace {

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

#ifdef _WIN32
const char SEPARATORS[] = "\\/";
#else
const char SEPARATORS[] = "/";
#endif

// The folder and the name of the file a path names; false (with the
// message) when it names a folder.
bool split(const std::string& target, std::string& dir, std::string& base, std::string* error) {
  const size_t slash = target.find_last_of(SEPARATORS);
  dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
#ifdef _WIN32
  if (slash == 2 && target[1] == ':') dir = target.substr(0, 3);  // "C:\x.png": the drive's root
#endif
  base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty() || base == "." || base == "..")
    return fail(error, "cannot save " + quoted(target) + ": it names a folder, not a file");
  return true;
}

// The start of the temporary file's name: "." and at most 100 bytes of
// the file's name, never cut inside a UTF-8 character.
std::string hidden_stem(const std::string& dir, const std::string& base) {
  size_t n = base.size() < 100 ? base.size() : 100;
  while (n > 0 && n < base.size() && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80) n--;
  const bool ends_in_separator = std::strchr(SEPARATORS, dir.back()) != nullptr;
  return dir + (ends_in_separator ? "." : "/.") + base.substr(0, n) + ".tmp-";
}

}  // namespace

#ifndef _WIN32

// --- POSIX -----------------------------------------------------------------------

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ca_write_whole_file(const char* path, const std::string& data, std::string* error) {
  const std::string target = path;
  std::string dir, base;
  if (!split(target, dir, base, error)) return false;

  // A hidden name of our own beside the target, short enough for any file
  // system, that no other writer uses (O_EXCL).
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = hidden_stem(dir, base) + std::to_string(getpid()) + "-" + std::to_string(++counter);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int e = errno;
    fail(error, "cannot save " + quoted(target) + ": cannot create a file in the folder " + quoted(dir) + ": " +
                    std::strerror(e));
    errno = e;
    return false;
  }

  // From here on a failure removes the new file and leaves the old one.
  auto abandon = [&](const char* step) {
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    fail(error, "cannot save " + quoted(target) + ": " + step + ": " + std::strerror(e));
    errno = e;
    return false;
  };
  for (size_t done = 0; done < data.size();) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return abandon("writing failed");
    }
    done += size_t(n);
  }
  if (fsync(fd) != 0) return abandon("flushing to the disk failed");
  if (close(fd) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    fail(error, "cannot save " + quoted(target) + ": writing failed: " + std::strerror(e));
    errno = e;
    return false;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    fail(error, "cannot save " + quoted(target) + ": cannot replace it: " + std::strerror(e));
    errno = e;
    return false;
  }
  // The folder is flushed too, so that the rename itself survives a crash;
  // best effort, as some file systems refuse it.
  const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    fsync(dir_fd);
    close(dir_fd);
  }
  return true;
}

#else

// --- Windows ---------------------------------------------------------------------

#include <windows.h>

namespace {

// The file's name for the wide-character calls: paths are UTF-8. Text that
// is not UTF-8 gives "", which names no file.
std::wstring wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), &w[0], n);
  return w;
}

// The errno value of the last Windows error, so that callers read errno as
// on any system.
int last_errno() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
      return EINVAL;
    default:
      return EIO;
  }
}

}  // namespace

bool ca_write_whole_file(const char* path, const std::string& data, std::string* error) {
  const std::string target = path;
  std::string dir, base;
  if (!split(target, dir, base, error)) return false;

  static unsigned counter = 0;
  std::string temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = hidden_stem(dir, base) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    // CREATE_NEW: a name no other writer uses.
    h = CreateFileW(wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    const int e = last_errno();
    fail(error, "cannot save " + quoted(target) + ": cannot create a file in the folder " + quoted(dir) + ": " +
                    std::strerror(e));
    errno = e;
    return false;
  }

  auto abandon = [&](const char* step) {
    const int e = last_errno();
    CloseHandle(h);
    DeleteFileW(wide(temp).c_str());
    fail(error, "cannot save " + quoted(target) + ": " + step + ": " + std::strerror(e));
    errno = e;
    return false;
  };
  for (size_t done = 0; done < data.size();) {
    const size_t left = data.size() - done;
    DWORD written = 0;
    if (!WriteFile(h, data.data() + done, left > 1u << 30 ? 1u << 30 : DWORD(left), &written, nullptr) ||
        written == 0)
      return abandon("writing failed");
    done += written;
  }
  if (!FlushFileBuffers(h)) return abandon("flushing to the disk failed");
  CloseHandle(h);
  // Replaces the old file in one step; write-through, so that the rename
  // is on the disk when the call returns.
  if (!MoveFileExW(wide(temp).c_str(), wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const int e = last_errno();
    DeleteFileW(wide(temp).c_str());
    fail(error, "cannot save " + quoted(target) + ": cannot replace it: " + std::strerror(e));
    errno = e;
    return false;
  }
  return true;
}

#endif
