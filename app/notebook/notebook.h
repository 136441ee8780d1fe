// The measurement notebook without its window: the recorded rows, kept in
// step with the autosave file, and what the student can do with them.
//
// Every change reaches the file before it shows: a row is appended and
// flushed before it joins rows(), a deletion rewrites the file before the
// row leaves. When the file cannot be written the notebook goes on in
// memory and says so; what the file holds is then never said to be deleted
// or replaced, since it would come back at the next start. A file removed
// or moved during the lesson is written again, whole, at the next change.
#ifndef APP_NOTEBOOK_NOTEBOOK_H
#define APP_NOTEBOOK_NOTEBOOK_H

#include "app/model/measurement.h"
#include "app/notebook/notebook_file.h"
#include "app/notebook/recording.h"

#include <string>
#include <vector>

class Stopwatch;

class Notebook {
public:
  // What an action did: whether it was done, and what to tell the student.
  struct Outcome {
    bool done;
    std::string message;  // Portuguese
  };

  // Empty, without autosave until open().
  Notebook();

  // Opens the autosave file at `path` (see Notebook_File) and takes its rows.
  void open(const std::string& path);
  // What opening the file found that the student should know although
  // autosave is on (Portuguese; "" mostly).
  const std::string& notice() const { return notice_; }

  // The rows, oldest first.
  const std::vector<Measurement>& rows() const { return rows_; }

  // Records a timing by the rules of check_recording(). Once recorded the
  // stopwatch goes back to 0, ready for the next timing.
  Outcome record(const Recording_Request& request, Stopwatch& stopwatch);

  // Deletes row `index` (the confirmation is the caller's).
  Outcome remove(size_t index);
  // Why row `index` cannot be deleted (Portuguese), "" when it can: no such
  // row, or a row of a file this copy may not change.
  std::string remove_refusal(size_t index) const;

  // Empties the notebook; the file is kept under a dated name. Without
  // autosave, rows that exist only in memory are first written to a dated
  // file of their own.
  Outcome start_new();
  // Why start_new() would refuse (Portuguese), "" when it would not: the
  // file holds rows that this copy may not change.
  std::string start_new_refusal() const;

  // Writes every row to `path` in the export format, replacing the file in
  // one step; a symbolic link there keeps leading to the file it names,
  // which is the one replaced. The autosave file itself is refused as a
  // target.
  Outcome export_to(const std::string& path) const;
  // The file an export to `chosen` writes: with ".csv" added when the name
  // has no extension.
  static std::string export_file_name(const std::string& chosen);

  // Adds the rows of the notebooks other computers exported (this
  // program's CSV files), so that the class's drops are analysed together.
  // Each row is marked with its group, the name of its file without
  // ".csv"; a row that already has one (a file that was itself put
  // together by importing) keeps it. A row the notebook already holds (the
  // same measurement, whatever its group) is not added again, nor is one
  // met twice. Lines that are not rows are counted and skipped. The new
  // rows are saved as recorded ones are, in one append, before they join
  // rows(). Done when every file could be read.
  Outcome import_files(const std::vector<std::string>& paths);

  // Whether new rows are being saved to the autosave file.
  bool saving() const { return file_.active(); }

  // One line about the autosave, for the status line of the window: where
  // it saves and how many damaged lines it skipped, or why it does not save.
  std::string autosave_status() const;

private:
  std::vector<Measurement> rows_;
  Notebook_File file_;
  int damaged_;     // lines of the file skipped when it was opened
  size_t in_file_;  // the first rows, which the file holds
  std::string notice_;
};

#endif
