#include "app/notebook/notebook.h"

#include "app/notebook/csv.h"
#include "app/notebook/decimal.h"
#include "app/notebook/durable_file.h"
#include "app/notebook/stopwatch.h"

#include <sys/stat.h>

namespace {

// True when both paths name one existing file.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

Notebook::Notebook() : damaged_(0) {}

void Notebook::open(const std::string& path) {
  Notebook_File::Opened o = file_.open(path);
  rows_ = o.rows;
  damaged_ = o.damaged;
}

Notebook::Outcome Notebook::record(const Recording_Request& request, Stopwatch& stopwatch) {
  Measurement row;
  const std::string refusal = check_recording(request, stopwatch, row);
  if (!refusal.empty()) return {false, refusal};

  const bool was_saving = file_.active();
  std::string error;
  const bool saved = was_saving && file_.append(row, error);
  rows_.push_back(row);
  stopwatch.reset();

  std::string message = "Registrado: borrifada " + std::to_string(row.spray) + ", gota " + std::to_string(row.drop) +
                        ", campo " + field_name(row.field) + ", " + fixed_text(row.time, 2) + " s.";
  if (was_saving && !saved)
    message += " ATENÇÃO: não foi salvo no disco (" + error + "); exporte o CSV para não perder as medidas.";
  else if (!saved)
    message += " (Sem salvamento automático: exporte o CSV para guardar as medidas.)";
  return {true, message};
}

Notebook::Outcome Notebook::remove(size_t index) {
  if (index >= rows_.size()) return {false, "Escolha na tabela a linha a apagar."};
  std::vector<Measurement> rest = rows_;
  rest.erase(rest.begin() + long(index));
  std::string error;
  if (file_.active() && !file_.rewrite(rest, error))
    return {false, "A linha não foi apagada: o caderno não pôde ser regravado (" + error + ")."};
  rows_ = rest;
  return {true, "Linha " + std::to_string(index + 1) + " apagada."};
}

Notebook::Outcome Notebook::start_new() {
  std::string kept, error;
  if (file_.active() && !file_.start_new(kept, error))
    return {false, "O caderno não foi trocado: não foi possível guardar o atual (" + error + ")."};
  rows_.clear();
  damaged_ = 0;
  if (kept.empty()) return {true, "Novo caderno."};
  return {true, "Novo caderno. O anterior foi guardado em " + kept + "."};
}

Notebook::Outcome Notebook::export_to(const std::string& path) const {
  if (path.empty()) return {false, "Nenhum arquivo escolhido."};
  if (!file_.path().empty() && same_file(path, file_.path()))
    return {false, "Esse é o arquivo do salvamento automático: escolha outro nome para exportar."};
  std::string error;
  if (!replace_file(path, csv_document(rows_), error))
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
