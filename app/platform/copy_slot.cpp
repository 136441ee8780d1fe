#include "app/platform/copy_slot.h"

Copy_Slot::Copy_Slot() : handle_(NONE), number_(-1) {}

Copy_Slot::~Copy_Slot() { release(); }

#ifndef _WIN32

// --- POSIX ----------------------------------------------------------------------

#include "app/platform/durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

void Copy_Slot::release() {
  if (handle_ != NONE) ::close(int(handle_));  // closing releases the lock
  handle_ = NONE;
  number_ = -1;
}

int Copy_Slot::take(const std::string& folder) {
  release();
  std::string error;
  if (folder.empty() || !make_folders(folder, error)) return -1;
  for (int n = 0; n < MOST; n++) {
    const std::string path = path_in(folder, ".copia-" + std::to_string(n + 1) + ".lock");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) continue;  // not a file we may use: the next one
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) {
      handle_ = fd;
      number_ = n;
      return n;
    }
    ::close(fd);
  }
  return -1;
}

#else

// --- Windows --------------------------------------------------------------------

#include <windows.h>

#include <string>

void Copy_Slot::release() {
  if (handle_ != NONE) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // the last handle ends the mutex
  handle_ = NONE;
  number_ = -1;
}

int Copy_Slot::take(const std::string&) {
  release();
  for (int n = 0; n < MOST; n++) {
    const std::wstring name = L"Local\\tolvane-copia-" + std::to_wstring(n + 1);
    // A mutex that exists already is another copy's slot (or one this
    // process holds); only its existence counts, it is never waited for.
    const HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    if (!h) continue;
    if (error == ERROR_ALREADY_EXISTS) {
      CloseHandle(h);
      continue;
    }
    handle_ = reinterpret_cast<intptr_t>(h);
    number_ = n;
    return n;
  }
  return -1;
}

#endif
