/*
 * Finds the settings folder from XDG_CONFIG_HOME, used only when it is an absolute path, or else
 * from HOME, and reads and writes named files in it. An empty path means there is no folder:
 * reading reports the file missing, and writing fails with a message. Reads accept at most
 * SETTINGS_FILE_MAX bytes. Writes make the folders first, then hand the text to replace_file.
 */
#include "app/settings_file.h"

#include "app/notebook/durable_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

std::string settings_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, and the folder falls back to HOME.
  if (config && config[0] == '/') return std::string(config) + "/tolvane";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config/tolvane";
  return "";
}

std::string settings_file_path(const char* name) {
  const std::string folder = settings_folder();
  return folder.empty() ? "" : folder + "/" + name;
}

Settings_Read read_settings_file(const std::string& path, std::string& text, std::string& error) {
  if (path.empty() || !path_exists(path)) return SETTINGS_MISSING;
  std::ifstream in(path, std::ios::binary);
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
  // gcount() counts the bytes actually read, so a file of exactly SETTINGS_FILE_MAX bytes passes
  // and a longer one fails.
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
    error = "não há pasta de configurações (HOME e XDG_CONFIG_HOME não estão definidas)";
    return false;
  }
  // replace_file runs only when make_folders succeeded.
  return make_folders(folder_of(path), error) && replace_file(path, text, REPLACE_LINKS, error);
}
