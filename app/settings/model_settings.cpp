#include "app/settings/model_settings.h"

#include "app/settings/settings_file.h"
#include "app/experiment/experiment_state.h"

#include <cstdio>

std::string model_notice;

std::string model_settings_path() { return settings_file_path("modelo.conf"); }

std::string model_settings_text(const Model_Options& options) {
  return "# Configurações do professor do Experimento de Tolvane (gravadas pelo programa).\n" +
         model_options_text(options) + "\n";
}

bool parse_model_settings(const std::string& text, Model_Options& options) {
  std::string model_line;
  int model_lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    model_line = line;
    model_lines++;
  }
  if (model_lines == 1 && read_model_options(model_line, options)) return true;
  options = Model_Options();
  return false;
}

std::string load_model_settings() {
  model_options = Model_Options();
  model_notice.clear();
  const std::string path = model_settings_path();
  std::string text, error;
  switch (read_settings_file(path, text, error)) {
    case SETTINGS_MISSING: break;
    case SETTINGS_FAILED:
      model_notice = "As configurações do professor não puderam ser lidas (" + error + "): vale o modelo original.";
      break;
    case SETTINGS_READ:
      if (!parse_model_settings(text, model_options))
        model_notice = "O arquivo das configurações do professor, " + path +
                       ", está danificado: vale o modelo original. Escolha as opções de novo em "
                       "\"Configurações do professor…\".";
      break;
  }
  if (!model_notice.empty()) std::fprintf(stderr, "tolvane: %s\n", model_notice.c_str());
  return model_notice;
}

std::string apply_model_settings(const Model_Options& options) {
  model_options = options;
  model_notice.clear();
  std::string error;
  if (write_settings_file(model_settings_path(), model_settings_text(options), error)) return "";
  return "As configurações valem até o programa fechar, mas não puderam ser guardadas (" + error + ").";
}
