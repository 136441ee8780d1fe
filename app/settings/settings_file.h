// The program's settings files: small text files in the user's settings
// folder, read whole and replaced whole.
//
// The folder is the user's settings folder of the program
// (user_settings_folder() in desktop.h): $XDG_CONFIG_HOME/tolvane, or
// ~/.config/tolvane when that variable is unset (a relative value counts
// as unset); %APPDATA%\tolvane on Windows. It holds the zoom
// (zoom.h) and the teacher's options (model_settings.h). A file is
// replaced in one step and flushed to the disk (replace_file in
// app/platform/durable_file.h), so a crash leaves the old settings or the
// new ones; the program's own file gives way when a link stands in its
// place.
#ifndef APP_SETTINGS_SETTINGS_FILE_H
#define APP_SETTINGS_SETTINGS_FILE_H

#include <string>
#include <vector>

// The settings folder; "" when the environment names no home folder.
std::string settings_folder();

// The path of the settings file `name` in that folder; "" without one.
std::string settings_file_path(const char* name);

// The path of the settings file `name` in the machine's settings folder
// (machine_settings_folder() in desktop.h), which an administrator fills
// for every user of the computer; the program only reads it.
std::string machine_settings_file_path(const char* name);

// The largest settings file read; what is longer is not the program's.
const std::size_t SETTINGS_FILE_MAX = 4096;

// What reading a settings file found.
enum Settings_Read {
  SETTINGS_READ,     // `text` holds the file
  SETTINGS_MISSING,  // there is no file (or no folder for it)
  SETTINGS_FAILED,   // it is there but could not be read, or is too long: `error` says why
};

// Reads the settings file at `path` whole: only a regular file (a link to
// one is followed), and never waiting, whatever is in its place (a named
// pipe, a device, a folder are SETTINGS_FAILED).
Settings_Read read_settings_file(const std::string& path, std::string& text, std::string& error);

// The lines of a settings file's text that hold settings, in order: each
// without the blanks around it (a carriage return of a file edited on
// Windows among them); blank lines and comments (lines whose first
// non-blank character is '#') left out.
std::vector<std::string> settings_lines(const std::string& text);

// Writes `text` as the settings file at `path`, making its folder when it
// is missing. False with the reason (Portuguese) when it could not; the old
// file is then as it was.
bool write_settings_file(const std::string& path, const std::string& text, std::string& error);

// Removes the hidden files that a crash or a kill while a settings file
// was being written left in the settings folder (remove_leftovers() in
// app/platform/durable_file.h). Returns how many.
int remove_settings_leftovers();

#endif
