#include "app/notebook/notebook.h"

#include "app/notebook/csv.h"
#include "app/platform/data_file.h"
#include "app/model/decimal.h"
#include "app/platform/durable_file.h"
#include "app/notebook/stopwatch.h"

#include <cctype>
#include <set>
#include <utility>

namespace {

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// A class's exports are a few hundred rows each; a larger file is not one.
const long long LARGEST_IMPORT = 16 << 20;
// Longer than any file name a group would choose; the tables show less.
const size_t LONGEST_GROUP = 40;

// The group of an imported file's rows: its name, without the folder and
// without ".csv", cut to a printable text that the file format takes (the
// separator and control characters become blanks), and that a spreadsheet
// takes as text (so that an export and an import of it give it back as it
// is).
std::string group_from_path(const std::string& path) {
  std::string name = file_name_of(path);
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".csv") name.resize(name.size() - 4);
  }
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ';') c = ' ';
  if (name.size() > LONGEST_GROUP) {
    // Cut before the character that the first byte left out belongs to,
    // never inside it (UTF-8 continuation bytes are 10xxxxxx).
    size_t cut = LONGEST_GROUP;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) cut--;
    name.resize(cut);
  }
  const size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  return first == std::string::npos ? "importado" : formula_safe(name.substr(first, last - first + 1));
}

// What makes a row the same measurement wherever it went: every field but
// the group, as the file writes it (numbers exactly).
std::string measurement_key(Measurement m) {
  m.group.clear();
  return csv_line(m);
}

// Reads an exported file whole. False with the reason (Portuguese).
bool read_export(const std::string& path, std::string& contents, std::string& reason) {
  Data_File file;
  long long size = 0;
  if (file.open(path, Data_File::READ, reason) != Data_File::OPENED || !file.size(size, reason)) return false;
  if (size > LARGEST_IMPORT) {
    reason = "grande demais para ser um caderno de medidas";
    return false;
  }
  return file.read_all(contents, reason);
}

std::string written_again(const std::string& path) {
  return "O arquivo do caderno tinha sido apagado ou movido durante a aula: todas as medidas foram gravadas de novo em " +
         path + ".";
}

}  // namespace

Notebook::Notebook() : damaged_(0), in_file_(0) {}

void Notebook::open(const std::string& path) {
  Notebook_File::Opened o = file_.open(path);
  rows_ = std::move(o.rows);
  // Room for a lesson's rows: moving a quarter of a million of them to a
  // larger block at the first record would hold that record up.
  rows_.reserve(rows_.size() + 1024);
  damaged_ = o.damaged;
  in_file_ = rows_.size();
  notice_ = o.notice;
}

Notebook::Outcome Notebook::record(const Recording_Request& request, Stopwatch& stopwatch) {
  Measurement row;
  const std::string refusal = check_recording(request, stopwatch, row);
  if (!refusal.empty()) return {false, refusal};

  const bool was_saving = file_.active();
  std::string error, note;
  bool saved = false;
  if (was_saving && !file_.in_place()) {
    std::vector<Measurement> all = rows_;
    all.push_back(row);
    saved = file_.rewrite(all, error);
    if (saved) note = " " + written_again(file_.path());
  } else if (was_saving) {
    saved = file_.append(row, error);
  }
  rows_.push_back(row);
  if (saved) in_file_ = rows_.size();
  stopwatch.reset();

  std::string message = "Registrado: borrifada " + std::to_string(row.spray) + ", gota " + std::to_string(row.drop) +
                        ", campo " + field_name(row.field) + ", " + fixed_text(row.time, 2) + " s.";
  if (was_saving && !saved)
    message += " ATENÇÃO: não foi salvo no disco (" + error + "); exporte o CSV para não perder as medidas.";
  else if (!saved)
    message += " (Sem salvamento automático: exporte o CSV para guardar as medidas.)";
  return {true, message + note};
}

std::string Notebook::remove_refusal(size_t index) const {
  if (index >= rows_.size()) return "Escolha na tabela a linha a apagar.";
  // Deleted here only, the row would come back from the file at the next start.
  if (!file_.active() && index < in_file_)
    return "A linha não pode ser apagada: ela está no arquivo do caderno, que esta cópia do programa não pode alterar. " +
           file_.problem();
  return "";
}

Notebook::Outcome Notebook::remove(size_t index) {
  const std::string refusal = remove_refusal(index);
  if (!refusal.empty()) return {false, refusal};
  std::vector<Measurement> rest = rows_;
  rest.erase(rest.begin() + long(index));
  std::string error, note;
  if (file_.active()) {
    if (!file_.in_place()) note = " " + written_again(file_.path());
    if (!file_.rewrite(rest, error))
      return {false, "A linha não foi apagada: o caderno não pôde ser regravado (" + error + ")."};
    in_file_ = rest.size();
  }
  rows_ = rest;
  return {true, "Linha " + std::to_string(index + 1) + " apagada." + note};
}

