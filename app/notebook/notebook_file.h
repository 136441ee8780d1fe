// The notebook's autosave file: every recorded row is written to it at once
// and flushed to the disk, so that a crash or a kill loses at most the row
// being written; at start its rows come back.
//
// The file is $XDG_DATA_HOME/tolvane/medidas.csv, or
// ~/.local/share/tolvane/medidas.csv when that variable is unset, in the
// export format (csv.h). While it is open its folder is locked, so that a
// second copy of the program does not write into it at the same time (that
// copy shows the rows and saves nothing).
//
// A file that cannot be read or written never stops the program: the
// notebook goes on without autosave and says why. Lines of the file that
// are not rows are skipped, counted, and kept as they are when the file is
// rewritten.
#ifndef APP_NOTEBOOK_NOTEBOOK_FILE_H
#define APP_NOTEBOOK_NOTEBOOK_FILE_H

#include "app/notebook/measurement.h"

#include <string>
#include <vector>

class Notebook_File {
public:
  // The autosave file's path from the environment; "" when neither
  // XDG_DATA_HOME (an absolute path) nor HOME is set.
  static std::string default_path();

  // What opening the file gave.
  struct Opened {
    std::vector<Measurement> rows;  // the rows read back, in file order
    int damaged;                    // lines skipped because they were not rows
    std::string problem;            // why there is no autosave (Portuguese); "" when it is on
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
  Opened open(const std::string& path);

  // Whether rows are being saved.
  bool active() const { return fd_ >= 0; }
  // Why they are not (Portuguese), once open() has run; "" while they are.
  const std::string& problem() const { return problem_; }
  // The file's path, "" before open().
  const std::string& path() const { return path_; }

  // Appends one row and flushes it to the disk. False, with the reason in
  // `error`, when it could not: the file is left as it was, and autosave
  // goes off (the rows saved so far stay in the file).
  bool append(const Measurement& row, std::string& error);
  // Appends several rows the same way, all or none.
  bool append(const std::vector<Measurement>& rows, std::string& error);

  // Replaces the file, in one step, with these rows followed by the damaged
  // lines it held. False with the reason when it could not; the file is
  // then as it was. (Should the new file then fail to open for appending,
  // the rewrite stands and autosave goes off.)
  bool rewrite(const std::vector<Measurement>& rows, std::string& error);

  // Starts an empty notebook: the file is renamed in its folder to a dated
  // name (medidas-AAAA-MM-DD-hhmmss.csv), whose path goes to `kept`, and a
  // new one with only the header takes its place. A file without rows or
  // damaged lines is simply kept. False with the reason when it could not;
  // the old file then stays where it was. (Should the new file then fail
  // to be made, the old one stays kept and autosave goes off.)
  bool start_new(std::string& kept, std::string& error);

private:
  void close();
  // Sets up the open file for appending: header when empty, a line feed
  // when the last line was cut short, this version's header when the rows
  // above are another version's.
  bool prepare(int fd, bool empty, bool ends_with_newline, bool own_layout, std::string& error);

  std::string path_;
  std::string problem_;
  int fd_;         // the file, open for appending; -1: autosave off
  int lock_fd_;    // the locked folder; -1: none
  std::vector<std::string> damaged_;  // lines that were not rows, as they stood
};

#endif
