/*
 * Writes a whole buffer to an open file on either system, looping until every byte is taken. The
 * file is a descriptor or a HANDLE carried as intptr_t.
 */
#include "app/platform/file_calls.h"

#ifndef _WIN32

#include <cerrno>
#include <unistd.h>

bool write_all(intptr_t file, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(int(file), p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

#else

#include <windows.h>

bool write_all(intptr_t file, const char* p, size_t n) {
  const HANDLE h = reinterpret_cast<HANDLE>(file);
  while (n > 0) {
    DWORD written = 0;
    // WriteFile takes at most a DWORD's worth; a gigabyte at a time.
    const DWORD chunk = n > 1u << 30 ? 1u << 30 : DWORD(n);
    if (!WriteFile(h, p, chunk, &written, nullptr)) return false;
    // A call that succeeds but takes nothing would loop forever, so it is reported as a write
    // fault that GetLastError() can give.
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    p += written;
    n -= written;
  }
  return true;
}

#endif
