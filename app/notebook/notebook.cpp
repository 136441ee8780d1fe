#include "app/notebook/notebook.h"

#include "app/notebook/csv.h"
#include "app/platform/data_file.h"
#include "app/model/decimal.h"
#include "app/platform/durable_file.h"
#include "app/notebook/stopwatch.h"

#include "app/notebook/text_encoding.h"

#include <cctype>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Longer than any file name a group would choose; the tables show less.
const size_t LONGEST_GROUP = 40;

// A group as the notebook keeps it: a printable text that the file format
// takes (the separator and control characters, C1 ones and those that
// turn the writing direction included, become blanks; a text that is not
// UTF-8 is read as Windows-1252), cut to LONGEST_GROUP bytes, and that a
// spreadsheet takes as text (so that an export and an import of it give it
// back as it is). "" when nothing printable is left.
std::string printable_group(const std::string& text) {
  std::string name = valid_utf8(text) ? text : repaired_utf8(text);
  std::string out;
  for (size_t i = 0; i < name.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    const unsigned char third = i + 2 < name.size() ? static_cast<unsigned char>(name[i + 2]) : 0;
    if (c < 0x20 || c == 0x7F || c == ';') {
      out += ' ';
    } else if (c == 0xC2 && next < 0xA0) {  // U+0080-U+009F
      out += ' ';
      i++;
    } else if (c == 0xE2 && ((next == 0x80 && third >= 0xAA && third <= 0xAE) || (next == 0x81 && third >= 0xA6 && third <= 0xA9))) {
      out += ' ';  // U+202A-U+202E, U+2066-U+2069
      i += 2;
    } else {
      out += char(c);
    }
  }
  name.swap(out);
  if (name.size() > LONGEST_GROUP) {
    // Cut before the character that the first byte left out belongs to,
    // never inside it (UTF-8 continuation bytes are 10xxxxxx).
    size_t cut = LONGEST_GROUP;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) cut--;
    name.resize(cut);
  }
  const size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  return first == std::string::npos ? "" : formula_safe(name.substr(first, last - first + 1));
}

// The group of an imported file's rows: its name, without the folder and
// without ".csv", made a printable group.
std::string group_from_path(const std::string& path) {
  std::string name = file_name_of(path);
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".csv") name.resize(name.size() - 4);
  }
  const std::string group = printable_group(name);
  return group.empty() ? "importado" : group;
}

