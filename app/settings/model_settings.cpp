/*
 * Loads the teacher's model options at start, with the machine's file taking precedence over the
 * user's, and writes them back when the dialog saves. load_model_settings sets model_options,
 * model_set_by_school and model_notice together. apply_model_settings decides from
 * model_set_by_school, so it depends on a load having run before it.
 */
#include "app/settings/model_settings.h"

#include "app/settings/settings_file.h"
#include "app/experiment/experiment_state.h"

#include <cstdio>

std::string model_notice;
bool model_set_by_school = false;

std::string model_settings_path() { return settings_file_path("modelo.conf"); }

std::string machine_model_settings_path() { return machine_settings_file_path("modelo.conf"); }

std::string model_settings_text(const Model_Options& options) {
  return "# Configurações do professor do Experimento de Tolvane (gravadas pelo programa).\n" +
         model_options_text(options) + "\n";
}

bool parse_model_settings(const std::string& text, Model_Options& options) {
  // The options are one line; anything else is not a file of the program's.
  const std::vector<std::string> lines = settings_lines(text);
  // Text with no settings line, with two of them, or with one that read_model_options rejects
  // fails here. The options are then reset, so a caller never keeps a half-read value.
  if (lines.size() == 1 && read_model_options(lines[0], options)) return true;
  options = Model_Options();
  return false;
}

std::string load_model_settings() {
  // All three are reset first, so a second load keeps no school flag or notice from the first.
  model_options = Model_Options();
  model_notice.clear();
  model_set_by_school = false;
  std::string text, error;
  // The school's file first: when it is there, the user's is not read.
  const std::string machine = machine_model_settings_path();
  const Settings_Read school = read_settings_file(machine, text, error);
  // Any school file that exists, even one that cannot be read or is damaged, sets
  // model_set_by_school. The user's file is then never read, and a failure leaves the clean model
  // in force.
  if (school != SETTINGS_MISSING) {
    model_set_by_school = true;
    if (school == SETTINGS_FAILED)
      model_notice = "As configurações definidas pela escola não puderam ser lidas (" + error +
                     "): vale o modelo original. Avise o administrador do computador.";
    else if (!parse_model_settings(text, model_options))
      model_notice = "O arquivo das configurações definidas pela escola, " + machine +
                     ", está danificado: vale o modelo original. Avise o administrador do computador.";
    // The notice also goes to the error stream, so it is seen even before the notebook shows it.
    if (!model_notice.empty()) std::fprintf(stderr, "tolvane: %s\n", model_notice.c_str());
    return model_notice;
  }
  const std::string path = model_settings_path();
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
  if (model_set_by_school)
    return "As configurações são definidas pela escola (" + machine_model_settings_path() +
           ") e não podem ser mudadas aqui.";
  // The options are put in force before the write, so a failed write still leaves them holding.
  // The start-up notice is cleared because it no longer describes the model in force.
  model_options = options;
  model_notice.clear();
  std::string error;
  if (write_settings_file(model_settings_path(), model_settings_text(options), error)) return "";
  return "As configurações valem até o programa fechar, mas não puderam ser guardadas (" + error + ").";
}
