/*
 * Holds an exclusive flock on a folder through a descriptor kept open in fd_: lock first drops any
 * earlier hold, then tries without waiting, telling a lock already held elsewhere (HELD_ELSEWHERE)
 * from other failures with their reason; is_at checks that the locked folder still exists at the
 * given path.
 */
#include "app/notebook/folder_lock.h"

#include "app/notebook/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Folder_Lock::Folder_Lock() : fd_(-1) {}

Folder_Lock::~Folder_Lock() { release(); }

void Folder_Lock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  fd_ = -1;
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
  fd_ = fd;
  return LOCKED;
}

bool Folder_Lock::is_at(const std::string& folder) const {
  struct stat locked, at_path;
  // A link count of zero means the locked folder was removed.
  return fd_ >= 0 && ::fstat(fd_, &locked) == 0 && locked.st_nlink > 0 && ::stat(folder.c_str(), &at_path) == 0 &&
         locked.st_dev == at_path.st_dev && locked.st_ino == at_path.st_ino;
}
