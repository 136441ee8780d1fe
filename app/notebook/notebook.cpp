#include "app/notebook/notebook.h"

#include "app/notebook/csv.h"
#include "app/notebook/data_file.h"
#include "app/notebook/decimal.h"
#include "app/notebook/durable_file.h"
#include "app/notebook/stopwatch.h"

#include <utility>

namespace {

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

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

std::string Notebook::autosave_status() const {
  std::string s = file_.active() ? "Salvamento automático em " + file_.path() + "."
                                 : "Sem salvamento automático. " + file_.problem();
  if (damaged_ > 0)
    s += " " + plural(damaged_, "linha danificada do arquivo foi ignorada", "linhas danificadas do arquivo foram ignoradas") +
         ".";
  return s;
}
