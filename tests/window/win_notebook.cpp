// The measurement notebook on a real X server, driven through the toolkit's
// own event handling: picking a drop with a click, the stopwatch with the
// Space bar, recording, the analysis, the histogram and deleting rows. The
// autosave file goes to a scratch folder (XDG_DATA_HOME).
#include "app/notebook/charge_histogram.h"
#include "app/notebook/csv.h"
#include "app/model/decimal.h"
#include "app/notebook/notebook_window.h"
#include "app/notebook/stopwatch.h"
#include "app/model/drop_model.h"
#include "support/experiment.h"
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void press(Fl_Group* g, const std::string& label) {
  Fl_Widget* b = labelled(g, label);
  ASSERT_NE(b, nullptr) << label;
  b->do_callback();
}

// The Space bar pressed and released while `w` has the keyboard.
void press_space(Fl_Window* w) {
  static char space[] = " ";
  Fl::e_keysym = ' ';
  Fl::e_text = space;
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
  Fl::handle(FL_KEYUP, w);
}

// Keys typed while `w` has the keyboard, as the X server sends them; "\r"
// is the Enter key.
void type_keys(Fl_Window* w, const std::string& keys) {
  static char text[2];
  for (char c : keys) {
    text[0] = c;
    Fl::e_keysym = c == '\r' ? FL_Enter : c;
    Fl::e_text = text;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, w);
    Fl::handle(FL_KEYUP, w);
  }
}

// The window's pixels, raised above the other window first: the two
// overlap on a small screen, and a covered part reads back black.
Snapshot on_top(Fl_Window* w) {
  EXPECT_TRUE(show_and_wait(w));
  return snapshot(w);
}

int pixel_x(double mm) { return int(std::lround(x_axis->to_pixel(mm))); }
int pixel_y(double mm) { return int(std::lround(y_axis->to_pixel(mm))); }

// The cells of line `line` (from 1) of a table.
std::vector<std::string> cells(Fl_Browser* b, int line) {
  std::vector<std::string> v;
  std::string text = b->text(line) ? b->text(line) : "";
  size_t start = 0;
  for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
    v.push_back(text.substr(start, tab - start));
  v.push_back(text.substr(start));
  return v;
}

bool answer = false;
std::string asked;
bool scripted_answer(const char* question, const char* action) {
  asked = std::string(question) + " [" + action + "]";
  return answer;
}

class LiveNotebook : public ExperimentTest {
protected:
  Scratch_Folder scratch;
  std::string saved_data_home;
  bool had_data_home = false;

  void SetUp() override {
    ExperimentTest::SetUp();
    if (const char* d = std::getenv("XDG_DATA_HOME")) {
      had_data_home = true;
      saved_data_home = d;
    }
    setenv("XDG_DATA_HOME", scratch.path.c_str(), 1);
    spray_number = 0;
    selected_drop = -1;
    stopwatch.reset();
    answer = false;
    asked.clear();
    ask_confirmation = scripted_answer;
    ASSERT_TRUE(show_and_wait(window));
    press(window, "Caderno de medidas");
    ASSERT_NE(notebook_window, nullptr);
    ASSERT_TRUE(show_and_wait(notebook_window));
  }

