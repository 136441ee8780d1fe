// Reading a file whole: the notebook's own file when it is opened, and the
// files exported by other computers that it imports.
#ifndef APP_NOTEBOOK_WHOLE_FILE_H
#define APP_NOTEBOOK_WHOLE_FILE_H

#include <string>
#include <sys/types.h>

// Reads `size` bytes of the regular file open at `fd`, from its start (fewer
// when it shrank meanwhile). False when a read fails, the reason in errno.
bool read_whole(int fd, off_t size, std::string& contents);

// Reads the file at `path` whole. False, with the reason (Portuguese) in
// `error`, when it cannot be opened or read, is no regular file (a folder,
// a named pipe, a device: never waited on), or is larger than `largest`
// bytes.
bool read_file(const std::string& path, off_t largest, std::string& contents, std::string& error);

#endif
