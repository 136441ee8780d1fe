#include "app/notebook/durable_file.h"

#include <cerrno>
#include <cstring>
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

}  // namespace

std::string error_text(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
      return "sem permissão";
    case ENOENT:
      return "não existe";
    case ENOSPC:
      return "o disco está cheio";
    case EDQUOT:
      return "a cota de disco acabou";
    case EROFS:
      return "o disco só permite leitura";
    case EISDIR:
      return "é uma pasta, não um arquivo";
    case ENOTDIR:
      return "uma parte do caminho não é uma pasta";
    case ENAMETOOLONG:
      return "o nome é longo demais";
    case EIO:
      return "erro de entrada e saída no disco";
    case ELOOP:
      return "links simbólicos em círculo";
    default:
      return std::strerror(e);
  }
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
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
    error = folder + ": " + error_text(ENOTDIR);
    return false;
  }
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + ": " + error_text(errno);
    return false;
  }
  sync_folder(parent);
  return true;
}

bool replace_file(const std::string& path, const std::string& contents, std::string& error) {
  const std::string folder = folder_of(path);
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(&temp[0]);
  if (fd < 0) {
    error = folder + ": " + error_text(errno);
    return false;
  }
  // The new file gets the usual permissions of a user's file, not mkstemp's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = write_all(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = path + ": " + error_text(saved);
    return false;
  }
  sync_folder(folder);
  return true;
}

bool append_durably(int fd, const std::string& data, std::string& error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = error_text(errno);
    return false;
  }
  if (write_all(fd, data.data(), data.size()) && ::fsync(fd) == 0) return true;
  const int saved = errno;
  // Nothing half written stays behind: the next row would be glued to it.
  if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
  error = error_text(saved);
  return false;
}