  void TearDown() override {
    delete notebook_window;
    Fl::event_dispatch(0);
    ask_confirmation = confirm_with_dialog;
    ask_export_path = export_path_from_chooser;
    ask_import_paths = import_paths_from_chooser;
    stopwatch.reset();
    selected_drop = -1;
    ExperimentTest::TearDown();
    if (had_data_home)
      setenv("XDG_DATA_HOME", saved_data_home.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  std::string autosave() const { return file_bytes(scratch / "tolvane/medidas.csv"); }

  // Lets the run go on until the stopwatch has counted `steps` in all.
  void run_steps(int steps) {
    ASSERT_TRUE(run_until([&] { return stopwatch.steps() >= steps; }, 30)) << stopwatch.steps();
  }

  // Starts the stopwatch, lets `steps` steps pass and stops it, pressing
  // Space first in one window and then in the other; returns the distance
  // drop 0 travelled meanwhile, in mm.
  double time_drop(int steps) {
    const double y0 = drops[0]->y;
    press_space(window);
    EXPECT_TRUE(stopwatch.running());
    run_steps(steps);
    press_space(notebook_window);
    EXPECT_FALSE(stopwatch.running());
    return std::fabs(y0 - drops[0]->y);
  }

  void wait_for_step() {
    const double y = drops[0]->y;
    ASSERT_TRUE(run_until([&] { return drops[0]->y != y; }));
  }
};

}  // namespace

// The whole flow of a student's measurement: spray, pick a drop, time it with
// the field off, record; switch the field on, time it, record; its charge
// comes out a whole number of e, and the histogram shows its block.
TEST_F(LiveNotebook, TimeADropWithTheFieldOffAndOnAndItsChargeIsAWholeNumber) {
  spray({{2, 2, 8192, 30000}, {1, 1, 24000, 8000}});  // 0.6 um, 2 e, at (1.25, 4.58) mm
  wait_for_step();

  // A click 5 pixels from the drop's centre picks it; a ring shows it.
  click(window, pixel_x(drops[0]->x) + 3, pixel_y(drops[0]->y) - 4);
  EXPECT_EQ(selected_drop, 0);
  EXPECT_TRUE(labelled(notebook_window, "Gota escolhida: borrifada 1, gota 1"));
  Snapshot s = on_top(window);
  const int cx = pixel_x(drops[0]->x), cy = pixel_y(drops[0]->y);
  EXPECT_GT(s.count(cx - 11, cy - 11, 23, 23, FL_RED), 30) << "a red ring round the drop";
  EXPECT_EQ(s.count(cx - 4, cy - 4, 9, 9, FL_RED), 0) << "and none over it";
  EXPECT_TRUE(s.is(cx, cy, FL_BLUE));
  const int ox = pixel_x(drops[1]->x), oy = pixel_y(drops[1]->y);
  EXPECT_EQ(s.count(ox - 11, oy - 11, 23, 23, FL_RED), 0) << "the other drop is as before";

  // The focused spray button is not pressed by the Space bar. "sobe", left
  // from an earlier row, gives way to the drop's own motion.
  Fl::focus(labelled(window, "Borrifar \xC3\xB3leo"));
  static_cast<Fl_Round_Button*>(labelled(notebook_window, "sobe"))->setonly();
  ASSERT_EQ(notebook_window->direction(), MOVES_UP);
  const size_t draws = ScriptedDraws::used;
  const double off_distance = time_drop(150);
  EXPECT_EQ(notebook_window->direction(), MOVES_DOWN) << "filled in: the drop fell";
  EXPECT_EQ(ScriptedDraws::used, draws) << "no spray";
  EXPECT_EQ(spray_number, 1);
  const int off_steps = stopwatch.steps();
  EXPECT_STREQ(notebook_window->clock_text(), (fixed_text(off_steps / 100.0, 2) + " s").c_str());
  // The experiment's own time: the drop moved one step per 0.01 s counted.
  EXPECT_NEAR(off_distance, off_steps * 0.01 * drop_velocity(6e-7, 2 * ELEMENTARY_CHARGE, 1.065, 299.5, 0), 1e-12);
  notebook_window->distance_input()->value(fixed_text(off_distance, 9).c_str());
  press(notebook_window, "Registrar");
  EXPECT_NE(std::string(notebook_window->message()).find("Registrado"), std::string::npos)
      << notebook_window->message();
  ASSERT_EQ(notebook_window->notebook().rows().size(), 1u);
  EXPECT_EQ(stopwatch.steps(), 0) << "ready for the next timing";

  field_down_cb(0, 0);
  const double down_distance = time_drop(100);
  notebook_window->distance_input()->value(fixed_text(down_distance, 9).c_str());
  press(notebook_window, "Registrar");
  ASSERT_EQ(notebook_window->notebook().rows().size(), 2u) << notebook_window->message();
  EXPECT_EQ(notebook_window->notebook().rows()[1].field, +1);

  // The analysed drop: q / e in the table, a block in the histogram.
  Fl_Browser* drops_table = notebook_window->drops_table();
  ASSERT_EQ(drops_table->size(), 1);
  const std::vector<std::string> line = cells(drops_table, 1);
  ASSERT_GE(line.size(), 9u);
  EXPECT_EQ(line[0], "") << "recorded here: no group";
  double ratio = 0;
  ASSERT_TRUE(read_decimal(line[7], ratio)) << line[7];
  EXPECT_NEAR(ratio, 2, 0.05);
  EXPECT_EQ(line[8], "2");
  double radius = 0;
  ASSERT_TRUE(read_decimal(line[5], radius));
  EXPECT_NEAR(radius, 0.6, 0.001) << "micrometres";
  EXPECT_EQ(notebook_window->histogram().blocks(), 1);
  EXPECT_NE(std::string(notebook_window->estimate_text()).find("com 1 gota"), std::string::npos)
      << notebook_window->estimate_text();

  const Snapshot n = on_top(notebook_window);
  const Ca_Canvas* h = notebook_window->histogram().canvas();
  EXPECT_GT(n.count(h->x(), h->y(), h->w(), h->h(), fl_rgb_color(60, 110, 190)), 50) << "the block is drawn";

  // Both rows are on the disk, in the export format.
  const Csv_Contents saved = read_csv(autosave());
  EXPECT_EQ(saved.rows.size(), 2u);
  EXPECT_TRUE(saved.damaged.empty());
}

TEST_F(LiveNotebook, RefusalsShowAMessageAndRecordNothing) {
  auto says = [](const char* text) { return std::string(notebook_window->message()).find(text) != std::string::npos; };
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("Nenhuma gota"));

