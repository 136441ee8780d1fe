#include "app/notebook/data_file.h"

#include "app/notebook/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

Data_File::Result result_of(int error, const std::string& path) {
  if (error == ENOENT) return Data_File::MISSING;
  // O_NOFOLLOW reports a final symbolic link as a loop; a real loop of
  // links on the way is another failure.
  struct stat st;
  if (error == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return Data_File::LINK;
  if (error == EISDIR) return Data_File::NOT_REGULAR;
  return Data_File::FAILED;
}

}  // namespace

Data_File::Data_File() : fd_(-1) {}

Data_File::~Data_File() { close(); }

void Data_File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Data_File::Result Data_File::open(const std::string& path, Access access, std::string& reason) {
  close();
  // Not blocking, so that a named pipe or a device put in the file's place
  // returns at once (and is then refused as no regular file).
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  switch (access) {
    case READ: flags |= O_RDONLY; break;
    case APPEND: flags |= O_RDWR | O_APPEND; break;
    case APPEND_CREATE: flags |= O_RDWR | O_APPEND | O_CREAT; break;
    case CREATE_NEW: flags |= O_RDWR | O_APPEND | O_CREAT | O_EXCL; break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int error = errno;
    const Result r = result_of(error, path);
    reason = r == LINK ? "é um link simbólico" : system_error_text(error);
    return r;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = system_error_text(errno);
    ::close(fd);
    return FAILED;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "não é um arquivo comum";
    ::close(fd);
    return NOT_REGULAR;
  }
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    reason = system_error_text(errno);
    ::close(fd);
    return FAILED;
  }
  fd_ = fd;
  return OPENED;
}

bool Data_File::size(long long& bytes, std::string& reason) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    reason = system_error_text(errno);
    return false;
  }
  bytes = st.st_size;
  return true;
}

bool Data_File::read_all(std::string& contents, std::string& reason) const {
  long long bytes = 0;
  if (!size(bytes, reason)) return false;
  contents.resize(size_t(bytes));
  size_t got = 0;
  while (got < contents.size()) {
    const ssize_t r = ::pread(fd_, &contents[got], contents.size() - got, off_t(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      reason = system_error_text(errno);
      return false;
    }
    if (r == 0) break;  // the file shrank meanwhile
    got += size_t(r);
  }
  contents.resize(got);
  return true;
}

bool Data_File::append(const std::string& data, std::string& reason) {
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    reason = system_error_text(errno);
    return false;
  }
  if (write_all(fd_, data.data(), data.size()) && ::fsync(fd_) == 0) return true;
  const int saved = errno;
  // Nothing half written stays behind: the next row would be glued to it.
  if (::ftruncate(fd_, st.st_size) == 0) ::fsync(fd_);
  reason = system_error_text(saved);
  return false;
}

bool Data_File::is_at(const std::string& path) const {
  struct stat open_file, at_path;
  // A removed file lives on, unnamed, while it is open: its link count is 0.
  if (::fstat(fd_, &open_file) != 0 || open_file.st_nlink == 0) return false;
  return ::lstat(path.c_str(), &at_path) == 0 && open_file.st_dev == at_path.st_dev &&
         open_file.st_ino == at_path.st_ino;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}
