// Writing files so that a crash, a kill or a power cut never leaves a
// damaged one behind.
#ifndef APP_NOTEBOOK_DURABLE_FILE_H
#define APP_NOTEBOOK_DURABLE_FILE_H

#include <string>

// Replaces the file at `path` with `contents` as one step: the contents go
// to a new file in the same folder, are flushed to the disk, and the new
// file is renamed over the old one, whose folder is then flushed too. A
// crash leaves the old file or the new one, never a mixture. False, with
// the reason in `error` (Portuguese), when it could not be done; the old
// file is then untouched.
bool replace_file(const std::string& path, const std::string& contents, std::string& error);

// Writes all of `data` at the end of the open file `fd` and flushes it to
// the disk. On failure the file is cut back to its former length, so that
// no partial line is left, and the reason goes to `error`.
bool append_durably(int fd, const std::string& data, std::string& error);

// Flushes a folder, so that files created, renamed or removed in it stay so
// after a crash.
bool sync_folder(const std::string& folder);

// The folder part of a path ("." for a bare name).
std::string folder_of(const std::string& path);

// Creates the folder and any missing folders above it. False with the
// reason when it cannot.
bool make_folders(const std::string& folder, std::string& error);

// A short Portuguese reason for a system error number.
std::string error_text(int error_number);

#endif