  // Two drops of 0.9 um, one e: they fall even with the field up.
  spray({{3, 1, 8192, 30000}, {3, 1, 20000, 30000}});
  EXPECT_STREQ(notebook_window->message(), "") << "the spray changed what the refusal was about";
  wait_for_step();
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  ASSERT_EQ(selected_drop, 0);
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("0,00 s"));

  // The field switched while the stopwatch runs.
  press_space(window);
  EXPECT_STREQ(notebook_window->message(), "") << "the stopwatch started";
  run_steps(5);
  field_up_cb(0, 0);
  run_steps(10);
  press_space(window);
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("O campo mudou")) << notebook_window->message();

  press(notebook_window, "Zerar");
  EXPECT_STREQ(notebook_window->message(), "");
  press_space(window);
  run_steps(5);
  press_space(window);
  notebook_window->distance_input()->value("5,5");
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("dist\xC3\xA2ncia"));
  // Falling less than 0.1 mm, counted as 1 mm.
  notebook_window->distance_input()->value("1,0");
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("conte de novo")) << notebook_window->message();
  // The distance mended as typed; then, marked as rising, Enter records.
  notebook_window->distance_input()->value("");
  Fl::focus(notebook_window->distance_input());
  type_keys(notebook_window, "0");
  EXPECT_STREQ(notebook_window->message(), "") << "the student is mending the distance";
  type_keys(notebook_window, ",05");
  EXPECT_STREQ(notebook_window->distance_input()->value(), "0,05");
  static_cast<Fl_Round_Button*>(labelled(notebook_window, "sobe"))->setonly();
  type_keys(notebook_window, "\r");
  EXPECT_TRUE(says("a gota desceu")) << notebook_window->message();
  labelled(notebook_window, "desce")->do_callback();
  EXPECT_STREQ(notebook_window->message(), "") << "the student changed the direction";

  // The other drop chosen while the stopwatch runs.
  static_cast<Fl_Round_Button*>(labelled(notebook_window, "desce"))->setonly();
  press(notebook_window, "Zerar");
  press_space(window);
  run_steps(5);
  click(window, pixel_x(drops[1]->x), pixel_y(drops[1]->y));
  ASSERT_EQ(selected_drop, 1);
  run_steps(10);
  press_space(window);
  press(notebook_window, "Registrar");
  EXPECT_TRUE(says("Outra gota foi escolhida")) << notebook_window->message();

  EXPECT_TRUE(notebook_window->notebook().rows().empty());
  EXPECT_EQ(notebook_window->rows_table()->size(), 0);
  EXPECT_TRUE(read_csv(autosave()).rows.empty());
}

TEST_F(LiveNotebook, ARowIsDeletedOnlyAfterConfirmation) {
  spray({{3, 1, 8192, 30000}, {3, 2, 20000, 30000}});
  wait_for_step();
  // Short timings: each drop goes well under 0.1 mm, so 0,05 mm is near
  // enough its travel.
  notebook_window->distance_input()->value("0,05");
  for (int i = 0; i < 2; i++) {
    click(window, pixel_x(drops[i]->x), pixel_y(drops[i]->y));
    press_space(window);
    run_steps(3);
    press_space(window);
    press(notebook_window, "Registrar");
  }
  ASSERT_EQ(notebook_window->notebook().rows().size(), 2u) << notebook_window->message();
  const std::string both = autosave();

  press(notebook_window, "Apagar linha\xE2\x80\xA6");
  EXPECT_TRUE(asked.empty()) << "no row chosen: nothing asked";
  notebook_window->rows_table()->value(1);
  answer = false;
  press(notebook_window, "Apagar linha\xE2\x80\xA6");
  EXPECT_NE(asked.find("Apagar a linha 1 (borrifada 1, gota 1"), std::string::npos) << asked;
  EXPECT_EQ(notebook_window->notebook().rows().size(), 2u);
  EXPECT_EQ(autosave(), both);

  notebook_window->rows_table()->value(1);
  answer = true;
  press(notebook_window, "Apagar linha\xE2\x80\xA6");
  ASSERT_EQ(notebook_window->notebook().rows().size(), 1u);
  EXPECT_EQ(notebook_window->notebook().rows()[0].drop, 2);
  EXPECT_EQ(notebook_window->rows_table()->size(), 1);
  const Csv_Contents saved = read_csv(autosave());
  ASSERT_EQ(saved.rows.size(), 1u);
  EXPECT_EQ(saved.rows[0].drop, 2);
}

