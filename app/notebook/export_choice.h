// What the export remembers between uses: the form of the file (the
// language of the spreadsheet that will open it) and the folder last
// exported to. Kept in the settings file exportar.conf (settings_file.h),
// replaced in one step; without it an export is Portuguese and starts in
// the user's documents folder (desktop.h).
#ifndef APP_NOTEBOOK_EXPORT_CHOICE_H
#define APP_NOTEBOOK_EXPORT_CHOICE_H

#include "app/notebook/csv.h"

#include <string>

struct Export_Choice {
  Csv_Form form = CSV_PORTUGUESE;
  std::string folder;  // "" until an export was made: the documents folder
};

// The choice last saved; the defaults when there is none, or it cannot be
// read (a file that is not the program's counts as none).
Export_Choice load_export_choice();

// Saves `choice`. False with the reason (Portuguese) when it could not; the
// export itself is done all the same.
bool save_export_choice(const Export_Choice& choice, std::string& error);

// The folder an export starts in: the one last exported to while it
// exists, else the documents folder.
std::string export_start_folder(const Export_Choice& choice);

#endif
