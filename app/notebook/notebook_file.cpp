#include "app/notebook/notebook_file.h"

#include "app/notebook/csv.h"
#include "app/notebook/durable_file.h"
#include "app/notebook/whole_file.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A notebook is a few hundred rows of under a hundred bytes each; a file
// this large is not one, and is neither read whole nor written to.
const off_t LARGEST_FILE = 16 << 20;

// The dated name under which start_new() keeps a notebook, beside it.
std::string dated_name(const std::string& path) {
  std::string stem = path;
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".csv") == 0) stem.resize(stem.size() - 4);
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char date[32];
  std::strftime(date, sizeof date, "-%Y-%m-%d-%H%M%S", &t);
  std::string name = stem + date + ".csv";
  struct stat st;
  for (int n = 2; ::lstat(name.c_str(), &st) == 0; n++) name = stem + date + "-" + std::to_string(n) + ".csv";
  return name;
}

}  // namespace

std::string Notebook_File::default_path() {
  // Relative values are to be ignored, as if the variable were unset.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/tolvane/medidas.csv";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/tolvane/medidas.csv";
  return "";
}

Notebook_File::Notebook_File() : fd_(-1), lock_fd_(-1) {}

Notebook_File::~Notebook_File() { close(); }

void Notebook_File::close() {
  if (fd_ >= 0) ::close(fd_);
  if (lock_fd_ >= 0) ::close(lock_fd_);  // releases the lock
  fd_ = lock_fd_ = -1;
}

Notebook_File::Opened Notebook_File::open(const std::string& path) {
  close();
  path_ = path;
  damaged_.clear();
  problem_.clear();
  Opened o{{}, 0, ""};
  if (path.empty()) {
    o.problem = problem_ = "Não há pasta de dados (HOME não está definido).";
    return o;
  }

  std::string error;
  const std::string folder = folder_of(path);
  if (!make_folders(folder, error)) {
    o.problem = problem_ = "Não foi possível criar a pasta do caderno: " + error + ".";
    return o;
  }
  bool locked_elsewhere = false;
  lock_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    locked_elsewhere = errno == EWOULDBLOCK;
    ::close(lock_fd_);
    lock_fd_ = -1;
  }

  // Not blocking, so that opening a named pipe or a device put in the
  // file's place returns at once (and is then refused as no regular file).
  const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1, write_error = 0;
  if (!locked_elsewhere) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | flags, 0666);
    if (fd < 0) write_error = errno;
  }
  const bool writable = fd >= 0;
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    o.problem = "Não foi possível abrir o caderno " + path + ": " + error_text(errno) + ".";
    close();
    problem_ = o.problem;
    return o;
  }

  struct stat st;
  std::string contents;
  if (::fstat(fd, &st) != 0) {
    o.problem = "Não foi possível ler o caderno " + path + ": " + error_text(errno) + ".";
  } else if (!S_ISREG(st.st_mode)) {
    o.problem = "O caderno " + path + " não é um arquivo comum.";
  } else if (st.st_size > LARGEST_FILE) {
    o.problem = "O caderno " + path + " é grande demais para ser um caderno de medidas; ficou como estava.";
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !read_whole(fd, st.st_size, contents)) {
    o.problem = "Não foi possível ler o caderno " + path + ": " + error_text(errno) + ".";
  }
  // A file that cannot be read whole is never written to: appending to it
  // or rewriting it could lose what it holds.
  if (!o.problem.empty()) {
    ::close(fd);
    close();
    problem_ = o.problem;
    return o;
  }

  const Csv_Contents c = read_csv(contents);
  o.rows = c.rows;
  o.damaged = int(c.damaged.size());
  damaged_ = c.damaged;

  if (locked_elsewhere) {
    o.problem = "O caderno está aberto em outra cópia do programa: aqui as medidas aparecem, mas as novas não são salvas.";
  } else if (!writable) {
    o.problem = "Não é possível gravar no caderno " + path + " (" + error_text(write_error) + ").";
  } else if (!prepare(fd, contents.empty(), c.ends_with_newline, c.own_layout, error)) {
    o.problem = "Não é possível gravar no caderno " + path + " (" + error + ").";
  }
  if (!o.problem.empty()) {
    ::close(fd);
    close();
    problem_ = o.problem;
    return o;
  }
  fd_ = fd;
  return o;
}

bool Notebook_File::prepare(int fd, bool empty, bool ends_with_newline, bool own_layout, std::string& error) {
  if (empty) {
    if (!append_durably(fd, std::string(CSV_BOM) + CSV_HEADER + "\n", error)) return false;
    sync_folder(folder_of(path_));  // the new file's name is on the disk too
    return true;
  }
  // The last line was cut short by a crash: the next row must not be glued
  // to it. A file written by an earlier version gets this version's header
  // below its rows, so that both its rows and the new ones read back.
  std::string start = ends_with_newline ? "" : "\n";
  if (!own_layout) start += std::string(CSV_HEADER) + "\n";
  return start.empty() || append_durably(fd, start, error);
}

bool Notebook_File::append(const Measurement& row, std::string& error) {
  return append(std::vector<Measurement>{row}, error);
}

bool Notebook_File::append(const std::vector<Measurement>& rows, std::string& error) {
  if (fd_ < 0) {
    error = "sem salvamento automático";
    return false;
  }
  std::string lines;
  for (const Measurement& row : rows) lines += csv_line(row);
  if (append_durably(fd_, lines, error)) return true;
  problem_ = "Não foi possível gravar no caderno " + path_ + " (" + error + ").";
  close();
  return false;
}

bool Notebook_File::rewrite(const std::vector<Measurement>& rows, std::string& error) {
  if (fd_ < 0) {
    error = "sem salvamento automático";
    return false;
  }
  std::string contents = csv_document(rows);
  for (const std::string& line : damaged_) contents += line + "\n";
  if (!replace_file(path_, contents, error)) return false;
  // The open descriptor still names the old file, now gone from the folder.
  ::close(fd_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    problem_ = "Depois de apagar a linha, o caderno não pôde ser reaberto (" + error_text(errno) + ").";
    close();
  }
  return true;
}

bool Notebook_File::start_new(std::string& kept, std::string& error) {
  kept.clear();
  if (fd_ < 0) {
    error = "sem salvamento automático";
    return false;
  }
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    error = error_text(errno);
    return false;
  }
  const std::string fresh = std::string(CSV_BOM) + CSV_HEADER + "\n";
  if (st.st_size <= off_t(fresh.size())) return true;  // nothing recorded: the file is already a new notebook

  const std::string name = dated_name(path_);
  if (::rename(path_.c_str(), name.c_str()) != 0) {
    error = error_text(errno);
    return false;
  }
  kept = name;
  ::close(fd_);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
  damaged_.clear();
  if (fd_ < 0 || !prepare(fd_, true, true, true, error)) {
    problem_ = "O novo caderno não pôde ser criado (" + (fd_ < 0 ? error_text(errno) : error) + ").";
    close();
    sync_folder(folder_of(path_));
  }
  return true;  // the old notebook is kept, whatever became of the new one
}