// The stopwatch runs only with the drops; the selection lasts as long as
// the drops it names are on view; the notebook closed, the experiment is
// as it always was.
TEST_F(LiveNotebook, TheStopwatchStandsStillWithoutARunAndTheSelectionGoesWithItsDrops) {
  // With no drop chosen the stopwatch does not start: the student is told
  // at once, not at "Registrar" after a minute of timing.
  press_space(window);
  EXPECT_FALSE(stopwatch.running());
  EXPECT_NE(std::string(notebook_window->message()).find("Nenhuma gota escolhida"), std::string::npos)
      << notebook_window->message();
  press(notebook_window, "Iniciar");
  EXPECT_FALSE(stopwatch.running());

  spray({{3, 1, 8192, 30000}});
  wait_for_step();
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  ASSERT_EQ(selected_drop, 0);
  EXPECT_STREQ(notebook_window->message(), "") << "a drop chosen: the refusal goes";
  // Held down, the Space bar repeats its press until it is released: that
  // is one press.
  for (int i = 0; i < 5; i++) {
    Fl::e_keysym = ' ';
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, window);
  }
  Fl::handle(FL_KEYUP, window);
  EXPECT_TRUE(stopwatch.running());
  press_space(window);
  EXPECT_FALSE(stopwatch.running());

  // Running when the drops go: it stands still, and stops when asked
  // although no drop is chosen any more.
  press(notebook_window, "Zerar");
  press_space(window);
  restart_cb(0, 0);
  ASSERT_TRUE(run_until([] { return motion_idle; }));
  const int steps = stopwatch.steps();
  run_until([] { return false; }, 0.1);
  EXPECT_EQ(stopwatch.steps(), steps);
  EXPECT_TRUE(labelled(notebook_window, "ligado, mas parado: n\xC3\xA3o h\xC3\xA1 gotas em movimento"));
  press_space(window);
  EXPECT_FALSE(stopwatch.running());

  spray({{3, 1, 8192, 30000}});
  wait_for_step();
  const int x = pixel_x(drops[0]->x), y = pixel_y(drops[0]->y);
  click(window, x, y);
  EXPECT_EQ(selected_drop, 0);
  click(window, x + 30, y);
  EXPECT_EQ(selected_drop, -1) << "a click elsewhere on the canvas";
  click(window, x, y);
  spray({{3, 1, 8192, 30000}});
  EXPECT_EQ(selected_drop, -1) << "a new spray";
  EXPECT_EQ(spray_number, 3);
  wait_for_step();
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  EXPECT_EQ(selected_drop, 0);
  restart_cb(0, 0);
  EXPECT_EQ(selected_drop, -1) << "a restart";
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  EXPECT_EQ(selected_drop, -1) << "the drops are no longer on view";
  EXPECT_TRUE(labelled(notebook_window, "Nenhuma gota escolhida: clique numa gota na janela do experimento."));

  // Closing the notebook stops its stopwatch; the run goes on untouched,
  // and the Space bar presses the focused button again.
  spray({{3, 1, 8192, 30000}});
  wait_for_step();
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  press_space(window);
  notebook_window->hide();
  EXPECT_FALSE(stopwatch.running());
  EXPECT_EQ(selected_drop, -1);
  EXPECT_TRUE(labelled(notebook_window, "Nenhuma gota escolhida: clique numa gota na janela do experimento."))
      << "reopened, the notebook shows no drop chosen";
  EXPECT_TRUE(Fl::has_timeout(motion_step));
  EXPECT_EQ(markers().size(), 1u) << "no ring left";
  Fl::focus(labelled(window, "Ligar campo para cima"));
  press_space(window);
  EXPECT_EQ(field_direction, -1);
  EXPECT_FALSE(stopwatch.running());
  restart_cb(0, 0);
  ASSERT_TRUE(run_until([] { return motion_idle; }));
}

