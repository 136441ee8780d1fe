#include "app/notebook/notebook_window.h"

#include "app/experiment/experiment_state.h"
#include "app/notebook/notebook_state.h"
#include "app/settings/model_settings.h"
#include "app/widgets/confirm_dialog.h"
#include "app/platform/desktop.h"
#include "app/widgets/fitted_button.h"
#include "app/notebook/charge_histogram.h"
#include "app/model/decimal.h"
#include "app/model/drop_analysis.h"
#include "app/notebook/drop_advice.h"
#include "app/notebook/drop_picking.h"
#include "app/platform/durable_file.h"
#include "app/notebook/experiment_events.h"
#include "app/notebook/model_summary.h"
#include "app/notebook/stopwatch.h"
#include "app/model/model_options.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>

// A table: a browser of lines whose cells are separated by the column
// character, and whose last line is brought into view at a cost that does
// not grow with the number of lines (bottomline() finds a line by adding up
// the heights of all the lines above it, thousands in a large notebook).
template <class Browser>
class Notebook_Table : public Browser {
public:
  Notebook_Table(int x, int y, int w, int h) : Browser(x, y, w, h) {}
  void show_last_line() {
    int x, y, w, h;
    this->bbox(x, y, w, h);
    const int top = std::max(0, this->full_height() - h);
#if FL_API_VERSION >= 10400
    this->vposition(top);
#else
    this->position(top);  // its name before the toolkit's 1.4
#endif
  }
};

