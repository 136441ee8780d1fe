// The lock that keeps two copies of the program from writing one notebook:
// held on the notebook's folder for as long as its file is open for
// writing. A copy that cannot take it shows the notebook and changes
// nothing in it.
//
// The system's calls for it are all here. POSIX: flock on the folder
// itself. Windows, where a folder cannot be locked: LockFileEx on the file
// "tolvane.lock" in it (hidden, empty, made once and left there).
#ifndef APP_PLATFORM_FOLDER_LOCK_H
#define APP_PLATFORM_FOLDER_LOCK_H

#include <cstdint>
#include <string>

class Folder_Lock {
public:
  // What lock() achieved.
  enum Result {
    LOCKED,          // this copy holds the folder
    HELD_ELSEWHERE,  // another copy of the program holds it
    FAILED,          // the lock could not be taken at all (the reason says why)
  };

  // Holding nothing.
  Folder_Lock();
  // Releases the lock.
  ~Folder_Lock();
  Folder_Lock(const Folder_Lock&) = delete;
  Folder_Lock& operator=(const Folder_Lock&) = delete;

  // Takes the lock on `folder` without waiting, releasing any lock held
  // before. Anything but LOCKED holds nothing; FAILED puts the reason in
  // `reason` (Portuguese).
  Result lock(const std::string& folder, std::string& reason);
  void release();
  bool held() const { return file_ != NONE; }

  // Whether the folder locked is still the one at `folder`: it has been
  // neither removed nor renamed since.
  bool is_at(const std::string& folder) const;

private:
  // The system's handle that holds the lock: a descriptor of the folder, or
  // a Windows HANDLE of its lock file.
  static constexpr intptr_t NONE = -1;  // -1 is INVALID_HANDLE_VALUE too
  intptr_t file_;
};

#endif