namespace {

// What the window shows of a notebook: its tables, histogram and estimate.
struct Shown {
  std::vector<std::string> rows, drops;
  int blocks;
  std::string estimate;
  bool operator==(const Shown& o) const {
    return rows == o.rows && drops == o.drops && blocks == o.blocks && estimate == o.estimate;
  }
};

Shown shown(Notebook_Window* w) {
  Shown s{{}, {}, w->histogram().blocks(), w->estimate_text()};
  for (int i = 1; i <= w->rows_table()->size(); i++) s.rows.push_back(w->rows_table()->text(i));
  for (int i = 1; i <= w->drops_table()->size(); i++) s.drops.push_back(w->drops_table()->text(i));
  return s;
}

}  // namespace

// Rows show as they are recorded, one line at a time; the notebook opened
// again from its file shows the same, and says how many rows it found.
TEST_F(LiveNotebook, OpenedAgainItShowsWhatWasRecorded) {
  spray({{2, 2, 8192, 30000}, {1, 1, 24000, 8000}});
  wait_for_step();
  const auto record_drop = [&](int i) {
    click(window, pixel_x(drops[i]->x), pixel_y(drops[i]->y));
    ASSERT_EQ(selected_drop, i);
    notebook_window->distance_input()->value(fixed_text(time_drop(50), 9).c_str());
    press(notebook_window, "Registrar");
  };
  const auto open_again = [&] {
    delete notebook_window;
    Fl::event_dispatch(0);
    press(window, "Caderno de medidas");
    ASSERT_NE(notebook_window, nullptr);
    ASSERT_TRUE(show_and_wait(notebook_window));
  };

  record_drop(0);
  open_again();
  EXPECT_STREQ(notebook_window->message(), "Caderno reaberto: 1 medida anterior.");
  field_down_cb(0, 0);
  record_drop(0);
  field_off_cb(0, 0);
  record_drop(1);
  const Shown recorded = shown(notebook_window);
  ASSERT_EQ(recorded.rows.size(), 3u);
  ASSERT_EQ(recorded.drops.size(), 2u);
  EXPECT_EQ(recorded.blocks, 1);
  open_again();
  EXPECT_STREQ(notebook_window->message(), "Caderno reaberto: 3 medidas anteriores.");
  EXPECT_TRUE(shown(notebook_window) == recorded);
}

namespace {
std::string chosen;
std::string choose_scripted() { return chosen; }
std::vector<std::string> chosen_files;
std::vector<std::string> choose_files_scripted() { return chosen_files; }
}  // namespace

