// The window of the measurement notebook ("Caderno de medidas").
//
// A thin view over the notebook's parts: the selected drop, the model in
// force (with the teacher's settings behind "Configurações do professor…"),
// the stopwatch, the recording of a timing, the table of rows, the table of
// analysed drops (a line per drop and charge state, with the change since
// the state before), the histogram of their charges or of the changes with
// the class's estimates of e, export, import and a new notebook. The work
// is done by Notebook (rows and file), Stopwatch, drop_analysis,
// Charge_Histogram and Settings_Window; this class only shows their state
// and passes the student's actions on. With the teacher's option "hide e"
// it shows no value of e, nor q / e, n, the changes in e or what e leaves
// out.
//
// It is made the first time "Caderno de medidas" is pressed and then only
// hidden and shown again. It opens the autosave file when it is made. Its
// contents scale with it (Scaled_Window).
#ifndef APP_NOTEBOOK_NOTEBOOK_WINDOW_H
#define APP_NOTEBOOK_NOTEBOOK_WINDOW_H

#include "app/model/drop_analysis.h"
#include "app/notebook/notebook.h"
#include "app/widgets/scaled_window.h"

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
class Fl_Window;
template <class Browser> class Notebook_Table;  // a browser of table lines (notebook_window.cpp)

class Notebook_Window : public Scaled_Window {
public:
  // Builds the window (not shown) and opens the autosave file at `path`.
  explicit Notebook_Window(const std::string& path);
  // Clears notebook_window (notebook_state.h) when it names this window.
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
  // The model in force changed: its summary, and the analysis as it shows
  // e or hides it.
  void model_changed();
  // The teacher's settings were saved; `problem` is why they could not be
  // kept in the settings file ("" when they were).
  void settings_saved(const std::string& problem);

  // The student's actions, as the buttons do them.
  void record();               // "Registrar"
  void reset_stopwatch();      // "Zerar"
  void delete_selected_row();  // "Apagar linha…", once confirmed
  void export_csv();           // "Exportar CSV…", to the file the chooser names
  void import_csv();           // "Importar CSV…", the files the chooser names
  void start_new_notebook();   // "Novo caderno…", once confirmed
  void open_settings();        // "Configurações do professor…", through the settings opener
  // The histogram's switch: the charges (false) or the sizes of the changes
  // between charge states (true).
  void show_differences(bool differences);

  // The notebook the window shows.
  const Notebook& notebook() const { return notebook_; }
  // The parts, for tests.
  Charge_Histogram& histogram() { return *histogram_; }          // the charges' histogram
  Fl_Input* distance_input() const { return distance_; }          // "Distância (mm)"
  // The direction chosen: MOVES_DOWN ("desce") or MOVES_UP ("sobe").
  int direction() const;
  Fl_Hold_Browser* rows_table() const;                            // one line per row
  Fl_Browser* drops_table() const;                                // one line per drop and charge state
  // The teacher's settings dialog: null until first opened. The notebook
  // keeps it (it goes with the notebook) but does not know its kind: the
  // program's composition root makes and opens it (settings_opener).
  Fl_Window* settings() const { return settings_.get(); }
  void settings(Fl_Window* dialog);
  // What "Configurações do professor…" calls: makes the dialog the first
  // time (settings(dialog)) and opens it over this window. Set by whoever
  // builds the program; nothing happens while it is null.
  static void (*settings_opener)(Notebook_Window& notebook);
  // The model in force, as the header names it.
  const char* model_text() const { return model_label_.c_str(); }
  // The last message shown to the student ("" once a refusal went).
  const char* message() const;
  // The class's estimate of e, as shown.
  const char* estimate_text() const;
  // The stopwatch's reading, as shown ("12,34 s").
  const char* clock_text() const;

private:
  void show_message(const std::string& text, bool problem);
  // What to do with the drop being timed (drop_advice.h), in the message
  // line: once `stopped`, about its speed after its first timing and about
  // a plate it is near; while it runs, only the warning of a plate, once.
  void advise(bool stopped);
  // The rows changed as a whole (opened, deleted, a new notebook): every
  // table and the analysis are made again.
  void rows_changed();
  // One row was recorded: only its line and its drop's are added or
  // changed, so that recording costs the same whatever the notebook holds.
  void row_added();
  // The estimate and the status, from drop_table_.
  void analysis_changed();
  // What the histogram shows for entry `d` of drop_table_ (10^-19 C; not a
  // number: no block), as it shows charges or changes.
  double histogram_value(const Drop_Analysis& d) const;
  // The drops table's column titles, as e is shown or hidden.
  void drop_titles();

  Notebook notebook_;
  Drop_Table drop_table_;  // the analysis of notebook_'s rows, as the drops table shows it
  Fl_Box* selection_;
  Fl_Box* model_;
  Fl_Box* clock_;
  Fl_Box* clock_state_;
  Fl_Button* start_stop_;
  Fl_Input* distance_;
  Fl_Round_Button* moves_down_;
  Fl_Round_Button* moves_up_;
  Fl_Box* message_;
  Notebook_Table<Fl_Hold_Browser>* rows_table_;
  Notebook_Table<Fl_Browser>* drops_table_;
  Fl_Browser* drop_titles_;  // the drops table's header
  Fl_Box* histogram_title_;
  Fl_Round_Button* show_charges_;
  Fl_Round_Button* show_differences_;
  std::unique_ptr<Charge_Histogram> histogram_;
  std::unique_ptr<Fl_Window> settings_;
  bool hiding_e_;  // the drops table and the estimate hide e (the model's hide_e when last shown)
  Fl_Box* estimate_;
  Fl_Box* status_;
  bool refusal_shown_;    // the message on view is a refusal
  int filled_direction_;  // the direction last filled in from the timed drop's motion; 0: none
  bool plate_warned_;     // the warning of a plate was given during this timing
  std::string clock_label_, state_label_, selection_label_, message_label_, estimate_label_, status_label_,
      model_label_;
};

// The defaults of ask_confirmation, ask_export_path and ask_import_paths
// (notebook_state.h): a question whose default is "Cancelar"
// (confirm_dialog.h), and the toolkit's native file chooser.
bool confirm_with_dialog(const char* question, const char* action);
std::string export_path_from_chooser();
std::vector<std::string> import_paths_from_chooser();

#endif
