#include "app/notebook/notebook_file.h"

#include "app/platform/desktop.h"
#include "app/notebook/csv.h"
#include "app/platform/durable_file.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// A notebook is a few hundred rows of under a hundred bytes each; a file
// this large is not one, and is neither read whole nor written to.
const long long LARGEST_FILE = 16 << 20;

// Kept names are tried with "-2", "-3" ... when taken; beyond this many
// something else is wrong.
const int MOST_NAMES = 100;

const char SECOND_COPY[] =
    "O caderno está aberto em outra cópia do programa: aqui as medidas aparecem, mas as novas não são salvas.";

// What a new notebook file holds.
std::string fresh_file() { return std::string(CSV_BOM) + CSV_HEADER + "\n"; }

// A file the program began and a crash cut short before its header was
// whole (or an empty one): its header is to be completed.
bool header_cut_short(const std::string& contents) {
  const std::string fresh = fresh_file();
  return contents.size() < fresh.size() && fresh.compare(0, contents.size(), contents) == 0;
}

// Whether the first line is a notebook's header (this version's, or an
// earlier or later one's): a file without it is not a notebook, whatever
// it holds.
bool has_header(const std::string& contents) {
  const size_t start = contents.compare(0, 3, CSV_BOM) == 0 ? 3 : 0;
  const size_t end = contents.find('\n', start);
  std::string first = contents.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return is_csv_header(first);
}

// "-AAAA-MM-DD-hhmmss", now.
std::string date_now() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char date[32];
  std::strftime(date, sizeof date, "-%Y-%m-%d-%H%M%S", &t);
  return date;
}

// The n-th name (from 1) under which a file beside `path` is kept:
// medidas<tag>-AAAA-MM-DD-hhmmss.csv, then ...-2.csv and so on.
std::string kept_name(const std::string& path, const std::string& tag, const std::string& date, int n) {
  std::string stem = path;
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".csv") == 0) stem.resize(stem.size() - 4);
  return stem + tag + date + (n > 1 ? "-" + std::to_string(n) : "") + ".csv";
}

// Renames the file at `path` to the first free kept name.
bool put_aside(const std::string& path, const std::string& tag, std::string& kept, std::string& error) {
  const std::string date = date_now();
  bool taken = true;
  for (int n = 1; taken && n <= MOST_NAMES; n++) {
    kept = kept_name(path, tag, date, n);
    if (rename_file(path, kept, taken, error)) return true;
  }
  return false;
}

}  // namespace

std::string Notebook_File::default_path() {
  const std::string folder = user_data_folder();
  return folder.empty() ? "" : path_in(folder, "medidas.csv");
}

Notebook_File::Notebook_File() : read_only_(false) {}

Notebook_File::~Notebook_File() { close(); }

void Notebook_File::close() {
  file_.close();
  lock_.release();
}

void Notebook_File::stop(const std::string& why) {
  close();
  problem_ = why;
}

Notebook_File::Opened Notebook_File::open(const std::string& path) {
  close();
  path_ = path;
  damaged_.clear();
  problem_.clear();
  read_only_ = false;
  Opened o{{}, 0, "", ""};
  if (path.empty()) {
    stop("Não há pasta de dados: o sistema não indica a pasta do usuário.");
    o.problem = problem_;
    return o;
  }
  std::string error;
  if (!make_folders(folder_of(path), error)) {
    stop("Não foi possível criar a pasta do caderno: " + error + ".");
    o.problem = problem_;
    return o;
  }

  const std::string lock_problem = take_lock();
  read_only_ = !lock_problem.empty();
  bool writable = false;
  std::string write_reason, contents;
  std::string problem = open_file(lock_problem, writable, write_reason);
  if (problem.empty()) problem = read_file(contents);
  bool cut_short = header_cut_short(contents);
  if (problem.empty() && !cut_short && !has_header(contents)) {
    if (!writable)
      problem = "O arquivo " + path +
                " não é um caderno de medidas: ficou como estava, e as medidas não são salvas automaticamente.";
    else
      problem = put_foreign_file_aside(o.notice);
    contents.clear();
    cut_short = true;  // a new file, empty: it gets its header below
  }
  // A file that cannot be read whole is never written to: appending to it
  // or rewriting it could lose what it holds.
  if (!problem.empty()) {
    stop(problem);
    o.problem = problem_;
    return o;
  }

  bool own_layout = true;
  if (!cut_short) {
    Csv_Contents c = read_csv(contents);
    o.rows = std::move(c.rows);
    o.damaged = int(c.damaged.size());
    damaged_ = std::move(c.damaged);
    own_layout = c.own_layout;
  }
  if (!lock_problem.empty()) {
    problem = lock_problem;
  } else if (!writable) {
    read_only_ = true;
    problem = "Não é possível gravar no caderno " + path + " (" + write_reason + ").";
  } else {
    problem = complete(contents, cut_short, own_layout);
  }
  if (!problem.empty()) stop(problem);
  o.problem = problem_;
  return o;
}