// "Exportar CSV…" writes what the chooser names (with the extension the
// chooser may leave out), and says so when it cannot; "Importar CSV…" adds
// another group's rows, analysed with this computer's; "Novo caderno…"
// empties the window and keeps the old file.
TEST_F(LiveNotebook, ExportImportAndANewNotebook) {
  spray({{3, 1, 8192, 30000}});
  wait_for_step();
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  notebook_window->distance_input()->value("0,05");
  press_space(window);
  run_steps(3);
  press_space(window);
  press(notebook_window, "Registrar");
  ASSERT_EQ(notebook_window->notebook().rows().size(), 1u);

  ask_export_path = choose_scripted;
  chosen = scratch / "turma";
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_EQ(file_bytes(scratch / "turma.csv"), csv_document(notebook_window->notebook().rows()));
  EXPECT_NE(std::string(notebook_window->message()).find("Exportado: 1 linha"), std::string::npos)
      << notebook_window->message();
  EXPECT_TRUE(asked.empty()) << "nothing there to replace: " << asked;

  // The chooser asked about replacing "turma", not "turma.csv", which is
  // the file written: a file of that name is asked about here.
  write_bytes(scratch / "turma.csv", "da turma");
  answer = false;
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_NE(asked.find("turma.csv j\xC3\xA1 existe"), std::string::npos) << asked;
  EXPECT_EQ(file_bytes(scratch / "turma.csv"), "da turma");
  EXPECT_NE(std::string(notebook_window->message()).find("Nada foi exportado"), std::string::npos)
      << notebook_window->message();
  answer = true;
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_EQ(file_bytes(scratch / "turma.csv"), csv_document(notebook_window->notebook().rows()));
  asked.clear();
  chosen = scratch / "turma.csv";
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_TRUE(asked.empty()) << "the chooser asked about this very name: " << asked;

  chosen = scratch / "no/such/folder/turma.csv";
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_NE(std::string(notebook_window->message()).find("N\xC3\xA3o foi poss\xC3\xADvel exportar"), std::string::npos)
      << notebook_window->message();
  chosen = "";  // cancelled: nothing is written and the last message stays
  const std::string shown = notebook_window->message();
  press(notebook_window, "Exportar CSV\xE2\x80\xA6");
  EXPECT_EQ(std::string(notebook_window->message()), shown);
  ask_export_path = export_path_from_chooser;

  // Another group timed a drop of 2 e with the field off and down.
  Measurement off{"2026-12-17 14:30:05", 1, 1, 0, 1.065, 299.5, 1, MOVES_DOWN, 0, "", 0, {}};
  Measurement down = off;
  down.field = +1;
  off.time = 1 / drop_velocity(6e-7, 2 * ELEMENTARY_CHARGE, 1.065, 299.5, 0);
  down.time = 1 / drop_velocity(6e-7, 2 * ELEMENTARY_CHARGE, 1.065, 299.5, +1);
  write_bytes(scratch / "grupo 2.csv", csv_document({off, down}));
  ask_import_paths = choose_files_scripted;  // put back by TearDown
  chosen_files = {};  // cancelled
  press(notebook_window, "Importar CSV\xE2\x80\xA6");
  EXPECT_EQ(std::string(notebook_window->message()), shown);
  chosen_files = {scratch / "grupo 2.csv"};
  press(notebook_window, "Importar CSV\xE2\x80\xA6");
  EXPECT_NE(std::string(notebook_window->message()).find("Importadas 2 linhas de 1 arquivo."), std::string::npos)
      << notebook_window->message();
  ASSERT_EQ(notebook_window->rows_table()->size(), 3);
  EXPECT_EQ(cells(notebook_window->rows_table(), 2)[0], "grupo 2");
  ASSERT_EQ(notebook_window->drops_table()->size(), 2);
  const std::vector<std::string> imported = cells(notebook_window->drops_table(), 2);
  EXPECT_EQ(imported[0], "grupo 2");
  EXPECT_EQ(imported[8], "2");
  EXPECT_EQ(notebook_window->histogram().blocks(), 1);
  EXPECT_NE(std::string(notebook_window->estimate_text()).find("com 1 gota"), std::string::npos)
      << notebook_window->estimate_text();
  EXPECT_EQ(read_csv(autosave()).rows.size(), 3u);

  answer = false;
  press(notebook_window, "Novo caderno\xE2\x80\xA6");
  EXPECT_EQ(notebook_window->notebook().rows().size(), 3u);
  answer = true;
  press(notebook_window, "Novo caderno\xE2\x80\xA6");
  EXPECT_TRUE(notebook_window->notebook().rows().empty());
  EXPECT_EQ(notebook_window->histogram().blocks(), 0);
  EXPECT_EQ(notebook_window->rows_table()->size(), 0);
  EXPECT_EQ(notebook_window->drops_table()->size(), 0);
  EXPECT_TRUE(read_csv(autosave()).rows.empty());
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(scratch / "tolvane"))
    kept += e.path().filename().string().rfind("medidas-", 0) == 0;
  EXPECT_EQ(kept, 1);
}

// The real question dialog. Keys pressed in it while it asks: all but the
// last must leave it open; the last answers.
namespace {
struct Key {
  Fl_Window* (*to)();  // the window that gets it
  int key;
  const char* text;
};
Fl_Window* dialog() { return Fl::modal(); }
Fl_Window* notebook() { return notebook_window; }
std::vector<Key> keys;
bool stayed_open = true, answered = true;

// A dialog the keys did not answer is closed, so that the test goes on.
void give_up(void*) {
  if (Fl::modal()) {
    answered = false;
    Fl::modal()->hide();
  }
}

void answer_with_keys(void*) {
  if (!Fl::modal() || !Fl::modal()->shown()) {  // not asking yet
    Fl::repeat_timeout(0.02, answer_with_keys);
    return;
  }
  for (size_t i = 0; i < keys.size(); i++) {
    press_key(keys[i].to(), keys[i].key, keys[i].text);
    if (i + 1 < keys.size()) stayed_open = stayed_open && Fl::modal() && Fl::modal()->shown();
  }
  Fl::add_timeout(1, give_up);
}
}  // namespace

