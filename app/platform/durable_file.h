// Writing whole files so that a crash, a kill or a power cut never leaves a
// damaged one behind, and the other operations on names that the notebook
// needs: renaming, creating folders, clearing up after a crash.
//
// The system's calls for them are all here, POSIX and Windows: flushing
// files and folders to the disk (fsync; FlushFileBuffers), the atomic
// rename (rename; MoveFileExW with write-through), following symbolic links.
// Reasons for failures are Portuguese, the path first ("/a/b.csv: sem
// permissão"). Paths are UTF-8 on every system; on Windows both "\" and "/"
// separate their parts.
#ifndef APP_PLATFORM_DURABLE_FILE_H
#define APP_PLATFORM_DURABLE_FILE_H

#include <string>

// What replace_file() does when the path is a symbolic link.
enum Link_Handling {
  WRITE_THROUGH_LINKS,  // the file the link leads to is replaced, the link stays: a file the user chose
  REPLACE_LINKS,        // the link itself gives way to the new file: the program's own files
};

// Replaces the file at `path` with `contents` as one step: the contents go
// to a new file with a short hidden name in the same folder, are flushed to
// the disk, and the new file is renamed over the old one, whose folder is
// then flushed too. A crash leaves the old file or the new one, never a
// mixture (and at worst the hidden file, which remove_leftovers() clears).
// A file replaced keeps its permissions. False, with the reason in `error`,
// when it could not be done, the old file then untouched; or when the
// folder could not be flushed after the rename, the new file then at the
// path but not certain to stay there after a power cut. A change of the
// permissions that is refused fails it too.
bool replace_file(const std::string& path, const std::string& contents, Link_Handling links, std::string& error);

// Writes `contents` to a new file `path` in the same way, never over an
// existing file. False with the reason when it could not; `taken` then
// tells whether the name was taken.
bool write_new_file(const std::string& path, const std::string& contents, bool& taken, std::string& error);

// Gives the file `from` the name `to` in the same folder, as one step and
// never over an existing file, and flushes the folder. False with the
// reason when it could not (or renamed it, but could not flush the
// folder); `taken` then tells whether `to` was taken.
bool rename_file(const std::string& from, const std::string& to, bool& taken, std::string& error);

// Whether anything has the name `path`: a file, a folder, a symbolic link
// even to nothing.
bool path_exists(const std::string& path);

// Flushes a folder, so that files created, renamed or removed in it stay so
// after a crash. False with the reason when the system could not (on a
// file system that has no such flush, there is nothing to do: true).
bool sync_folder(const std::string& folder, std::string& error);

// Creates the folder and any missing folders above it, each flushed into
// its parent. False with the reason when it cannot.
bool make_folders(const std::string& folder, std::string& error);

// Removes from the program's own `folder` the hidden files that a crash in
// replace_file() left (and those of older versions of the program, named
// after their file with ".tmp-" and six characters). Files written in the
// last minute stay: another copy of the program may be writing one.
// Returns how many were removed.
int remove_leftovers(const std::string& folder);

// The folder part of a path ("." for a bare name; a root stays itself:
// "/", and on Windows "C:\").
std::string folder_of(const std::string& path);

// The last part of a path: the file's name.
std::string file_name_of(const std::string& path);

// `name` in `folder`, joined with the system's separator.
std::string path_in(const std::string& folder, const std::string& name);

#endif