std::string Notebook::start_new_refusal() const {
  if (file_.active() || (!file_.read_only() && in_file_ == 0)) return "";
  return "Não é possível começar um caderno novo: esta cópia do programa não pode alterar o arquivo do caderno, que "
         "guarda as medidas. " +
         file_.problem();
}

Notebook::Outcome Notebook::start_new() {
  const std::string refusal = start_new_refusal();
  if (!refusal.empty()) return {false, refusal};
  std::string kept, error;
  if (file_.active()) {
    // Kept under the dated name must be the notebook as it stands.
    if (!file_.in_place() && !file_.rewrite(rows_, error))
      return {false, "O caderno não foi trocado: o arquivo do caderno tinha sido apagado ou movido e não pôde ser "
                     "gravado de novo (" +
                         error + ")."};
    if (!file_.start_new(kept, error))
      return {false, "O caderno não foi trocado: não foi possível guardar o atual (" + error + ")."};
  } else if (!rows_.empty() && !file_.keep_rows(rows_, kept, error)) {
    return {false, "O caderno não foi trocado: sem salvamento automático, as medidas só estão na memória, e não foi "
                   "possível guardá-las (" +
                       error + "). Exporte o CSV para não perdê-las."};
  }
  rows_.clear();
  damaged_ = 0;
  in_file_ = 0;
  if (kept.empty()) return {true, "Novo caderno."};
  return {true, "Novo caderno. O anterior foi guardado em " + kept + "."};
}

std::string Notebook::export_file_name(const std::string& chosen) {
  if (file_name_of(chosen).find('.') == std::string::npos) return chosen + ".csv";
  return chosen;
}

Notebook::Outcome Notebook::export_to(const std::string& path) const {
  if (path.empty()) return {false, "Nenhum arquivo escolhido."};
  if (!file_.path().empty() && same_file(path, file_.path()))
    return {false, "Esse é o arquivo do salvamento automático: escolha outro nome para exportar."};
  std::string error;
  if (!replace_file(path, csv_document(rows_), WRITE_THROUGH_LINKS, error))
    return {false, "Não foi possível exportar: " + error + ". As medidas continuam no caderno."};
  return {true, "Exportado: " + plural(int(rows_.size()), "linha", "linhas") + " em " + path + "."};
}

Notebook::Outcome Notebook::import_files(const std::vector<std::string>& paths) {
  if (paths.empty()) return {false, "Nenhum arquivo escolhido."};
  std::set<std::string> present;
  for (const Measurement& m : rows_) present.insert(measurement_key(m));

  std::vector<Measurement> added;
  int files = 0, repeated = 0, damaged = 0;
  std::string unreadable;
  for (const std::string& path : paths) {
    std::string contents, error;
    if (!read_export(path, contents, error)) {
      unreadable += " Não foi possível ler " + path + " (" + error + ").";
      continue;
    }
    files++;
    const Csv_Contents c = read_csv(contents);
    damaged += int(c.damaged.size());
    const std::string group = group_from_path(path);
    for (Measurement m : c.rows) {
      if (!present.insert(measurement_key(m)).second) {
        repeated++;
        continue;
      }
      if (m.group.empty()) m.group = group;
      added.push_back(m);
    }
  }

  // Saved as a recorded row is: appended, or the whole notebook written
  // again when its file was removed or moved during the lesson.
  const bool was_saving = file_.active();
  std::string error, note;
  bool saved = false;
  if (was_saving && !added.empty() && !file_.in_place()) {
    std::vector<Measurement> all = rows_;
    all.insert(all.end(), added.begin(), added.end());
    saved = file_.rewrite(all, error);
    if (saved) note = " " + written_again(file_.path());
  } else if (was_saving && !added.empty()) {
    saved = file_.append(added, error);
  }
  rows_.insert(rows_.end(), added.begin(), added.end());
  if (saved) in_file_ = rows_.size();

  const int n = int(added.size());
  std::string message = (n == 1 ? "Importada " : "Importadas ") + plural(n, "linha", "linhas") + " de " +
                        plural(files, "arquivo", "arquivos") + ".";
  if (repeated > 0)
    message += " " + plural(repeated, "linha já estava", "linhas já estavam") + " no caderno.";
  if (damaged > 0)
    message += " " + plural(damaged, "linha danificada foi ignorada", "linhas danificadas foram ignoradas") + ".";
  message += unreadable;
  if (n > 0 && was_saving && !saved)
    message += " ATENÇÃO: não foram salvas no disco (" + error + "); exporte o CSV para não perder as medidas.";
  else if (n > 0 && !saved)
    message += " (Sem salvamento automático: exporte o CSV para guardar as medidas.)";
  return {unreadable.empty(), message + note};
}

std::string Notebook::autosave_status() const {
  std::string s = file_.active() ? "Salvamento automático em " + file_.path() + "."
                                 : "Sem salvamento automático. " + file_.problem();
  if (damaged_ > 0)
    s += " " + plural(damaged_, "linha danificada do arquivo foi ignorada", "linhas danificadas do arquivo foram ignoradas") +
         ".";
  return s;
}
