/*
 * Keeps the export's form and folder in a small settings file of key=value lines:
 * load_export_choice parses it into an Export_Choice, save_export_choice writes both lines anew
 * through write_settings_file, and export_start_folder turns the loaded folder into the place a
 * file chooser begins.
 */
#include "app/notebook/export_choice.h"

#include "app/platform/desktop.h"
#include "app/platform/durable_file.h"
#include "app/settings/settings_file.h"

namespace {

const char FILE_NAME[] = "exportar.conf";
const char FORM_KEY[] = "forma=", FOLDER_KEY[] = "pasta=";
const char PORTUGUESE[] = "portugues", ENGLISH[] = "ingles";

}  // namespace

Export_Choice load_export_choice() {
  Export_Choice choice;
  std::string text, error;
  // Any outcome but a full read, a missing file included, gives the defaults.
  if (read_settings_file(settings_file_path(FILE_NAME), text, error) != SETTINGS_READ) return choice;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Lines are split on line feeds; a key seen twice keeps its last value, and a form other than
    // the two names leaves the default.
    if (line.compare(0, sizeof FORM_KEY - 1, FORM_KEY) == 0) {
      const std::string v = line.substr(sizeof FORM_KEY - 1);
      if (v == ENGLISH) choice.form = CSV_ENGLISH;
      else if (v == PORTUGUESE) choice.form = CSV_PORTUGUESE;
    } else if (line.compare(0, sizeof FOLDER_KEY - 1, FOLDER_KEY) == 0) {
      choice.folder = line.substr(sizeof FOLDER_KEY - 1);
    }
  }
  return choice;
}

bool save_export_choice(const Export_Choice& choice, std::string& error) {
  const std::string path = settings_file_path(FILE_NAME);
  // An empty path means there is no settings folder, so nothing is written.
  if (path.empty()) {
    error = "não há pasta de configurações";
    return false;
  }
  // A folder's name with a line feed in it cannot be kept in a line: the
  // documents folder is used instead next time.
  const std::string folder = choice.folder.find('\n') == std::string::npos ? choice.folder : "";
  const std::string text = std::string(FORM_KEY) + (choice.form == CSV_ENGLISH ? ENGLISH : PORTUGUESE) + "\n" +
                           FOLDER_KEY + folder + "\n";
  return write_settings_file(path, text, error);
}

std::string export_start_folder(const Export_Choice& choice) {
  if (!choice.folder.empty() && path_exists(choice.folder)) return choice.folder;
  return user_documents_folder();
}