std::string Notebook_File::take_lock() {
  const std::string folder = folder_of(path_);
  std::string reason;
  switch (lock_.lock(folder, reason)) {
    case Folder_Lock::LOCKED:
      // Copies of the program write in the folder only under its lock:
      // a hidden file of theirs found now was left by a crash.
      remove_leftovers(folder);
      return "";
    case Folder_Lock::HELD_ELSEWHERE: return SECOND_COPY;
    case Folder_Lock::FAILED: break;
  }
  // Whatever kept this copy from the lock, another copy may be writing the
  // file: this one must not.
  return "A pasta do caderno não pôde ser reservada para esta cópia do programa (" + reason +
         "): aqui as medidas aparecem, mas as novas não são salvas.";
}

std::string Notebook_File::open_file(const std::string& lock_problem, bool& writable, std::string& write_reason) {
  Data_File::Result r = Data_File::FAILED;
  std::string reason;
  if (lock_.held()) r = file_.open(path_, Data_File::APPEND_CREATE, write_reason);
  writable = r == Data_File::OPENED;
  if (r == Data_File::LINK || r == Data_File::NOT_REGULAR) {
    reason = write_reason;
  } else if (!writable) {
    r = file_.open(path_, Data_File::READ, reason);
    // A file that could not be created is not found for reading either:
    // the cause is the one creating it gave.
    if (r == Data_File::MISSING && !write_reason.empty()) reason = write_reason;
  }
  switch (r) {
    case Data_File::OPENED: return "";
    case Data_File::LINK:
      return "O caderno " + path_ +
             " é um link simbólico: por segurança ele não é aberto, e as medidas não são salvas automaticamente.";
    case Data_File::NOT_REGULAR: return "O caderno " + path_ + " não é um arquivo comum.";
    default: break;
  }
  return !lock_problem.empty() ? lock_problem : "Não foi possível abrir o caderno " + path_ + ": " + reason + ".";
}

std::string Notebook_File::read_file(std::string& contents) {
  long long size = 0;
  std::string reason;
  if (!file_.size(size, reason)) return "Não foi possível ler o caderno " + path_ + ": " + reason + ".";
  if (size > LARGEST_FILE)
    return "O caderno " + path_ + " é grande demais para ser um caderno de medidas; ficou como estava.";
  if (!file_.read_all(contents, reason)) return "Não foi possível ler o caderno " + path_ + ": " + reason + ".";
  return "";
}

std::string Notebook_File::put_foreign_file_aside(std::string& notice) {
  file_.close();
  std::string kept, reason;
  if (!put_aside(path_, "-desconhecido", kept, reason))
    return "O arquivo " + path_ + " não é um caderno de medidas e não pôde ser posto de lado (" + reason +
           "): ficou como estava, e as medidas não são salvas automaticamente.";
  notice = "O arquivo " + path_ + " não era um caderno de medidas: foi guardado como estava em " + kept +
           ", e um caderno novo começou.";
  if (file_.open(path_, Data_File::CREATE_EXCLUSIVE, reason) != Data_File::OPENED)
    return "O caderno novo não pôde ser criado (" + reason + ").";
  return "";
}

std::string Notebook_File::complete(const std::string& contents, bool cut_short, bool own_layout) {
  std::string error;
  if (cut_short) {
    // Empty, or cut by a crash while its header was written: the header is
    // completed, so that the file stays a notebook.
    // A new file's name must be on the disk too, or the rows flushed into
    // it could be lost with it.
    if (!file_.append(fresh_file().substr(contents.size()), error) ||
        (contents.empty() && !sync_folder(folder_of(path_), error)))
      return "Não é possível gravar no caderno " + path_ + " (" + error + ").";
    return "";
  }
  // The last line was cut short by a crash: the next row must not be glued
  // to it. A file written by another version gets this version's header
  // below its rows, so that both its rows and the new ones read back.
  std::string start = contents.back() == '\n' ? "" : "\n";
  if (!own_layout) start += std::string(CSV_HEADER) + "\n";
  if (!start.empty() && !file_.append(start, error))
    return "Não é possível gravar no caderno " + path_ + " (" + error + ").";
  return "";
}