// What makes a row the same measurement wherever it went: every field but
// the group, as the file writes it (numbers exactly), kept as a 64-bit hash
// (FNV-1a), so that the keys of a large notebook take 8 bytes a row. With
// `minutes`, the session without its seconds: a spreadsheet may have
// written it so.
std::uint64_t measurement_key(const Measurement& row, bool minutes = false, size_t* length = nullptr) {
  Measurement m = row;
  m.group.clear();
  if (minutes && m.session.size() == 19) m.session.replace(17, 2, "00");
  const std::string line = csv_line(m);
  if (length) *length = line.size();
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Reads an exported file whole. False with the reason (Portuguese); `over`
// true when it is larger than `room` bytes.
bool read_export(const std::string& path, long long room, std::string& contents, std::string& reason, bool& over) {
  Data_File file;
  long long size = 0;
  over = false;
  if (file.open(path, Data_File::READ, reason) != Data_File::OPENED || !file.size(size, reason)) return false;
  if (size > room) {
    over = true;
    return false;
  }
  return file.read_all(contents, reason);
}

// Why an import is refused when the notebook would grow too large.
Notebook::Outcome too_large_import() {
  return {false, "Nada foi importado: com esses arquivos o caderno passaria do tamanho que o programa abre com "
                 "segurança (" +
                     std::to_string(NOTEBOOK_LARGEST_WRITTEN >> 20) +
                     " MB). Comece um caderno novo (\"Novo caderno…\") e importe de novo, ou importe menos arquivos."};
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

bool Notebook::save_again(std::string& note) {
  note.clear();
  if (file_.active()) return true;
  if (file_.path().empty() || file_.left_as_is()) return false;
  Notebook_File::Opened o = file_.open(file_.path());
  if (!file_.active()) return false;
  // The file as it is now comes first: another copy of the program may have
  // written to it while this one could not.
  std::vector<Measurement> rows = std::move(o.rows);
  const size_t from_file = rows.size();
  const size_t memory = unsaved();
  rows.reserve(from_file + memory + 1024);
  for (size_t i = in_file_; i < rows_.size(); i++) rows.push_back(std::move(rows_[i]));
  std::vector<Measurement> pending(rows.begin() + long(from_file), rows.end());
  std::string error;
  const bool saved = pending.empty() || file_.append(pending, error);
  rows_ = std::move(rows);
  in_file_ = saved ? rows_.size() : from_file;
  damaged_ = o.damaged;
  reloads_++;
  if (!saved) return false;
  if (memory > 0)
    note = "O salvamento automático voltou: " +
           plural(int(memory), "medida que só estava na memória foi gravada", "medidas que só estavam na memória foram gravadas") +
           " em " + file_.path() + ".";
  return true;
}

Notebook::Outcome Notebook::record(const Recording_Request& request, Stopwatch& stopwatch) {
  Measurement row;
  const std::string refusal = check_recording(request, stopwatch, row);
  if (!refusal.empty()) return {false, refusal};

  // Rows only in memory are saved first, when the file can be written again.
  std::string saved_again;
  save_again(saved_again);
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
    message += " (Sem salvamento automático: " +
               plural(int(unsaved()), "medida só está", "medidas só estão") +
               " na memória; exporte o CSV para guardá-las.)";
  if (!saved_again.empty()) message += " " + saved_again;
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

Notebook::Outcome Notebook::export_to(const std::string& path, Csv_Form form) const {
  if (path.empty()) return {false, "Nenhum arquivo escolhido."};
  if (!file_.path().empty() && same_file(path, file_.path()))
    return {false, "Esse é o arquivo do salvamento automático: escolha outro nome para exportar."};
  std::string error;
  if (!replace_file(path, csv_document(rows_, form), WRITE_THROUGH_LINKS, error))
    return {false, "Não foi possível exportar: " + error + ". As medidas continuam no caderno."};
  return {true, "Exportado: " + plural(int(rows_.size()), "linha", "linhas") + " em " + path + "."};
}

Notebook::Outcome Notebook::import_files(const std::vector<std::string>& paths, const Import_Progress& progress) {
  if (paths.empty()) return {false, "Nenhum arquivo escolhido."};
  // Rows only in memory are saved first, when the file can be written again.
  std::string saved_again;
  save_again(saved_again);
  // What the notebook's file may still grow by: an import that would make
  // it larger than the program opens at ease is refused before it starts.
  long long room = NOTEBOOK_LARGEST_WRITTEN - file_.size_estimate(rows_.size());
  std::unordered_set<std::uint64_t> present, present_minutes;
  present.reserve(rows_.size() + 1024);
  for (const Measurement& m : rows_) present.insert(measurement_key(m));

  std::vector<Measurement> added;
  int files = 0, repeated = 0, damaged = 0;
  std::string unreadable, forms;
  for (size_t f = 0; f < paths.size(); f++) {
    const std::string& path = paths[f];
    // Each file's share of the progress: half reading it, half checking its rows.
    const double share = 1.0 / double(paths.size()), begun = double(f) * share;
    if (progress) progress(begun);
    std::string contents, error;
    bool over = false;
    if (!read_export(path, room, contents, error, over)) {
      if (over) return too_large_import();
      unreadable += " Não foi possível ler " + path + " (" + error + ").";
      continue;
    }
    files++;
    const Text_Encoding encoding = to_utf8(contents);
    Csv_Contents c = read_csv(contents, CSV_SPREADSHEET, [&](double done) {
      if (progress) progress(begun + share * done / 2);
    });
    contents = std::string();  // no longer needed: memory goes to the rows kept
    damaged += int(c.damaged.size());
    const std::string group = group_from_path(path);
    std::string met;
    if (encoding != TEXT_UTF8) met += std::string(", convertido de ") + encoding_name(encoding);
    if (c.english) met += ", na forma inglesa (vírgulas e ponto decimal)";
    if (c.spreadsheet_sessions > 0)
      met += ", " + plural(c.spreadsheet_sessions, "sessão", "sessões") + " com data dia/mês/ano de planilha";
    if (c.rounded_velocities > 0)
      met += ", " + plural(c.rounded_velocities, "velocidade arredondada", "velocidades arredondadas") +
             " (recalculadas de distância e tempo)";
    if (!met.empty()) forms += " " + file_name_of(path) + ": " + met.substr(2) + ".";
    if (present_minutes.empty() && c.spreadsheet_sessions > 0)
      for (const Measurement& m : rows_) present_minutes.insert(measurement_key(m, true));
    long long bytes = 0;
    added.reserve(added.size() + c.rows.size());
    for (size_t i = 0; i < c.rows.size(); i++) {
      if (progress && i % 4096 == 4095) progress(begun + share * (0.5 + 0.5 * double(i) / double(c.rows.size())));
      Measurement& m = c.rows[i];
      // A session a spreadsheet wrote without its seconds is the same as
      // one held whose seconds it dropped.
      const bool minutes = c.without_seconds[i];
      if (minutes && present_minutes.count(measurement_key(m, true))) {
        repeated++;
        continue;
      }
      size_t length = 0;
      if (!present.insert(measurement_key(m, false, &length)).second) {
        repeated++;
        continue;
      }
      if (c.spreadsheet_sessions > 0) present_minutes.insert(measurement_key(m, true));
      m.group = printable_group(m.group);
      if (m.group.empty()) m.group = group;
      bytes += (long long)(length + m.group.size() + 3);  // the group, maybe quoted
      added.push_back(std::move(m));
    }
    room -= bytes;
    if (room < 0) return too_large_import();
  }
  if (progress) progress(1);

  // Saved as a recorded row is: appended, or the whole notebook written
  // again when its file was removed or moved during the lesson.
  if (!saved_again.empty()) forms += " " + saved_again;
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
  const int n = int(added.size());
  rows_.reserve(rows_.size() + added.size() + 1024);
  for (Measurement& m : added) rows_.push_back(std::move(m));
  if (saved) in_file_ = rows_.size();

  std::string message = (n == 1 ? "Importada " : "Importadas ") + plural(n, "linha", "linhas") + " de " +
                        plural(files, "arquivo", "arquivos") + ".";
  if (repeated > 0)
    message += " " + plural(repeated, "linha já estava", "linhas já estavam") + " no caderno.";
  if (damaged > 0)
    message += " " + plural(damaged, "linha danificada foi ignorada", "linhas danificadas foram ignoradas") + ".";
  message += forms;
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
