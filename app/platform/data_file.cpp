#include "app/platform/data_file.h"

#include "app/platform/file_calls.h"
#include "app/platform/system_error.h"

// Contents
//   - POSIX: descriptors, O_NOFOLLOW, fsync
//   - Windows: handles, reparse points, FlushFileBuffers

#ifndef _WIN32

// --- POSIX ----------------------------------------------------------------------

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

Data_File::Data_File() : file_(NO_FILE) {}

Data_File::~Data_File() { close(); }

void Data_File::close() {
  if (file_ != NO_FILE) ::close(int(file_));
  file_ = NO_FILE;
}

Data_File::Result Data_File::open(const std::string& path, Access access, std::string& reason) {
  close();
  // Not blocking, so that a named pipe or a device put in the file's place
  // returns at once (and is then refused as no regular file).
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (access == READ_THROUGH_LINKS ? 0 : O_NOFOLLOW);
  switch (access) {
    case READ:
    case READ_THROUGH_LINKS: flags |= O_RDONLY; break;
    case APPEND: flags |= O_RDWR | O_APPEND; break;
    case APPEND_CREATE: flags |= O_RDWR | O_APPEND | O_CREAT; break;
    case CREATE_EXCLUSIVE: flags |= O_RDWR | O_APPEND | O_CREAT | O_EXCL; break;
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
  file_ = fd;
  return OPENED;
}

bool Data_File::size(long long& bytes, std::string& reason) const {
  struct stat st;
  if (::fstat(int(file_), &st) != 0) {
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
    const ssize_t r = ::pread(int(file_), &contents[got], contents.size() - got, off_t(got));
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
  if (::fstat(int(file_), &st) != 0) {
    reason = system_error_text(errno);
    return false;
  }
  if (write_all(file_, data.data(), data.size()) && ::fsync(int(file_)) == 0) return true;
  const int saved = errno;
  // Nothing half written stays behind: the next row would be glued to it.
  if (::ftruncate(int(file_), st.st_size) == 0) ::fsync(int(file_));
  reason = system_error_text(saved);
  return false;
}

bool Data_File::is_at(const std::string& path) const {
  struct stat open_file, at_path;
  // A removed file lives on, unnamed, while it is open: its link count is 0.
  if (::fstat(int(file_), &open_file) != 0 || open_file.st_nlink == 0) return false;
  return ::lstat(path.c_str(), &at_path) == 0 && open_file.st_dev == at_path.st_dev &&
         open_file.st_ino == at_path.st_ino;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

#else

// --- Windows --------------------------------------------------------------------

#include "app/platform/utf16.h"

#include <cerrno>
#include <windows.h>

namespace {

// An open file is shared with other programs for reading and writing, but
// Windows keeps it from being removed or renamed meanwhile, as it does for
// the files other programs hold: a file removed while open would live on,
// unnamed, and the rows appended to it be lost when it is closed. The
// notebook closes it itself before it replaces or renames it.
const DWORD SHARE_OPEN_FILE = FILE_SHARE_READ | FILE_SHARE_WRITE;
// What looking at a file's identity shares: everything.
const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handle_of(intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// Where a file lives: two handles of one file have the same identity.
struct Identity {
  DWORD volume, high, low;
  bool operator==(const Identity& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

bool identity_of(HANDLE h, Identity& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// The identity of whatever is at `path`, without opening it for anything
// but reading its attributes (so no program's sharing refuses it); the link
// itself when `follow` is false.
bool identity_at(const std::string& path, bool follow, Identity& id) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  const HANDLE h = CreateFileW(utf16_path(path).c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = identity_of(h, id);
  CloseHandle(h);
  return ok;
}

}  // namespace

Data_File::Data_File() : file_(NO_FILE) {}

Data_File::~Data_File() { close(); }

void Data_File::close() {
  if (file_ != NO_FILE) CloseHandle(handle_of(file_));
  file_ = NO_FILE;
}

Data_File::Result Data_File::open(const std::string& path, Access access, std::string& reason) {
  close();
  const std::wstring wide = utf16_path(path);
  // What the name is, before anything is opened: a symbolic link (or a
  // junction) is never followed (but with READ_THROUGH_LINKS), and a folder
  // is no file.
  const bool follow = access == READ_THROUGH_LINKS;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !follow) {
      reason = "é um link simbólico";
      return LINK;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      reason = "não é um arquivo comum";
      return NOT_REGULAR;
    }
  }
  DWORD rights = GENERIC_READ, disposition = OPEN_EXISTING;
  switch (access) {
    case READ:
    case READ_THROUGH_LINKS: break;
    case APPEND: rights |= GENERIC_WRITE; break;
    case APPEND_CREATE: rights |= GENERIC_WRITE; disposition = OPEN_ALWAYS; break;
    case CREATE_EXCLUSIVE: rights |= GENERIC_WRITE; disposition = CREATE_NEW; break;
  }
  // FILE_FLAG_OPEN_REPARSE_POINT: a link put in the file's place since the
  // look above is opened as itself, and refused below.
  const HANDLE h = CreateFileW(wide.c_str(), rights, SHARE_OPEN_FILE, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Read through the one table of Windows' errors, so that the result and
    // the reason agree (a missing drive or share is missing, as it says).
    const int error = errno_of_windows_error(GetLastError());
    reason = last_windows_error_text();
    return error == ENOENT ? MISSING : FAILED;
  }
  // A device (NUL, CON, COM1 ... are such names in every folder) or a pipe
  // is no file of the disk.
  BY_HANDLE_FILE_INFORMATION info;
  const bool on_disk = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info);
  if (!on_disk || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    const bool link = on_disk && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    CloseHandle(h);
    reason = link ? "é um link simbólico" : "não é um arquivo comum";
    return link ? LINK : NOT_REGULAR;
  }
  file_ = reinterpret_cast<intptr_t>(h);
  return OPENED;
}

bool Data_File::size(long long& bytes, std::string& reason) const {
  LARGE_INTEGER n;
  if (!GetFileSizeEx(handle_of(file_), &n)) {
    reason = last_windows_error_text();
    return false;
  }
  bytes = n.QuadPart;
  return true;
}

bool Data_File::read_all(std::string& contents, std::string& reason) const {
  long long bytes = 0;
  if (!size(bytes, reason)) return false;
  contents.resize(size_t(bytes));
  size_t got = 0;
  while (got < contents.size()) {
    // Read at an offset, as pread does: appends move the file's pointer.
    OVERLAPPED at{};
    at.Offset = DWORD(got & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(uint64_t(got) >> 32);
    const size_t left = contents.size() - got;
    DWORD read = 0;
    if (!ReadFile(handle_of(file_), &contents[got], left > 1u << 30 ? 1u << 30 : DWORD(left), &read, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;  // the file shrank meanwhile
      reason = last_windows_error_text();
      return false;
    }
    if (read == 0) break;
    got += read;
  }
  contents.resize(got);
  return true;
}

bool Data_File::append(const std::string& data, std::string& reason) {
  const HANDLE h = handle_of(file_);
  LARGE_INTEGER before;
  if (!GetFileSizeEx(h, &before)) {
    reason = last_windows_error_text();
    return false;
  }
  // At the end: the file is opened without Windows' append mode (a handle
  // that appends cannot be cut back below).
  LARGE_INTEGER end{};
  if (SetFilePointerEx(h, end, nullptr, FILE_END) && write_all(file_, data.data(), data.size()) && FlushFileBuffers(h))
    return true;
  reason = last_windows_error_text();
  // Nothing half written stays behind: the next row would be glued to it.
  if (SetFilePointerEx(h, before, nullptr, FILE_BEGIN) && SetEndOfFile(h)) FlushFileBuffers(h);
  return false;
}

bool Data_File::is_at(const std::string& path) const {
  const HANDLE h = handle_of(file_);
  // A file removed while open lives on until it is closed, marked for
  // deletion, or (Windows 10's removal, Wine's) with no name left.
  FILE_STANDARD_INFO standard;
  if (GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) &&
      (standard.DeletePending || standard.NumberOfLinks == 0))
    return false;
  Identity open_file, at_path;
  return identity_of(h, open_file) && identity_at(path, false, at_path) && open_file == at_path;
}

bool same_file(const std::string& a, const std::string& b) {
  Identity ia, ib;
  return identity_at(a, true, ia) && identity_at(b, true, ib) && ia == ib;
}

#endif
