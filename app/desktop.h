// What the program asks of the desktop it runs on: where its own executable
// is, and to show a document in the desktop's viewer.
//
// These are the program's only platform calls outside the toolkit and the
// notebook's files; a port to another system replaces desktop.cpp alone.
#ifndef APP_DESKTOP_H
#define APP_DESKTOP_H

#include <string>

// The folder that holds the running program's executable, without a
// trailing slash; "" when the system does not tell.
std::string program_folder();

// Opens the file at `path` in the desktop's viewer for its kind (the web
// browser for an HTML page) and returns at once: the viewer runs on by
// itself, the program neither waits for it nor is left with a finished
// process to collect. The path is handed over whole, as one argument, and
// never read as an option. False, with the reason in Portuguese in
// `problem`, when no viewer could be started.
bool open_with_desktop(const std::string& path, std::string& problem);

#endif
