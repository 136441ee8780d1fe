// Internal to the library (not installed): used by its sources only.
// Writing a saved figure's file whole, with the system's own calls: POSIX
// (fsync, rename) or Windows (FlushFileBuffers, MoveFileExW).
#ifndef CAPLOT_DETAIL_WHOLE_FILE_H
#define CAPLOT_DETAIL_WHOLE_FILE_H

#include <string>

// Writes `data` to `path` (UTF-8) so that the file there is either the old
// one or the complete new one, never a part: the bytes go to a new hidden
// file in the same folder, are flushed to the disk, and the new file is
// renamed over the old name. False on failure, with the library's message
// ("cannot save ...") in `error` when it is not null and the system's error
// code in errno; the old file is then untouched.
bool ca_write_whole_file(const char* path, const std::string& data, std::string* error);

#endif
