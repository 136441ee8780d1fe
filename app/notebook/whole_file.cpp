/*
 * Reads a regular file whole. read_file opens the path and checks its kind and size, then
 * read_whole fills the buffer with positioned reads until the expected size or end of file.
 */
#include "app/notebook/whole_file.h"

#include "app/notebook/durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool read_whole(int fd, off_t size, std::string& contents) {
  contents.resize(size_t(size));
  size_t got = 0;
  while (got < contents.size()) {
    // Each read names its offset, so the descriptor's position is never relied on; EINTR retries
    // the same read.
    const ssize_t r = ::pread(fd, &contents[got], contents.size() - got, off_t(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) break;  // the file shrank meanwhile
    got += size_t(r);
  }
  contents.resize(got);
  return true;
}

bool read_file(const std::string& path, off_t largest, std::string& contents, std::string& error) {
  // Not blocking, so that opening a named pipe returns at once (and is
  // then refused as no regular file).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = error_text(errno);
    return false;
  }
  struct stat st;
  bool ok = false;
  // Kind and size come from the open descriptor, so the file checked is the one read, even if the
  // path changes meanwhile.
  if (::fstat(fd, &st) != 0)
    error = error_text(errno);
  else if (!S_ISREG(st.st_mode))
    error = "não é um arquivo comum";
  else if (st.st_size > largest)
    error = "grande demais para ser um caderno de medidas";
  else if (!read_whole(fd, st.st_size, contents))
    error = error_text(errno);
  else
    ok = true;
  ::close(fd);
  return ok;
}
