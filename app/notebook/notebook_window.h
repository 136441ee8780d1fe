// The window of the measurement notebook ("Caderno de medidas").
//
// A thin view over the notebook's parts: the selected drop, the stopwatch,
// the recording of a timing, the table of rows, the table of analysed
// drops, the histogram of their charges with the class's estimate of e,
// export, import and a new notebook. The work is done by Notebook (rows and file),
// Stopwatch, drop_analysis and Charge_Histogram; this class only shows
// their state and passes the student's actions on.
//
// It is made the first time "Caderno de medidas" is pressed and then only
// hidden and shown again. It opens the autosave file when it is made. Its
// contents scale with it (Scaled_Window).
#ifndef APP_NOTEBOOK_NOTEBOOK_WINDOW_H
#define APP_NOTEBOOK_NOTEBOOK_WINDOW_H

#include "app/notebook/drop_analysis.h"
#include "app/notebook/notebook.h"
#include "app/scaled_window.h"

#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Browser;
class Fl_Button;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Round_Button;
class Fl_Widget;
class Charge_Histogram;
template <class Browser> class Notebook_Table;  // a browser of table lines (notebook_window.cpp)

class Notebook_Window : public Scaled_Window {
public:
  // Builds the window (not shown) and opens the autosave file at `path`.
  explicit Notebook_Window(const std::string& path);
  // Clears notebook_window (app_state.h) when it names this window.
  ~Notebook_Window();

  // Hiding the window (closing it) also stops the stopwatch and forgets
  // the selected drop: timing goes on only while the notebook is on view.
  void hide() override;

  // Starts or stops the stopwatch (its button and the Space bar).
  void toggle_stopwatch();
  // The stopwatch's reading or state may have changed (a motion step, a run
  // that began or ended): shown again where it did.
  void stopwatch_changed();
  // The selected drop changed.
  void selection_changed();
  // A spray or a restart: the selection and the stopwatch's state.
  void experiment_changed();
  // The student changed what a refusal was about (the stopwatch, the drop,
  // the distance, the direction): a refusal on view goes.
  void situation_changed();

  // The student's actions, as the buttons do them.
  void record();               // "Registrar"
  void reset_stopwatch();      // "Zerar"
  void delete_selected_row();  // "Apagar linha…", once confirmed
  void export_csv();           // "Exportar CSV…", to the file the chooser names
  void import_csv();           // "Importar CSV…", the files the chooser names
  void start_new_notebook();   // "Novo caderno…", once confirmed

  // The notebook the window shows.
  const Notebook& notebook() const { return notebook_; }
  // The parts, for tests.
  Charge_Histogram& histogram() { return *histogram_; }          // the charges' histogram
  Fl_Input* distance_input() const { return distance_; }          // "Distância (mm)"
  // The direction chosen: MOVES_DOWN ("desce") or MOVES_UP ("sobe").
  int direction() const;
  Fl_Hold_Browser* rows_table() const;                            // one line per row
  Fl_Browser* drops_table() const;                                // one line per drop
  // The last message shown to the student ("" once a refusal went).
  const char* message() const;
  // The class's estimate of e, as shown.
  const char* estimate_text() const;
  // The stopwatch's reading, as shown ("12,34 s").
  const char* clock_text() const;

private:
  void show_message(const std::string& text, bool problem);
  // The rows changed as a whole (opened, deleted, a new notebook): every
  // table and the analysis are made again.
  void rows_changed();
  // One row was recorded: only its line and its drop's are added or
  // changed, so that recording costs the same whatever the notebook holds.
  void row_added();
  // The estimate and the status, from drop_table_.
  void analysis_changed();

  Notebook notebook_;
  Drop_Table drop_table_;  // the analysis of notebook_'s rows, as the drops table shows it
  Fl_Box* selection_;
  Fl_Box* clock_;
  Fl_Box* clock_state_;
  Fl_Button* start_stop_;
  Fl_Input* distance_;
  Fl_Round_Button* moves_down_;
  Fl_Round_Button* moves_up_;
  Fl_Box* message_;
  Notebook_Table<Fl_Hold_Browser>* rows_table_;
  Notebook_Table<Fl_Browser>* drops_table_;
  std::unique_ptr<Charge_Histogram> histogram_;
  Fl_Box* estimate_;
  Fl_Box* status_;
  bool refusal_shown_;    // the message on view is a refusal
  int filled_direction_;  // the direction last filled in from the timed drop's motion; 0: none
  std::string clock_label_, state_label_, selection_label_, message_label_, estimate_label_, status_label_;
};

// Callback of "Caderno de medidas": makes the notebook window the first
// time, then shows it beside the experiment's (window_layout.h), or raises
// it when it is on view.
void open_notebook_cb(Fl_Widget*, void*);

// The defaults of ask_confirmation, ask_export_path and ask_import_paths
// (app_state.h): a question whose default is "Cancelar"
// (confirm_dialog.h), and the toolkit's native file chooser.
bool confirm_with_dialog(const char* question, const char* action);
std::string export_path_from_chooser();
std::vector<std::string> import_paths_from_chooser();

#endif
