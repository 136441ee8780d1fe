// One open file of the notebook's data: read whole, appended to one row at
// a time with every row on the disk before the append returns, and checked
// against its path.
//
// The system's calls for an open file are all here, POSIX and Windows:
// opening without following a symbolic link at the end of the path,
// flushing to the disk, and telling whether the open file is still the one
// at its path. The rest of the notebook never sees a descriptor or a handle.
#ifndef APP_PLATFORM_DATA_FILE_H
#define APP_PLATFORM_DATA_FILE_H

#include <cstdint>
#include <string>

class Data_File {
public:
  // How open() opens the file.
  enum Access {
    READ,              // for reading only; the file must exist
    READ_THROUGH_LINKS,  // the same, but a symbolic link at the end of the path is followed
                         // (a settings file the user keeps elsewhere); what it leads to must
                         // still be a regular file
    APPEND,            // for reading and appending; the file must exist
    APPEND_CREATE,     // for reading and appending, created empty when missing
    CREATE_EXCLUSIVE,  // a new, empty file, for reading and appending; refused when the name is taken
  };
  // What open() found.
  enum Result {
    OPENED,
    MISSING,      // nothing at the path, or a folder on the way is missing
    LINK,         // the path ends in a symbolic link, which is not followed
    NOT_REGULAR,  // a folder, a device, a named pipe: never read or written
    FAILED,       // anything else (no permission, a full disk, a name taken ...)
  };

  // Nothing open.
  Data_File();
  // Closes the file.
  ~Data_File();
  Data_File(const Data_File&) = delete;
  Data_File& operator=(const Data_File&) = delete;

  // Opens the file at `path`, never through a symbolic link at its end (but
  // with READ_THROUGH_LINKS), and only when it is a regular file. Anything but OPENED leaves nothing open
  // and puts the reason in `reason` (Portuguese). A file already open is
  // closed first. Never waits, even for a named pipe put in the file's place.
  // On Windows the file stays open to other programs for reading and
  // writing, but cannot be removed or renamed while it is open (close it
  // first to do so); a device name (NUL, CON ...) is NOT_REGULAR.
  Result open(const std::string& path, Access access, std::string& reason);
  bool is_open() const { return file_ != NO_FILE; }
  void close();

  // The file's size in bytes. False with the reason when it is not known.
  bool size(long long& bytes, std::string& reason) const;
  // The whole file, read from its start.
  bool read_all(std::string& contents, std::string& reason) const;
  // Writes all of `data` at the end of the file and flushes it to the disk
  // before returning. On failure the file is cut back to its former length,
  // so that no partial line is left, and the reason goes to `reason`.
  bool append(const std::string& data, std::string& reason);

  // Whether the open file is still the one at `path`: it has not been
  // removed, renamed or replaced since it was opened, and the path does not
  // reach it through a symbolic link.
  bool is_at(const std::string& path) const;

private:
  // The system's handle of the open file: a descriptor, or a Windows HANDLE.
  static constexpr intptr_t NO_FILE = -1;  // -1 is INVALID_HANDLE_VALUE too
  intptr_t file_;
};

// Whether both paths name one existing file, following symbolic links.
bool same_file(const std::string& a, const std::string& b);

#endif
