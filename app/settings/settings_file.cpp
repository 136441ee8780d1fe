#include "app/settings/settings_file.h"

#include "app/platform/desktop.h"
#include "app/platform/durable_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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
  if (path.empty() || !path_exists(path)) return SETTINGS_MISSING;
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);  // UTF-8, on Windows too
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return SETTINGS_FAILED;
  }
  // One byte more than the largest file: a longer one is told apart.
  std::string bytes(SETTINGS_FILE_MAX + 1, '\0');
  in.read(&bytes[0], std::streamsize(bytes.size()));
  if (in.bad()) {
    error = path + ": não pôde ser lido";
    return SETTINGS_FAILED;
  }
  bytes.resize(size_t(in.gcount()));
  if (bytes.size() > SETTINGS_FILE_MAX) {
    error = path + ": grande demais para ser um arquivo de configurações";
    return SETTINGS_FAILED;
  }
  text = bytes;
  return SETTINGS_READ;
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
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t first = text.find_first_not_of(BLANKS, start);
    if (first != std::string::npos && first < end && text[first] != '#') {
      const size_t last = text.find_last_not_of(BLANKS, end - 1);
      lines.push_back(text.substr(first, last + 1 - first));
    }
    start = end + 1;
  }
  return lines;
}
