// What the program asks of the desktop it runs on: where its own executable
// is, where a user's files of the program go, and to show a document in the
// desktop's viewer.
//
// These are the program's only platform calls outside the toolkit and the
// notebook's files, for a Linux or other free Unix desktop and for Windows,
// all in desktop.cpp. Paths are UTF-8 on both.
#ifndef APP_PLATFORM_DESKTOP_H
#define APP_PLATFORM_DESKTOP_H

#include <string>

// The folder that holds the running program's executable, without a
// trailing separator; "" when the system does not tell.
std::string program_folder();

// The folder of the user's data of this program (the notebook's files):
// $XDG_DATA_HOME/tolvane, or ~/.local/share/tolvane when that variable is
// unset or not an absolute path; on Windows %APPDATA%\tolvane (the
// system's roaming application data folder when that variable is unset or
// not absolute). "" when the environment names no home folder at all. The
// folder need not exist yet.
std::string user_data_folder();

// The folder of the user's settings of this program: $XDG_CONFIG_HOME/tolvane,
// or ~/.config/tolvane; on Windows the same folder as the data. "" when the
// environment names no home folder.
std::string user_settings_folder();

// The machine's settings folder of this program, where a school's
// administrator puts settings that hold for every user: the first entry of
// $XDG_CONFIG_DIRS (entries that are not absolute paths skipped; /etc/xdg
// when there is none) followed by /tolvane; on Windows %ProgramData%\tolvane
// (the system's common application data folder when that variable is unset
// or not absolute). Only read: the program never writes there.
std::string machine_settings_folder();

// The user's own folder, where the file choosers start: $HOME, on Windows
// %USERPROFILE%; "" when the environment names none.
std::string user_home_folder();

// Opens the file at `path` in the desktop's viewer for its kind (the web
// browser for an HTML page) and returns at once: the viewer runs on by
// itself, the program neither waits for it nor is left with a finished
// process to collect. The path is handed over whole, as one argument, and
// never read as an option. False, with the reason in Portuguese in
// `problem`, when no viewer could be started.
bool open_with_desktop(const std::string& path, std::string& problem);

#endif