namespace {

const int WIDTH = 800, HEIGHT = 700;
const Fl_Color PROBLEM_COLOR = fl_rgb_color(190, 0, 0);
const Fl_Color NOTE_COLOR = fl_rgb_color(0, 100, 0);

// Columns of the two tables, in pixels; the last takes what is left. Each
// is its widest title or value plus the 6 pixels the browser keeps round
// it; a group's name longer than its column is cut short. The notes of
// "Gotas analisadas" need the 212 pixels left to the last column beside
// the scrollbar (its q / e and Δq / e up to 10 e).
const int ROW_COLUMNS[] = {76, 82, 42, 38, 69, 78, 77, 78, 59, 73, 0};
const int DROP_COLUMNS[] = {64, 82, 42, 38, 50, 71, 75, 50, 24, 52, 0};
const int TABLE_TEXT = 12;

// A number with its sign, "+1,00" or "-2,00", and "0,00" without one.
std::string signed_text(double v, int decimals) {
  std::string t = fixed_text(v, decimals);
  if (t.find_first_not_of("-0,") == std::string::npos) return t[0] == '-' ? t.substr(1) : t;
  return v > 0 ? "+" + t : t;
}

// A table line: the cells separated by the browser's column character.
// The browser reads an "@" at the start of a cell as a formatting code;
// "@." before such a cell (a group or session named so) shows it as it is.
std::string cells(std::initializer_list<std::string> values) {
  std::string line;
  bool first = true;
  for (const std::string& v : values) {
    if (!first) line += '\t';
    first = false;
    if (!v.empty() && v[0] == '@') line += "@.";
    line += v;
  }
  return line;
}

// A group's name as far as it fits its column, with "…" when cut short.
std::string fitted(const std::string& text, int column) {
  fl_font(FL_HELVETICA, TABLE_TEXT);
  const int room = column - 6;
  if (fl_width(text.c_str()) <= room) return text;
  std::string s = text;
  while (!s.empty() && fl_width((s + "…").c_str()) > room) {
    // The last character: its continuation bytes (10xxxxxx in UTF-8), then
    // its first byte.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
  }
  return s + "…";
}

// A one-line browser that shows a table's column titles in bold.
Fl_Browser* table_header(int x, int y, const int* columns, std::initializer_list<std::string> titles) {
  // Two pixels in, as the tables' sunken frames put their text.
  Fl_Browser* b = new Fl_Browser(x + 2, y, WIDTH - 24, 20);
  b->box(FL_FLAT_BOX);
  b->color(FL_BACKGROUND_COLOR);
  b->has_scrollbar(0);
  b->column_widths(columns);
  b->textsize(TABLE_TEXT);
  std::string line;
  for (const std::string& t : titles) line += (line.empty() ? "@b" : "\t@b") + t;
  b->add(line.c_str());
  return b;
}

std::string plural(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// "2026-12-17 14:30:05" -> "17/12 14:30": enough to tell lessons apart.
std::string short_session(const std::string& s) {
  if (s.size() >= 16 && s[4] == '-' && s[7] == '-' && s[10] == ' ')
    return s.substr(8, 2) + "/" + s.substr(5, 2) + " " + s.substr(11, 5);
  return s;
}

// A line of the table of rows.
std::string row_line(const Measurement& m) {
  return cells({fitted(m.group, ROW_COLUMNS[0]), short_session(m.session), std::to_string(m.spray),
                std::to_string(m.drop), field_name(m.field), decimal_text(m.density), decimal_text(m.voltage),
                decimal_text(m.distance), direction_name(m.direction), fixed_text(m.time, 2),
                fixed_text(m.velocity(), 5)});
}

// A line of the table of drops: one drop in one charge state. With e
// hidden the cells that would give it away stay empty (q / e, n and the
// notes about whole numbers), and the change is in 10^-19 C.
std::string drop_line(const Drop_Analysis& d, bool hide_e) {
  const std::string group = fitted(d.group, DROP_COLUMNS[0]);
  const std::string session = short_session(d.session), spray = std::to_string(d.spray),
                    drop = std::to_string(d.drop), pulses = std::to_string(d.pulses);
  if (!d.analysed()) return cells({group, session, spray, drop, pulses, "", "", "", "", "", d.note});
  std::string change;
  if (d.has_change()) change = hide_e ? signed_text(d.change * 1e19, 3) : signed_text(d.change_ratio(), 2);
  std::string note = d.left_out_note();
  if (note.empty() && d.change_far_from_whole()) note = "diferença longe de um inteiro";
  if (hide_e)
    return cells({group, session, spray, drop, pulses, fixed_text(d.radius * 1e6, 3), fixed_text(d.charge * 1e19, 3),
                  "", "", change, ""});
  return cells({group, session, spray, drop, pulses, fixed_text(d.radius * 1e6, 3), fixed_text(d.charge * 1e19, 3),
                fixed_text(d.charge_ratio(), 3), std::to_string(d.whole), change, note});
}

// The table titles of the drops, as e is shown or hidden.
std::string drop_titles_line(bool hide_e) {
  std::string line;
  for (const char* t : {"Grupo", "Sessão", "Borr.", "Gota", "Pulsos", "Raio (µm)", "q (10⁻¹⁹ C)", hide_e ? "" : "q / e",
                        hide_e ? "" : "n", hide_e ? "Δq" : "Δq / e", "Observação"})
    line += (line.empty() ? "@b" : "\t@b") + std::string(t);
  return line;
}

// The window a button of the notebook belongs to.
Notebook_Window* owner(Fl_Widget* w) { return static_cast<Notebook_Window*>(w->window()); }

void toggle_cb(Fl_Widget* w, void*) { owner(w)->toggle_stopwatch(); }
void reset_cb(Fl_Widget* w, void*) { owner(w)->reset_stopwatch(); }
void record_cb(Fl_Widget* w, void*) { owner(w)->record(); }
// Enter in the distance records, as "Registrar" does; any other change is
// the student mending the distance.
void distance_cb(Fl_Widget* w, void*) {
  if (Fl::event() == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
    owner(w)->record();
  else
    owner(w)->situation_changed();
}
void direction_cb(Fl_Widget* w, void*) { owner(w)->situation_changed(); }
void delete_cb(Fl_Widget* w, void*) { owner(w)->delete_selected_row(); }
void export_cb(Fl_Widget* w, void*) { owner(w)->export_csv(); }
void import_cb(Fl_Widget* w, void*) { owner(w)->import_csv(); }
void start_new_cb(Fl_Widget* w, void*) { owner(w)->start_new_notebook(); }
void settings_cb(Fl_Widget* w, void*) { owner(w)->open_settings(); }
void histogram_cb(Fl_Widget* w, void* differences) { owner(w)->show_differences(differences != nullptr); }

// The toolkit's own dialogs in Portuguese (its file chooser stands in for
// the desktop's when that is not available).
void portuguese_dialogs() {
  fl_cancel = "Cancelar";
  fl_no = "Não";
  fl_yes = "Sim";
  Fl_File_Chooser::save_label = "Salvar";
  Fl_File_Chooser::filename_label = "Nome:";
  Fl_File_Chooser::new_directory_label = "Nome da nova pasta:";
  Fl_File_Chooser::new_directory_tooltip = "Criar uma pasta";
  Fl_File_Chooser::existing_file_label = "Esse arquivo já existe. Substituir?";
  Fl_File_Chooser::all_files_label = "Todos os arquivos (*)";
  Fl_File_Chooser::custom_filter_label = "Filtro próprio";
  Fl_File_Chooser::show_label = "Mostrar:";
  Fl_File_Chooser::favorites_label = "Favoritos";
  Fl_File_Chooser::add_favorites_label = "Adicionar aos favoritos";
  Fl_File_Chooser::manage_favorites_label = "Organizar favoritos";
  Fl_File_Chooser::filesystems_label = "Discos";
  Fl_File_Chooser::preview_label = "Pré-visualizar";
  Fl_File_Chooser::hidden_label = "Mostrar arquivos ocultos";
}

}  // namespace

Notebook_Window::Notebook_Window(const std::string& path)
    : Scaled_Window(WIDTH, HEIGHT, "Caderno de medidas"), hiding_e_(false), refusal_shown_(false),
      filled_direction_(0),
      plate_warned_(false) {
  begin();

  selection_ = new Fl_Box(10, 8, WIDTH - 20, 24);
  selection_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  selection_->labelfont(FL_HELVETICA_BOLD);

  // --- The model in force, and the teacher's settings -------------------------
  model_ = new Fl_Box(10, 33, WIDTH - 240, 22);
  model_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  model_->labelsize(12);
  Fl_Button* settings = new Fitted_Button(WIDTH - 220, 33, 210, 25, "Configurações do professor…");
  settings->callback(settings_cb);

  // --- Stopwatch -----------------------------------------------------------
  clock_ = new Fl_Box(10, 62, 150, 48);
  clock_->box(FL_DOWN_BOX);
  clock_->color(FL_WHITE);
  clock_->labelfont(FL_COURIER_BOLD);
  clock_->labelsize(28);
  clock_->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
  start_stop_ = new Fitted_Button(170, 62, 100, 25, "Iniciar");
  start_stop_->callback(toggle_cb);
  Fl_Button* reset = new Fitted_Button(280, 62, 80, 25, "Zerar");
  reset->callback(reset_cb);
  Fl_Box* hint = new Fl_Box(370, 62, WIDTH - 380, 25, "ou a barra de espaço, em qualquer das duas janelas");
  hint->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  hint->labelsize(12);
  clock_state_ = new Fl_Box(170, 88, WIDTH - 180, 22);
  clock_state_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  clock_state_->labelsize(12);

  // --- Recording -----------------------------------------------------------
  distance_ = new Fl_Input(130, 120, 60, 25, "Distância (mm):");
  distance_->value("1,0");
  distance_->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
  distance_->callback(distance_cb);
  // Filled in from the timed drop's motion; the student may still change it.
  Fl_Group* way = new Fl_Group(200, 120, 160, 25);
  moves_down_ = new Fl_Round_Button(205, 120, 75, 25, "desce");
  moves_down_->type(FL_RADIO_BUTTON);
  moves_down_->value(1);
  moves_down_->callback(direction_cb);
  moves_up_ = new Fl_Round_Button(280, 120, 70, 25, "sobe");
  moves_up_->type(FL_RADIO_BUTTON);
  moves_up_->callback(direction_cb);
  way->end();
  Fl_Button* record_button = new Fitted_Button(370, 120, 110, 25, "Registrar");
  record_button->callback(record_cb);
  message_ = new Fl_Box(10, 150, WIDTH - 20, 34);
  message_->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  message_->labelsize(13);

  // --- Tables ----------------------------------------------------------------
  // Each table's header is a browser of its own above it, so that it stays
  // on view however far the table is scrolled.
  Fl_Box* rows_title = new Fl_Box(10, 186, 300, 20, "Medidas");
  rows_title->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  rows_title->labelfont(FL_HELVETICA_BOLD);
  // The class's files, exported on the groups' computers, join this notebook.
  Fl_Button* import_button = new Fitted_Button(WIDTH - 300, 182, 140, 25, "Importar CSV…");
  import_button->callback(import_cb);
  Fl_Button* delete_button = new Fitted_Button(WIDTH - 150, 182, 140, 25, "Apagar linha…");
  delete_button->callback(delete_cb);
  table_header(10, 208, ROW_COLUMNS,
               {"Grupo", "Sessão", "Borr.", "Gota", "Campo", "Densidade", "Tensão (V)", "Dist. (mm)", "Sentido",
                "Tempo (s)", "Vel. (mm/s)"});
  rows_table_ = new Notebook_Table<Fl_Hold_Browser>(10, 228, WIDTH - 20, 102);
  rows_table_->column_widths(ROW_COLUMNS);
  rows_table_->textsize(TABLE_TEXT);

  Fl_Box* drops_title = new Fl_Box(10, 334, 300, 20, "Gotas analisadas");
  drops_title->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  drops_title->labelfont(FL_HELVETICA_BOLD);
  drop_titles_ = table_header(10, 356, DROP_COLUMNS, {});
  drops_table_ = new Notebook_Table<Fl_Browser>(10, 376, WIDTH - 20, 92);
  drops_table_->column_widths(DROP_COLUMNS);
  drops_table_->textsize(TABLE_TEXT);

  // --- Histogram and the estimate of e ----------------------------------------
  histogram_title_ = new Fl_Box(10, 472, 300, 20);
  histogram_title_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  histogram_title_->labelfont(FL_HELVETICA_BOLD);
  // What the histogram shows: the charges, or the changes between charge
  // states that X-ray pulses made.
  Fl_Group* shows = new Fl_Group(315, 472, 180, 20);
  show_charges_ = new Fl_Round_Button(315, 472, 75, 20, "cargas");
  show_charges_->type(FL_RADIO_BUTTON);
  show_charges_->value(1);
  show_charges_->callback(histogram_cb, nullptr);
  show_differences_ = new Fl_Round_Button(390, 472, 105, 20, "diferenças");
  show_differences_->type(FL_RADIO_BUTTON);
  show_differences_->callback(histogram_cb, this);
  shows->end();
  histogram_.reset(new Charge_Histogram(55, 510, 440, 108));
  // From beside the histogram's title down to its axis: room for the drops
  // the estimate leaves out.
  estimate_ = new Fl_Box(510, 490, WIDTH - 520, 128);
  estimate_->box(FL_DOWN_BOX);
  estimate_->color(FL_WHITE);
  estimate_->labelsize(13);
  estimate_->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

  // --- The notebook as a whole ------------------------------------------------------
  Fl_Button* export_button = new Fitted_Button(10, HEIGHT - 30, 140, 25, "Exportar CSV…");
  export_button->callback(export_cb);
  Fl_Button* new_button = new Fitted_Button(160, HEIGHT - 30, 130, 25, "Novo caderno…");
  new_button->callback(start_new_cb);
  status_ = new Fl_Box(300, HEIGHT - 34, WIDTH - 310, 34);
  status_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  status_->labelsize(11);

  end();

  portuguese_dialogs();
  notebook_.open(path);
  show_differences(false);
  model_changed();
  selection_changed();
  stopwatch_changed();
  // What the student or the teacher should know first: the notebook's file,
  // then the teacher's settings file.
  std::string notice = notebook_.notice();
  if (!model_notice.empty()) notice += (notice.empty() ? "" : " ") + model_notice;
  if (!notice.empty())
    show_message(notice, true);
  else if (notebook_.rows().empty())
    show_message("Escolha uma gota clicando nela, cronometre e registre.", false);
  else
    show_message("Caderno reaberto: " + plural(notebook_.rows().size(), "medida anterior", "medidas anteriores") + ".",
                 false);
}

Notebook_Window::~Notebook_Window() {
  if (notebook_window == this) notebook_window = 0;
}

void Notebook_Window::hide() {
  stopwatch.stop();
  select_drop(-1);
  Scaled_Window::hide();
  // Shown as they are when the window comes back: no drop, and no refusal
  // about a timing that has stopped.
  selection_changed();
  situation_changed();
  stopwatch_changed();
}

int Notebook_Window::direction() const { return moves_up_->value() ? MOVES_UP : MOVES_DOWN; }

Fl_Hold_Browser* Notebook_Window::rows_table() const { return rows_table_; }
Fl_Browser* Notebook_Window::drops_table() const { return drops_table_; }
const char* Notebook_Window::message() const { return message_label_.c_str(); }
const char* Notebook_Window::estimate_text() const { return estimate_label_.c_str(); }
const char* Notebook_Window::clock_text() const { return clock_label_.c_str(); }

void Notebook_Window::show_message(const std::string& text, bool problem) {
  refusal_shown_ = problem;
  message_label_ = text;
  message_->label(message_label_.c_str());
  message_->labelcolor(problem ? PROBLEM_COLOR : NOTE_COLOR);
  message_->redraw();
}

void Notebook_Window::situation_changed() {
  if (refusal_shown_) show_message("", false);
}

void Notebook_Window::toggle_stopwatch() {
  // A timing with no drop chosen would be refused only at "Registrar", a
  // minute or more of timing later: it is refused before it begins.
  if (!stopwatch.running() && selected_drop < 0) {
    show_message("Nenhuma gota escolhida: clique numa gota na janela do experimento antes de iniciar o "
                 "cron\xC3\xB4metro.",
                 true);
    return;
  }
  stopwatch.toggle();
  plate_warned_ = false;
  situation_changed();
  if (!stopwatch.running()) advise(true);
  stopwatch_changed();
}

void Notebook_Window::advise(bool stopped) {
  // Only about the drop still chosen, timed under the field still in force.
  if (stopwatch.steps() == 0 || stopwatch.timed_spray() == 0 || stopwatch.drop_changed() ||
      stopwatch.field_changed() || stopwatch.field() != field_direction || selected_drop < 0 ||
      selected_drop >= drop_count || stopwatch.timed_spray() != spray_number ||
      stopwatch.timed_drop() != selected_drop + 1)
    return;
  const double velocity = stopwatch.travel() / stopwatch.seconds(), height = selected_sighting().y;
  bool first = stopped;
  for (const Measurement& m : notebook_.rows())
    if (m.session == session_start && m.spray == spray_number && m.drop == selected_drop + 1) first = false;
  const bool plate = field_direction != 0 && seconds_to_plate(velocity, height) <= PLATE_WARNING_SECONDS;
  if (!stopped && (!plate || plate_warned_)) return;
  const std::string advice = drop_advice(velocity, height, field_direction, first);
  if (advice.empty()) return;
  plate_warned_ = plate_warned_ || plate;
  show_message(advice, plate);
}

void Notebook_Window::reset_stopwatch() {
  stopwatch.reset();
  situation_changed();
  stopwatch_changed();
}

void Notebook_Window::stopwatch_changed() {
  if (!shown()) return;
  // A drop about to reach a plate is told of while it is timed, once its
  // speed is known (after 1 s), looked at twice a second.
  if (stopwatch.running() && stopwatch.steps() >= 100 && stopwatch.steps() % 50 == 0) advise(false);
  // Called at every motion step: only what changed is redrawn. While it
  // counts, the reading is shown every 0.05 s, which the eye can still
  // follow and which costs a fifth of a redraw at every step; stopped, it
  // shows the exact reading.
  const int steps = stopwatch.running() ? stopwatch.steps() - stopwatch.steps() % 5 : stopwatch.steps();
  const std::string clock = fixed_text(steps / 100.0, 2) + " s";
  if (clock != clock_label_) {
    clock_label_ = clock;
    clock_->label(clock_label_.c_str());
    clock_->redraw();
  }
  const bool run = !motion_idle && !stop_requested;
  const char* state = !stopwatch.running() ? "parado"
                      : run                ? "contando: 0,01 s a cada passo da simulação"
                                           : "ligado, mas parado: não há gotas em movimento";
  if (state_label_ != state) {
    state_label_ = state;
    clock_state_->label(state_label_.c_str());
    clock_state_->redraw();
    start_stop_->label(stopwatch.running() ? "Parar" : "Iniciar");
    start_stop_->redraw();
  }
  // The direction is filled in once the timed drop has moved, and again
  // only when its motion says otherwise: a choice the student makes after
  // that stands (and is checked when recorded).
  const int moved = stopwatch.direction();
  if (moved != filled_direction_) {
    filled_direction_ = moved;
    if (moved != 0 && moved != direction()) {
      moves_up_->value(moved == MOVES_UP);
      moves_down_->value(moved == MOVES_DOWN);
    }
  }
}

void Notebook_Window::selection_changed() {
  std::string label = selected_drop >= 0 ? "Gota escolhida: borrifada " + std::to_string(spray_number) + ", gota " +
                                               std::to_string(selected_drop + 1)
                                         : "Nenhuma gota escolhida: clique numa gota na janela do experimento.";
  // The charge state the next timing will have.
  if (selected_drop >= 0 && xray_pulses > 0)
    label += ", depois de " + plural(size_t(xray_pulses), "pulso", "pulsos") + " de raios X";
  if (label == selection_label_) return;
  selection_label_ = label;
  selection_->label(selection_label_.c_str());
  selection_->redraw();
  situation_changed();
}

void Notebook_Window::experiment_changed() {
  selection_changed();
  situation_changed();
  stopwatch_changed();
}

void Notebook_Window::record() {
  const Recording_Request r{selected_drop >= 0 ? spray_number : 0, selected_drop + 1, distance_->value(), direction(),
                            session_start};
  const Notebook::Outcome o = notebook_.record(r, stopwatch);
  show_message(o.message, !o.done || !notebook_.saving());
  if (o.done) row_added();
  stopwatch_changed();
}

void Notebook_Window::delete_selected_row() {
  const int line = rows_table_->value();
  if (line < 1) {
    show_message("Escolha na tabela a linha a apagar.", true);
    return;
  }
  const size_t index = size_t(line - 1);
  const std::string refusal = notebook_.remove_refusal(index);
  if (!refusal.empty()) {
    show_message(refusal, true);
    return;
  }
  const Measurement& m = notebook_.rows()[index];
  const std::string question = "Apagar a linha " + std::to_string(index + 1) + " (borrifada " +
                               std::to_string(m.spray) + ", gota " + std::to_string(m.drop) + ", campo " +
                               field_name(m.field) + ", " + fixed_text(m.time, 2) + " s)?";
  if (!ask_confirmation(question.c_str(), "Apagar")) return;
  const Notebook::Outcome o = notebook_.remove(index);
  show_message(o.message, !o.done);
  if (o.done) rows_changed();
}

void Notebook_Window::export_csv() {
  const std::string chosen = ask_export_path();
  if (chosen.empty()) return;
  // The chooser does not always add the extension that its filter shows,
  // and asked about replacing the name without it: a file with the name
  // the export will write is asked about here.
  const std::string path = Notebook::export_file_name(chosen);
  if (path != chosen && path_exists(path)) {
    const std::string question = "O arquivo " + path + " já existe. Substituir?";
    if (!ask_confirmation(question.c_str(), "Substituir")) {
      show_message("Nada foi exportado: o arquivo " + path + " já existe.", false);
      return;
    }
  }
  const Notebook::Outcome o = notebook_.export_to(path);
  show_message(o.message, !o.done);
}

void Notebook_Window::import_csv() {
  const std::vector<std::string> paths = ask_import_paths();
  if (paths.empty()) return;
  const Notebook::Outcome o = notebook_.import_files(paths);
  show_message(o.message, !o.done || !notebook_.saving());
  rows_changed();
}

void Notebook_Window::start_new_notebook() {
  const std::string refusal = notebook_.start_new_refusal();
  if (!refusal.empty()) {
    show_message(refusal, true);
    return;
  }
  if (!ask_confirmation("Começar um caderno novo, vazio? O atual fica guardado, com a data no nome do arquivo.",
                        "Novo caderno"))
    return;
  const Notebook::Outcome o = notebook_.start_new();
  show_message(o.message, !o.done);
  rows_changed();
}

void Notebook_Window::model_changed() {
  const std::string summary = model_summary(model_options) + (model_set_by_school ? " (definido pela escola)" : "");
  // As much as the header has room for; the whole of it as the tooltip.
  fl_font(model_->labelfont(), model_->labelsize());
  model_label_ = summary;
  const int room = model_->w() - 4;
  if (fl_width(model_label_.c_str()) > room) {
    while (!model_label_.empty() && fl_width((model_label_ + "…").c_str()) > room) {
      while (!model_label_.empty() && (static_cast<unsigned char>(model_label_.back()) & 0xC0) == 0x80)
        model_label_.pop_back();
      if (!model_label_.empty()) model_label_.pop_back();
    }
    model_label_ += "…";
  }
  model_->label(model_label_.c_str());
  model_->copy_tooltip(summary.c_str());
  model_->redraw();
  hiding_e_ = model_options.hide_e;
  drop_titles();
  rows_changed();
}

void Notebook_Window::settings_saved(const std::string& problem) {
  model_changed();
  if (problem.empty())
    show_message("Configurações do professor salvas: valem a partir de agora. " + model_summary(model_options) + ".",
                 false);
  else
    show_message(problem, true);
}

void (*Notebook_Window::settings_opener)(Notebook_Window&) = nullptr;

void Notebook_Window::settings(Fl_Window* dialog) { settings_.reset(dialog); }

void Notebook_Window::open_settings() {
  if (settings_opener) settings_opener(*this);
}

void Notebook_Window::show_differences(bool differences) {
  show_charges_->value(!differences);
  show_differences_->value(differences);
  histogram_title_->label(differences ? "Diferenças entre cargas sucessivas" : "Cargas das gotas analisadas");
  histogram_title_->redraw();
  histogram_->differences(differences);
  std::vector<double> values;
  for (const Drop_Analysis& d : drop_table_.drops()) values.push_back(histogram_value(d));
  histogram_->show(values);
  analysis_changed();
}

double Notebook_Window::histogram_value(const Drop_Analysis& d) const {
  if (histogram_->differences()) return d.has_change() ? std::fabs(d.change) * 1e19 : NAN;
  return d.analysed() ? d.charge * 1e19 : NAN;
}

void Notebook_Window::drop_titles() {
  drop_titles_->clear();
  drop_titles_->add(drop_titles_line(hiding_e_).c_str());
}

void Notebook_Window::rows_changed() {
  const std::vector<Measurement>& rows = notebook_.rows();
  rows_table_->clear();
  drop_table_.clear();
  for (const Measurement& m : rows) {
    rows_table_->add(row_line(m).c_str());
    drop_table_.add(m);
  }
  rows_table_->show_last_line();
  drops_table_->clear();
  std::vector<double> values;
  for (const Drop_Analysis& d : drop_table_.drops()) {
    drops_table_->add(drop_line(d, hiding_e_).c_str());
    values.push_back(histogram_value(d));
  }
  drops_table_->show_last_line();
  histogram_->show(values);
  analysis_changed();
}

void Notebook_Window::row_added() {
  const Measurement& m = notebook_.rows().back();
  rows_table_->add(row_line(m).c_str());
  rows_table_->show_last_line();
  drop_table_.add(m);
  // Every entry of the row's drop may have changed (its radius, the change
  // of the state after the row's); new ones come last.
  for (size_t i : drop_table_.changed()) {
    const Drop_Analysis& d = drop_table_.drops()[i];
    const std::string line = drop_line(d, hiding_e_);
    if (int(i) < drops_table_->size()) {
      drops_table_->text(int(i) + 1, line.c_str());
    } else {
      drops_table_->add(line.c_str());
      drops_table_->show_last_line();
    }
    histogram_->change(i, histogram_value(d));
  }
  analysis_changed();
}

void Notebook_Window::analysis_changed() {
  const E_Estimate e = drop_table_.estimate();
  if (hiding_e_) {
    // Nothing that gives e away, not even what it leaves out.
    estimate_label_ =
        "Carga elementar: oculta pelo professor.\n\nEncontre o divisor comum das cargas e das diferenças entre "
        "cargas sucessivas.";
  } else {
    const std::string rests =
        e.charges == e.drops ? "com " + plural(size_t(e.drops), "gota", "gotas")
                             : "com " + plural(size_t(e.charges), "carga", "cargas") + " de " +
                                   plural(size_t(e.drops), "gota", "gotas");
    estimate_label_ = "Carga elementar estimada pela turma\n";
    if (e.changes == 0) {
      estimate_label_ += "(soma de q ÷ soma de n):\n\n";
      if (e.drops > 0)
        estimate_label_ += "e = " + fixed_text(e.e * 1e19, 3) + " × 10⁻¹⁹ C\n" + rests;
      else if (e.left_out() > 0)
        estimate_label_ += "nenhuma gota analisada entra na estimativa";
      else
        estimate_label_ += "ainda não há gotas analisadas";
    } else {
      // Two estimates from the same timings: by the charges, and by the
      // changes X-ray pulses made (whole numbers of e small enough to need
      // no guess).
      estimate_label_ += "pelas cargas (soma de q ÷ soma de n):\n";
      estimate_label_ += e.drops > 0 ? "e = " + fixed_text(e.e * 1e19, 3) + " × 10⁻¹⁹ C " + rests
                                     : "nenhuma carga entra na estimativa";
      estimate_label_ += "\npelas diferenças (soma de |Δq| ÷ soma de |Δn|):\ne = " + fixed_text(e.change_e * 1e19, 3) +
                         " × 10⁻¹⁹ C com " + plural(size_t(e.changes), "diferença", "diferenças");
    }
    if (e.left_out() > 0) estimate_label_ += "\n" + left_out_text(e);
  }
  if (histogram_->off_scale() > 0)
    estimate_label_ += "\n" + plural(size_t(histogram_->off_scale()), histogram_->differences() ? "diferença" : "carga",
                                     histogram_->differences() ? "diferenças" : "cargas") +
                       " fora da escala do histograma";
  estimate_->label(estimate_label_.c_str());
  estimate_->redraw();

  status_label_ = notebook_.autosave_status();
  status_->label(status_label_.c_str());
  status_->labelcolor(notebook_.saving() ? FL_BLACK : PROBLEM_COLOR);
  status_->redraw();
}

bool confirm_with_dialog(const char* question, const char* action) {
  return confirm_action("Caderno de medidas", question, action, notebook_window);
}

std::vector<std::string> import_paths_from_chooser() {
  // The class's files usually arrive together in one folder: the chooser
  // opens where the last ones were, at first in the user's own folder
  // (rather than in a list of recent files).
  static std::string folder = user_home_folder();
  Fl_Native_File_Chooser chooser;
  chooser.title("Importar as medidas de outros computadores (CSV)");
  chooser.type(Fl_Native_File_Chooser::BROWSE_MULTI_FILE);
  chooser.filter("Planilha CSV\t*.csv");
  if (!folder.empty()) chooser.directory(folder.c_str());
  std::vector<std::string> paths;
  if (chooser.show() != 0) return paths;
  for (int i = 0; i < chooser.count(); i++)
    if (chooser.filename(i) && *chooser.filename(i)) paths.push_back(chooser.filename(i));
  if (!paths.empty()) folder = folder_of(paths[0]);
  return paths;
}

std::string export_path_from_chooser() {
  Fl_Native_File_Chooser chooser;
  chooser.title("Exportar as medidas (CSV)");
  chooser.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
  chooser.filter("Planilha CSV\t*.csv");
  chooser.preset_file("medidas.csv");
  chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER);
  if (chooser.show() != 0 || !chooser.filename()) return "";
  return chooser.filename();
}
