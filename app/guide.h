// The teacher's guide in the desktop's browser: the F1 key.
//
// The guide is an HTML page built with the program (with the lesson plan
// and the student worksheet it links to) and installed with it, in
// <prefix>/share/doc/tolvane/ for a program in <prefix>/bin/. A program run
// from its build folder finds the build's copy in guia/ beside it.
#ifndef APP_GUIDE_H
#define APP_GUIDE_H

#include <string>

// The guide's page for a program whose executable is in `program_folder`:
// the installed page if it is there, else the build's copy; "" when there
// is neither.
std::string find_guide(const std::string& program_folder);

// Opens the guide of the program in `program_folder` with open_document
// (app_state.h). When there is no guide, or no browser could be started,
// tells the user so with tell_user, in Portuguese, naming the file; the
// program goes on either way.
void open_guide(const std::string& program_folder);

// Makes F1 open the guide (of the running program's folder) from every
// window of the program, whichever widget has the keyboard; not while a
// dialog waits for an answer. Calling it again changes nothing.
void install_guide_key();

// The default of tell_user (app_state.h): the toolkit's alert, titled
// "Guia do professor".
void alert_with_dialog(const char* message);

// How the program opens a document in the desktop's viewer (the teacher's
// guide, F1): true when a viewer was started, else false with the reason in
// Portuguese in `problem`; and how it tells the user about a problem that
// needs no answer. open_with_desktop (desktop.h) and the toolkit's alert
// (alert_with_dialog in guide.h); tests record the calls here instead.
extern bool (*open_document)(const std::string& path, std::string& problem);
extern void (*tell_user)(const char* message);

#endif