bool Notebook_File::in_place() const { return !active() || file_.is_at(path_); }

bool Notebook_File::append(const Measurement& row, std::string& error) {
  return append(std::vector<Measurement>{row}, error);
}

bool Notebook_File::append(const std::vector<Measurement>& rows, std::string& error) {
  if (!active()) {
    error = "sem salvamento automático";
    return false;
  }
  std::string lines;
  for (const Measurement& row : rows) lines += csv_line(row);
  if (file_.append(lines, error)) return true;
  stop("Não foi possível gravar no caderno " + path_ + " (" + error + ").");
  return false;
}

bool Notebook_File::relock(std::string& error) {
  const std::string folder = folder_of(path_);
  if (lock_.is_at(folder)) return true;
  if (!make_folders(folder, error)) return false;
  std::string reason;
  switch (lock_.lock(folder, reason)) {
    case Folder_Lock::LOCKED: return true;
    case Folder_Lock::HELD_ELSEWHERE:
      read_only_ = true;
      error = "a pasta do caderno está agora com outra cópia do programa";
      return false;
    case Folder_Lock::FAILED: break;
  }
  error = "a pasta do caderno não pôde ser reservada: " + reason;
  return false;
}

void Notebook_File::reopen() {
  std::string reason;
  if (file_.open(path_, Data_File::APPEND, reason) != Data_File::OPENED)
    stop("Depois de regravado, o caderno não pôde ser reaberto (" + reason + ").");
}

bool Notebook_File::rewrite(const std::vector<Measurement>& rows, std::string& error) {
  if (!active()) {
    error = "sem salvamento automático";
    return false;
  }
  const bool moved = !in_place();
  std::string contents = csv_document(rows);
  for (const std::string& line : damaged_) contents += line + "\n";
  if (!relock(error)) {
    // The open file is no longer at the path: rows appended to it would be lost.
    if (moved) stop("O arquivo do caderno foi apagado ou movido e não pôde ser gravado de novo (" + error + ").");
    return false;
  }
  // Closed while it is replaced: Windows replaces no file that is open,
  // not even for the program that holds it.
  file_.close();
  const bool replaced = replace_file(path_, contents, REPLACE_LINKS, error);
  if (!replaced && moved) {
    stop("O arquivo do caderno foi apagado ou movido e não pôde ser gravado de novo (" + error + ").");
    return false;
  }
  reopen();
  return replaced;
}

bool Notebook_File::start_new(std::string& kept, std::string& error) {
  kept.clear();
  if (!active()) {
    error = "sem salvamento automático";
    return false;
  }
  long long size = 0;
  if (!file_.size(size, error)) return false;
  if (size <= (long long)fresh_file().size()) return true;  // nothing recorded: the file is already a new notebook

  // Closed while it is renamed: Windows renames no file that is open.
  file_.close();
  if (!put_aside(path_, "", kept, error)) {
    kept.clear();
    reopen();
    return false;
  }
  damaged_.clear();
  std::string reason;
  // The new file's name is flushed with its header: rows flushed into a
  // file whose name a power cut could take would be lost with it.
  if (file_.open(path_, Data_File::CREATE_EXCLUSIVE, reason) != Data_File::OPENED ||
      !file_.append(fresh_file(), reason) || !sync_folder(folder_of(path_), reason))
    stop("O novo caderno não pôde ser criado (" + reason + ").");
  return true;  // the old notebook is kept, whatever became of the new one
}

bool Notebook_File::keep_rows(const std::vector<Measurement>& rows, std::string& kept, std::string& error) {
  kept.clear();
  if (path_.empty()) {
    error = "não há pasta de dados";
    return false;
  }
  if (!make_folders(folder_of(path_), error)) return false;
  const std::string contents = csv_document(rows);
  const std::string date = date_now();
  bool taken = true;
  for (int n = 1; taken && n <= MOST_NAMES; n++) {
    const std::string name = kept_name(path_, "", date, n);
    if (write_new_file(name, contents, taken, error)) {
      kept = name;
      return true;
    }
  }
  return false;
}
