/*
 * Finds the settings files, reads one whole through Data_File with a size cap, writes one through
 * replace_file after making its folder, and splits a file's text into the lines that hold
 * settings. An empty path, which comes from a missing folder, reads as SETTINGS_MISSING and makes
 * a write fail with a reason.
 */
#include "app/settings/settings_file.h"

#include "app/platform/data_file.h"
#include "app/platform/desktop.h"
#include "app/platform/durable_file.h"

std::string settings_folder() { return user_settings_folder(); }

std::string settings_file_path(const char* name) {
  const std::string folder = settings_folder();
  return folder.empty() ? "" : path_in(folder, name);
}

std::string machine_settings_file_path(const char* name) {
  const std::string folder = machine_settings_folder();
  return folder.empty() ? "" : path_in(folder, name);
}

Settings_Read read_settings_file(const std::string& path, std::string& text, std::string& error) {
  if (path.empty()) return SETTINGS_MISSING;
  // Opened as the notebook's files are: never waiting, so that a named pipe
  // or a device in the file's place cannot hold the program at its start,
  // and read only when it is a regular file. A link is followed: a teacher
  // may keep the file elsewhere.
  Data_File file;
  std::string reason;
  switch (file.open(path, Data_File::READ_THROUGH_LINKS, reason)) {
    case Data_File::OPENED: break;
    case Data_File::MISSING: return SETTINGS_MISSING;
    default: error = path + ": " + reason; return SETTINGS_FAILED;
  }
  long long size = 0;
  std::string bytes;
  // The size is asked for first, so a file over SETTINGS_FILE_MAX is never read: read_all is
  // skipped, and the check below reports it as too long.
  if (!file.size(size, reason) || (size <= (long long)SETTINGS_FILE_MAX && !file.read_all(bytes, reason))) {
    error = path + ": " + reason;
    return SETTINGS_FAILED;
  }
  // The bytes actually read are checked as well, so a file that turns out longer than its reported
  // size is refused too.
  if (size > (long long)SETTINGS_FILE_MAX || bytes.size() > SETTINGS_FILE_MAX) {
    error = path + ": grande demais para ser um arquivo de configurações";
    return SETTINGS_FAILED;
  }
  text = bytes;
  return SETTINGS_READ;
}

int remove_settings_leftovers() {
  const std::string folder = settings_folder();
  return folder.empty() ? 0 : remove_leftovers(folder);
}

bool write_settings_file(const std::string& path, const std::string& text, std::string& error) {
  if (path.empty()) {
    error = "não há pasta de configurações (o ambiente não indica a pasta do usuário)";
    return false;
  }
  return make_folders(folder_of(path), error) && replace_file(path, text, REPLACE_LINKS, error);
}

std::vector<std::string> settings_lines(const std::string& text) {
  static const char* const BLANKS = " \t\r\v\f";
  std::vector<std::string> lines;
  // The loop runs once more with start equal to the size, so a last line with no newline is still
  // taken. For example, "v1" gives one line; "a\n" gives "a" and then an empty last piece that is
  // skipped; "" gives none.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t first = text.find_first_not_of(BLANKS, start);
    if (first != std::string::npos && first < end && text[first] != '#') {
      // first < end guarantees a non-blank character before end, so last is found and is at least
      // first. For example, "  v1 \r" gives "v1".
      const size_t last = text.find_last_not_of(BLANKS, end - 1);
      lines.push_back(text.substr(first, last + 1 - first));
    }
    start = end + 1;
  }
  return lines;
}
