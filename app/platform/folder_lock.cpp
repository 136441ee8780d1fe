#include "app/platform/folder_lock.h"

#include "app/platform/system_error.h"

#ifndef _WIN32

// --- POSIX ----------------------------------------------------------------------

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Folder_Lock::Folder_Lock() : file_(NONE) {}

Folder_Lock::~Folder_Lock() { release(); }

void Folder_Lock::release() {
  if (file_ != NONE) ::close(int(file_));  // closing releases the lock
  file_ = NONE;
}

Folder_Lock::Result Folder_Lock::lock(const std::string& folder, std::string& reason) {
  release();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = system_error_text(errno);
    return FAILED;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return HELD_ELSEWHERE;
    reason = system_error_text(error);
    return FAILED;
  }
  file_ = fd;
  return LOCKED;
}

bool Folder_Lock::is_at(const std::string& folder) const {
  struct stat locked, at_path;
  return file_ != NONE && ::fstat(int(file_), &locked) == 0 && locked.st_nlink > 0 &&
         ::stat(folder.c_str(), &at_path) == 0 && locked.st_dev == at_path.st_dev && locked.st_ino == at_path.st_ino;
}

#else

// --- Windows --------------------------------------------------------------------

#include "app/platform/durable_file.h"
#include "app/platform/utf16.h"

#include <cerrno>
#include <windows.h>

namespace {

const char LOCK_FILE[] = "tolvane.lock";

HANDLE handle_of(intptr_t file) { return reinterpret_cast<HANDLE>(file); }


bool same_file(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  return GetFileInformationByHandle(a, &ia) && GetFileInformationByHandle(b, &ib) &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

}  // namespace

Folder_Lock::Folder_Lock() : file_(NONE) {}

Folder_Lock::~Folder_Lock() { release(); }

void Folder_Lock::release() {
  if (file_ != NONE) CloseHandle(handle_of(file_));  // closing releases the lock
  file_ = NONE;
}

Folder_Lock::Result Folder_Lock::lock(const std::string& folder, std::string& reason) {
  release();
  // Every copy opens the file (sharing it with the others); the lock on it
  // decides which one writes.
  const HANDLE h = CreateFileW(utf16_path(path_in(folder, LOCK_FILE)).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    reason = last_windows_error_text();
    return FAILED;
  }
  // The file's first byte, which it never has: a lock may lie beyond a
  // file's end.
  OVERLAPPED start{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    // A lock another copy holds reads as a file in use (EBUSY), as in every
    // reason the program gives.
    const int error = errno_of_windows_error(GetLastError());
    reason = last_windows_error_text();
    CloseHandle(h);
    return error == EBUSY ? HELD_ELSEWHERE : FAILED;
  }
  file_ = reinterpret_cast<intptr_t>(h);
  return LOCKED;
}

bool Folder_Lock::is_at(const std::string& folder) const {
  if (file_ == NONE) return false;
  // The lock file at the path is the one locked only while its folder is
  // the one that was locked.
  const HANDLE at_path = CreateFileW(utf16_path(path_in(folder, LOCK_FILE)).c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (at_path == INVALID_HANDLE_VALUE) return false;
  const bool same = same_file(handle_of(file_), at_path);
  CloseHandle(at_path);
  return same;
}

#endif