// With a row chosen and "Apagar linha…" asking, the Space bar (which a
// student presses to stop the stopwatch, in either window) and Enter leave
// the row in the file, and the stopwatch alone; the action's own letter
// deletes it. "Novo caderno…" likewise.
TEST_F(LiveNotebook, SpaceAndEnterNeverConfirmADeletion) {
  spray({{3, 1, 8192, 30000}, {3, 2, 20000, 30000}});
  wait_for_step();
  notebook_window->distance_input()->value("0,05");  // near enough a short timing's travel
  for (int i = 0; i < 2; i++) {
    click(window, pixel_x(drops[i]->x), pixel_y(drops[i]->y));
    press_space(window);
    run_steps(3);
    press_space(window);
    press(notebook_window, "Registrar");
  }
  ASSERT_EQ(notebook_window->notebook().rows().size(), 2u) << notebook_window->message();
  const std::string both = autosave();
  ask_confirmation = confirm_with_dialog;

  struct Case {
    const char* button;
    std::vector<Key> keys;
    size_t rows_after;
  } cases[] = {
      {"Apagar linha\xE2\x80\xA6",
       {{dialog, ' ', " "}, {notebook, ' ', " "}, {dialog, FL_Tab, "\t"}, {dialog, ' ', " "}, {dialog, FL_Enter, "\r"}},
       2},
      {"Apagar linha\xE2\x80\xA6", {{dialog, FL_Escape, "\x1b"}}, 2},
      {"Apagar linha\xE2\x80\xA6", {{dialog, 'a', "a"}}, 1},
      {"Novo caderno\xE2\x80\xA6", {{dialog, ' ', " "}, {dialog, FL_KP_Enter, "\r"}}, 1},
      {"Novo caderno\xE2\x80\xA6", {{dialog, 'n', "n"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << ", " << c.keys.size() << " keys");
    notebook_window->rows_table()->value(1);
    keys = c.keys;
    stayed_open = answered = true;
    const bool timing = stopwatch.running();
    Fl::add_timeout(0.05, answer_with_keys);
    press(notebook_window, c.button);
    Fl::remove_timeout(give_up);
    EXPECT_TRUE(stayed_open) << "a key before the last answered";
    EXPECT_TRUE(answered) << "the last key did not answer";
    EXPECT_EQ(stopwatch.running(), timing) << "the Space bar reached the stopwatch";
    EXPECT_EQ(notebook_window->notebook().rows().size(), c.rows_after);
    if (c.rows_after == 2) {
      EXPECT_EQ(autosave(), both);
    }
  }
  EXPECT_TRUE(read_csv(autosave()).rows.empty());
}

// After a drop's first timing the message line says what to do with it, and
// while it is timed, that it is about to reach a plate.
TEST_F(LiveNotebook, TheNotebookAdvisesOnTheDropTimed) {
  auto says = [](const char* text) { return std::string(notebook_window->message()).find(text) != std::string::npos; };
  // 0.3 um with 3 e, 1.2 mm above the bottom plate: with the field up it
  // rises at about 0.27 mm/s.
  spray({{1, 3, 16000, 8000}});
  wait_for_step();
  field_up_cb(0, 0);
  click(window, pixel_x(drops[0]->x), pixel_y(drops[0]->y));
  ASSERT_EQ(selected_drop, 0);
  press_space(window);
  run_steps(100);
  press_space(window);
  EXPECT_TRUE(says("Gota r\xC3\xA1pida: cronometre 2 a 3 mm.")) << notebook_window->message();
  EXPECT_FALSE(says("placa")) << "still more than 10 s from the top plate";

  // Timed on, it comes within 10 s of the top plate: told while it runs.
  press_space(window);
  ASSERT_TRUE(run_until([&] { return says("placa") || drops[0]->y > 4.9; }, 30));
  EXPECT_TRUE(stopwatch.running());
  EXPECT_TRUE(says("Desligue o campo antes que a gota chegue \xC3\xA0 placa.")) << notebook_window->message();
  EXPECT_GT(drops[0]->y, 5 - 10 * 0.35) << "not long before it is near";
  EXPECT_LT(drops[0]->y, 5 - 10 * 0.2) << "at least about 10 s before it gets there";
  press_space(window);
}

namespace {

// A key without text (an arrow, Tab, Enter) pressed and released while `w`
// has the keyboard.
void press_key(Fl_Window* w, int key) {
  static char none[] = "";
  static char enter[] = "\r";
  Fl::e_keysym = key;
  Fl::e_text = key == FL_Enter ? enter : none;
  Fl::e_length = key == FL_Enter ? 1 : 0;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
  Fl::handle(FL_KEYUP, w);
}

// Whether the chosen drop's mark is round drop `i` as seen now: the red
// ring, and the tick standing out above it (the shape, beyond the colour).
bool marked(int i) {
  const Snapshot s = on_top(window);
  const int cx = pixel_x(drops[i]->x), cy = pixel_y(drops[i]->y);
  const int ring = s.count(cx - 9, cy - 9, 19, 19, FL_RED);
  // Straight above the centre, beyond the ring (8 px) and its line's width:
  // only the tick.
  const int tick = s.count(cx - 1, cy - 13, 3, 3, FL_RED);
  return ring > 30 && tick > 0;
}

}  // namespace

// The drops can be picked from the keyboard in the experiment's window: the
// arrow keys step through them left to right, the ring follows; Enter starts
// and stops the stopwatch as Space does. A text input keeps its keys, and Tab
// keeps moving the keyboard between the widgets.
TEST_F(LiveNotebook, DropsArePickedFromTheKeyboard) {
  // Three drops of 0.9 um, from left to right: the second drawn is the
  // leftmost, the first the rightmost.
  spray({{3, 1, 24000, 20000}, {3, 1, 6000, 16000}, {3, 1, 15000, 24000}});
  wait_for_step();
  Fl::focus(labelled(window, "Borrifar \xC3\xB3leo"));
  const int order[] = {1, 2, 0};
  for (int i : order) {
    press_key(window, FL_Right);
    EXPECT_EQ(selected_drop, i);
  }
  EXPECT_TRUE(labelled(notebook_window, "Gota escolhida: borrifada 1, gota 1"));
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(2));
  press_key(window, FL_Right);
  EXPECT_EQ(selected_drop, 1) << "round from the rightmost to the leftmost";
  press_key(window, FL_Up);
  EXPECT_EQ(selected_drop, 0) << "back, round to the rightmost";
  press_key(window, FL_Left);
  EXPECT_EQ(selected_drop, 2);
  press_key(window, FL_Down);
  EXPECT_EQ(selected_drop, 0);
  press_key(window, FL_Left);
  EXPECT_EQ(selected_drop, 2);
  EXPECT_TRUE(marked(2)) << "the ring followed the keys";
  EXPECT_FALSE(marked(0));
  EXPECT_EQ(Fl::focus(), labelled(window, "Borrifar \xC3\xB3leo")) << "the arrows did not move the focus";

  // Enter starts and stops the stopwatch, and presses no focused button.
  const size_t draws = ScriptedDraws::used;
  press_key(window, FL_Enter);
  EXPECT_TRUE(stopwatch.running());
  run_steps(20);
  press_key(notebook_window, FL_Enter);
  EXPECT_FALSE(stopwatch.running());
  EXPECT_EQ(ScriptedDraws::used, draws) << "no spray";
  EXPECT_EQ(stopwatch.timed_drop(), 3);

  // In a text input the arrows move the cursor and Enter is the input's.
  Fl::focus(&density_input->input);
  press_key(window, FL_Right);
  press_key(window, FL_Left);
  EXPECT_EQ(selected_drop, 2);
  press_key(window, FL_Enter);
  EXPECT_FALSE(stopwatch.running());
  Fl::focus(notebook_window->distance_input());
  notebook_window->distance_input()->value("");
  press_key(notebook_window, FL_Enter);
  EXPECT_FALSE(stopwatch.running()) << "Enter in the distance records (here: refuses)";
  EXPECT_NE(std::string(notebook_window->message()).find("dist\xC3\xA2ncia"), std::string::npos)
      << notebook_window->message();

  // Tab moves the keyboard on, as before, and picks no drop.
  Fl::focus(labelled(window, "Borrifar \xC3\xB3leo"));
  press_key(window, FL_Tab);
  EXPECT_NE(Fl::focus(), labelled(window, "Borrifar \xC3\xB3leo"));
  EXPECT_EQ(selected_drop, 2);

  // With no drops on view the arrows are the widgets' again.
  restart_cb(0, 0);
  ASSERT_TRUE(run_until([] { return motion_idle; }));
  press_key(window, FL_Right);
  EXPECT_EQ(selected_drop, -1);
}
