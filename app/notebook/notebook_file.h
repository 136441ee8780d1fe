// The notebook's autosave file: every recorded row is written to it at once
// and flushed to the disk, so that a crash or a kill loses at most the row
// being written; at start its rows come back.
//
// The file is medidas.csv in the user's data folder of the program, in the
// export format (csv.h): user_data_folder() in desktop.h, which is
// $XDG_DATA_HOME/tolvane, ~/.local/share/tolvane when that variable is
// unset, and %APPDATA%\tolvane on Windows. While it is open its folder is
// locked, so that a second copy of the program does not write into it at
// the same time: a copy that cannot take the lock, for whatever reason,
// shows the rows and changes nothing in the file.
//
// A file that cannot be read or written never stops the program: the
// notebook goes on without autosave and says why. Lines of the file that
// are not rows are skipped, counted, and kept as they are when the file is
// rewritten. The file is never opened through a symbolic link, and a file
// that is not a notebook (no notebook header) is put aside, never written
// to. The system's calls are in data_file, durable_file and folder_lock.
#ifndef APP_NOTEBOOK_NOTEBOOK_FILE_H
#define APP_NOTEBOOK_NOTEBOOK_FILE_H

#include "app/platform/data_file.h"
#include "app/platform/folder_lock.h"
#include "app/model/measurement.h"

#include <string>
#include <vector>

class Notebook_File {
public:
  // The autosave file's path from the environment; "" when it names no
  // data folder (neither XDG_DATA_HOME, an absolute path, nor HOME is set).
  static std::string default_path();

  // What opening the file gave.
  struct Opened {
    std::vector<Measurement> rows;  // the rows read back, in file order
    int damaged;                    // lines skipped because they were not rows
    std::string problem;            // why there is no autosave (Portuguese); "" when it is on
    std::string notice;             // what else the student should know (a file put aside); "" mostly
  };

  // Nothing open: autosave off.
  Notebook_File();
  // Closes the file and releases the folder's lock.
  ~Notebook_File();
  Notebook_File(const Notebook_File&) = delete;
  Notebook_File& operator=(const Notebook_File&) = delete;

  // Opens the file at `path`, creating its folders and the file (with its
  // header) when they are missing, and reads it. Afterwards active() tells
  // whether new rows will be saved. A file already open is closed first.
  // Leftovers of a crash in the folder are cleared.
  Opened open(const std::string& path);

  // Whether rows are being saved.
  bool active() const { return file_.is_open(); }
  // Whether the rows shown came from a file that this copy may not change
  // (another copy holds it, or the lock or writing was refused).
  bool read_only() const { return read_only_; }
  // Why rows are not saved (Portuguese), once open() has run; "" while they are.
  const std::string& problem() const { return problem_; }
  // The file's path, "" before open().
  const std::string& path() const { return path_; }

  // Whether the open file is still the one at the path: false once it has
  // been removed, renamed or replaced since it was opened (true without
  // autosave). Appending would then write into a file no one will find:
  // rewrite() writes the notebook to the path again.
  bool in_place() const;

  // Appends one row and flushes it to the disk. False, with the reason in
  // `error`, when it could not: the file is left as it was, and autosave
  // goes off (the rows saved so far stay in the file).
  bool append(const Measurement& row, std::string& error);
  // Appends several rows the same way, all or none.
  bool append(const std::vector<Measurement>& rows, std::string& error);

  // Replaces the file, in one step, with these rows followed by the damaged
  // lines it held; its folder is made again when it has gone. False with
  // the reason when it could not; the file is then as it was, and when it
  // was no longer in place, autosave goes off. (Should the new file then
  // fail to open for appending, the rewrite stands and autosave goes off.)
  bool rewrite(const std::vector<Measurement>& rows, std::string& error);

  // Starts an empty notebook: the file is renamed in its folder to a dated
  // name (medidas-AAAA-MM-DD-hhmmss.csv), whose path goes to `kept`, and a
  // new one with only the header takes its place. A file without rows or
  // damaged lines is simply kept. False with the reason when it could not;
  // the old file then stays where it was. (Should the new file then fail
  // to be made, the old one stays kept and autosave goes off.)
  bool start_new(std::string& kept, std::string& error);

  // Without autosave: writes rows that exist only in memory to a new file
  // with a dated name beside the autosave file, whose path goes to `kept`.
  // False with the reason when it could not.
  bool keep_rows(const std::vector<Measurement>& rows, std::string& kept, std::string& error);

private:
  // The parts of open(); each returns "" or why there is no autosave.
  // The folder's lock; its failure makes this copy read-only.
  std::string take_lock();
  // The file, for appending under the lock, else for reading.
  std::string open_file(const std::string& lock_problem, bool& writable, std::string& write_reason);
  // The whole file, within the size of a notebook.
  std::string read_file(std::string& contents);
  // A file that is not a notebook is kept under another name, and a new,
  // empty one made; `notice` says so.
  std::string put_foreign_file_aside(std::string& notice);
  // The header completed when it was cut short (or the file is new), or a
  // line feed after a last line cut short, and this version's header after
  // the rows of another version's (`own_layout` false).
  std::string complete(const std::string& contents, bool cut_short, bool own_layout);

  void close();
  // Autosave off, for this reason.
  void stop(const std::string& why);
  // Takes the folder's lock again when the folder is no longer the one
  // locked (removed or renamed during the lesson).
  bool relock(std::string& error);
  // Opens the file for appending after it was replaced.
  void reopen();

  std::string path_;
  std::string problem_;
  Data_File file_;    // open for appending while autosave is on
  Folder_Lock lock_;  // held while autosave is on
  bool read_only_;
  std::vector<std::string> damaged_;  // lines that were not rows, as they stood
};

#endif
