// The reasons the system gives when a file operation fails, in words a
// student reads. Only the files that make the system's calls use it
// (data_file, durable_file, folder_lock); the rest of the notebook receives
// their reasons as text.
#ifndef APP_NOTEBOOK_SYSTEM_ERROR_H
#define APP_NOTEBOOK_SYSTEM_ERROR_H

#include <string>

// A short Portuguese reason for the error number the system reported
// (errno), such as "sem permissão" or "o disco está cheio".
std::string system_error_text(int code);

#endif
