// The reasons the system gives when a file operation fails, in words a
// student reads. Only the files that make the system's calls use it
// (data_file, durable_file, folder_lock); the rest of the notebook receives
// their reasons as text.
#ifndef APP_PLATFORM_SYSTEM_ERROR_H
#define APP_PLATFORM_SYSTEM_ERROR_H

#include <string>

// A short Portuguese reason for the error number the system reported
// (errno), such as "sem permissão" or "o disco está cheio".
std::string system_error_text(int code);

#ifdef _WIN32
// The error number (errno) that stands for a Windows error code
// (GetLastError()), so that a reason reads the same on both systems; 0 for
// a code that has none. A file that another program holds open without
// sharing it (a spreadsheet that has the notebook open, say) is EBUSY.
int errno_of_windows_error(unsigned long code);

// system_error_text() of the error that the last failed Windows call left.
std::string last_windows_error_text();
#endif

#endif
