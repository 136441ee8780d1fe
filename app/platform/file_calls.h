// The calls on an open file that the notebook's file (data_file) and whole
// files written in one step (durable_file) share, so that both write and
// fail alike. Descriptors on POSIX, HANDLEs on Windows, carried as
// intptr_t so that this header needs neither system's.
#ifndef APP_PLATFORM_FILE_CALLS_H
#define APP_PLATFORM_FILE_CALLS_H

#include <cstddef>
#include <cstdint>

// Writes all `n` bytes at the file's position, going on after short writes
// and interruptions. False when the system refused part of it: the cause
// is in errno (POSIX) or GetLastError() (Windows).
bool write_all(intptr_t file, const char* p, size_t n);

#endif
