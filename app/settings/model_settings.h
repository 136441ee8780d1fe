// The teacher's options kept between lessons: the file modelo.conf in the
// settings folder (settings_file.h): $XDG_CONFIG_HOME/tolvane/modelo.conf,
// %APPDATA%\tolvane\modelo.conf on Windows.
//
// The file holds comment lines (from "#"), blank lines, and one line with
// the options' text form (model_options.h), "v1" for the clean model:
//
//   # Configurações do professor do Experimento de Tolvane ...
//   v1 browniano continuo semente=2026 sem-e
//
// A file that holds anything else (no options line, two, a line that does
// not read) is not used: the program runs the clean model and says so.
//
// A school may set the model for every user of a computer: a modelo.conf in
// the machine's settings folder (/etc/xdg/tolvane/, or the first folder of
// $XDG_CONFIG_DIRS; %ProgramData%\tolvane\ on Windows). When that file is
// there it is the model in force, whatever the user's file says, and the
// teacher's dialog shows it without letting it be changed; when it cannot
// be used, the clean model is in force, as for the user's file.
#ifndef APP_SETTINGS_MODEL_SETTINGS_H
#define APP_SETTINGS_MODEL_SETTINGS_H

#include "app/model/model_options.h"

#include <string>

// The file's path; "" without a settings folder.
std::string model_settings_path();

// The machine's file; "" without a machine settings folder.
std::string machine_model_settings_path();

// Whether the model in force is the school's (the machine's file is
// there): nothing may change it then.
extern bool model_set_by_school;

// The text of a settings file holding `options`.
std::string model_settings_text(const Model_Options& options);

// Why the settings file was not used at start ("" mostly), for the
// notebook to tell the teacher.
extern std::string model_notice;

// The options a settings file's text holds: true with `options` filled, or
// false with `options` the clean model.
bool parse_model_settings(const std::string& text, Model_Options& options);

// Reads the machine's settings file, or else the user's, into model_options (app/experiment/experiment_state.h), which is the
// clean model when there is no file or it cannot be used. Returns "", or
// the message (Portuguese) that tells the teacher why the file was not
// used; model_notice keeps it for the notebook to show.
std::string load_model_settings();

// Makes `options` the model in force (model_options), from the next motion
// step on, and writes them to the settings file. Returns "", or why the
// file could not be written (Portuguese): the options still hold until
// the program ends. Refused, the model in force left as it is, while the
// school sets the model (model_set_by_school).
std::string apply_model_settings(const Model_Options& options);

#endif
