// The teacher's options in the real windows, driven through the toolkit's
// own event handling: "Raios X" pressed during a run changes the speed of
// the drop on view by a step of charge; the settings dialog saves the
// options, the notebook's header names them, and Brownian motion then moves
// the drops sideways. The notebook saves under a scratch XDG_DATA_HOME, the
// settings under a scratch XDG_CONFIG_HOME.
#include "app/settings/model_settings.h"
#include "app/notebook/charge_histogram.h"
#include "app/notebook/notebook_window.h"
#include "app/settings/settings_window.h"
#include "app/notebook/stopwatch.h"
#include "app/model/drop_model.h"
#include "app/experiment/run_control.h"
#include "app/experiment/run_events.h"
#include "app/widgets/decimal_input.h"
#include "support/experiment.h"
#include "support/live.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A click on the middle of the widget labelled `text` (on its box, for a
// check button), as the X server delivers it.
void click_on(Fl_Window* w, const std::string& text) {
  Fl_Widget* b = labelled(w, text);
  ASSERT_NE(b, nullptr) << text;
  const bool check = dynamic_cast<Fl_Check_Button*>(b) != nullptr;
  click(w, check ? b->x() + 10 : b->x() + b->w() / 2, b->y() + b->h() / 2);
}

// Replaces the text of the input labelled `text` by `typed`, key by key.
void retype(Fl_Window* w, const std::string& text, const char* typed) {
  Fl_Widget* in = labelled(w, text);
  ASSERT_NE(in, nullptr) << text;
  click(w, in->x() + in->w() - 4, in->y() + in->h() / 2);
  press_key(w, FL_End, "");
  for (int i = 0; i < 20; i++) press_key(w, FL_BackSpace, "");
  type_text(w, typed);
}

// The middle of the blue pixels of the canvas between columns x0 and x1,
// in window rows; -1 when there are none.
double blue_row(const Snapshot& s, int x0, int x1) {
  double sum = 0;
  int n = 0;
  for (int y = canvas->y(); y < canvas->y() + canvas->h(); y++)
    for (int x = x0; x <= x1; x++)
      if (s.is(x, y, FL_BLUE)) {
        sum += y;
        n++;
      }
  return n ? sum / n : -1;
}

// drops[0]->y after each motion step that moved the drops; the step after
// `pause_after` steps leaves the run paused (no step pending).
std::vector<double> heights;
size_t pause_after = 0;
void follow(const Run_Event& e, void*) {
  if (e.kind != Run_Event::STEPPED || !e.moved) return;
  heights.push_back(drops[0]->y);
  if (heights.size() == pause_after) Fl::remove_timeout(motion_step);
}

class LiveOptions : public ExperimentTest {
protected:
  Scratch_Folder data, config;
  Scoped_Environment data_home{"XDG_DATA_HOME", data.path.c_str()}, config_home{"XDG_CONFIG_HOME", config.path.c_str()};
  // The machine's settings folder, where a school's settings are.
  Scratch_Folder machine;
  Scoped_Environment machine_settings{MACHINE_SETTINGS_VARIABLE, machine.path.c_str()};

  void SetUp() override {
    ExperimentTest::SetUp();
    spray_number = 0;
    selected_drop = -1;
    stopwatch.reset();
    heights.clear();
    pause_after = 0;
    run_events.listen(follow);
    ASSERT_TRUE(show_and_wait(window));
    click_on(window, "Caderno de medidas");
    ASSERT_NE(notebook_window, nullptr);
    ASSERT_TRUE(show_and_wait(notebook_window));
  }

  void TearDown() override {
    run_events.forget(follow);
    delete notebook_window;
    Fl::event_dispatch(0);
    stopwatch.reset();
    selected_drop = -1;
    model_notice.clear();
    model_set_by_school = false;
    model_options = Model_Options();
    ExperimentTest::TearDown();
  }

  // Lets the run go on for `steps` more steps, then pauses it.
  void run_steps(size_t steps) {
    pause_after = heights.size() + steps;
    ASSERT_TRUE(run_until([] { return heights.size() >= pause_after; }, 30)) << heights.size();
    settle();
  }
  void resume() { Fl::add_timeout(0.01, motion_step); }
  // The speed of drop 0 over the last step, mm/s, downwards.
  double last_speed() const { return (heights[heights.size() - 2] - heights.back()) / 0.01; }
};

}  // namespace

// The issue's own check: with the field on, "Raios X" pressed during a run
// changes the speed of the drop in view by a step of charge, and the drop on
// the screen goes with it. The generator is seeded (the fixture's seed 0),
// so the pulses that leave the drop's charge as it was, and the one that
// changes it, are the same in every run of the test.
TEST_F(LiveOptions, XRaysChangeTheSpeedOfTheDropOnViewByAChargeStep) {
  EXPECT_FALSE(labelled(window, "Raios X")->active()) << "no run yet";
  field_direction = +1;
  spray({{2, 1, 16384, 29000}});  // 0.6 um, one e, at 4.4 mm
  EXPECT_TRUE(labelled(window, "Raios X")->active());
  run_steps(20);
  const double v1 = drop_velocity(6e-7, ELEMENTARY_CHARGE, 1.065, 299.5, +1);
  EXPECT_NEAR(last_speed(), v1, 1e-9);

  // The selected drop, as the notebook tells it.
  click(window, int(std::lround(x_axis->to_pixel(drops[0]->x))), int(std::lround(y_axis->to_pixel(drops[0]->y))));
  ASSERT_EQ(selected_drop, 0);

  // Pulses until one changes the drop (most leave it as it was).
  int pulses = 0;
  while (drops[0]->charge == ELEMENTARY_CHARGE && pulses < 30) {
    click_on(window, "Raios X");
    pulses++;
  }
  ASSERT_NE(drops[0]->charge, ELEMENTARY_CHARGE) << "30 pulses left the drop's charge as it was";
  EXPECT_EQ(xray_pulses, pulses);
  const long n = std::lround(drops[0]->charge / ELEMENTARY_CHARGE);
  EXPECT_TRUE(n == 2 || n == 3) << n << ": one e can only gain one or two";
  EXPECT_TRUE(labelled(notebook_window, "Gota escolhida: borrifada 1, gota 1, depois de " + std::to_string(pulses) +
                                             (pulses == 1 ? " pulso" : " pulsos") + " de raios X"));

  // The screen, paused: the disc where the drop is; then 150 steps later.
  const Snapshot before = snapshot(window);
  const int column = int(std::lround(x_axis->to_pixel(drops[0]->x)));
  const double row_before = blue_row(before, column - 6, column + 6);
  EXPECT_NEAR(row_before, y_axis->to_pixel(drops[0]->y), 1);
  resume();
  run_steps(150);
  const double vn = drop_velocity(6e-7, double(n) * ELEMENTARY_CHARGE, 1.065, 299.5, +1);
  EXPECT_NEAR(last_speed(), vn, 1e-9) << "the speed of " << n << " e";
  EXPECT_NEAR(vn - v1, (n - 1) * (drop_velocity(6e-7, 2 * ELEMENTARY_CHARGE, 1.065, 299.5, +1) - v1), 1e-12)
      << "a whole number of steps of one e";

  const Snapshot after = snapshot(window);
  const double fallen = blue_row(after, column - 6, column + 6) - row_before;
  const double mm = y_axis->to_pixel(0) - y_axis->to_pixel(1);  // pixels per millimetre
  EXPECT_NEAR(fallen, vn * 1.5 * mm, 1.5) << "the disc fell at the new speed";
  EXPECT_GT(fallen - v1 * 1.5 * mm, 5) << "visibly faster than before the pulse";
  resume();
}

// The teacher's settings in the real windows: opened from the notebook,
// neither Enter nor the Space bar saves; a number with a decimal comma is
// taken; "Salvar" puts the options in force, writes modelo.conf and the
// header names them; Brownian motion then moves the drops sideways; hiding
// e takes every value of e off the notebook; "Restaurar o modelo original"
// and "Salvar" bring the clean model back.
TEST_F(LiveOptions, TheSettingsDialogSavesTheOptionsTheNotebookShowsThemAndTheyAct) {
  EXPECT_STREQ(notebook_window->model_text(), "Modelo original (η = 1,856 × 10⁻⁵ Pa·s)");
  click_on(notebook_window, "Configurações do professor…");
  Settings_Window* dialog = static_cast<Settings_Window*>(notebook_window->settings());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(show_and_wait(dialog));

  click_on(dialog, "Movimento browniano: as gotas tremem, também para os lados");
  retype(dialog, "Temperatura do ar (K):", "300,5");
  press_key(dialog, FL_Enter, "\r");
  press_key(dialog, ' ', " ");
  EXPECT_TRUE(dialog->shown()) << "neither key saves";
  EXPECT_FALSE(model_options.brownian);
  EXPECT_TRUE(static_cast<Fl_Check_Button*>(labelled(dialog, "Movimento browniano: as gotas tremem, também para os lados"))
                  ->value())
      << "Enter left the focus in its field, so the Space bar ticked nothing";

  retype(dialog, "Pressão do ar (Pa):", "abc");
  click_on(dialog, "Salvar");
  EXPECT_TRUE(dialog->shown()) << "a pressure that is no number is not saved";
  EXPECT_NE(std::string(dialog->message()).find("pressão"), std::string::npos) << dialog->message();
  EXPECT_FALSE(model_options.brownian);
  retype(dialog, "Pressão do ar (Pa):", "101325");

  click_on(dialog, "Salvar");
  EXPECT_FALSE(dialog->shown());
  EXPECT_TRUE(model_options.brownian);
  EXPECT_EQ(model_options.temperature, 300.5);
  EXPECT_NE(file_bytes(config / "tolvane/modelo.conf").find("\nv1 browniano T=300.5\n"), std::string::npos);
  EXPECT_STREQ(notebook_window->model_text(), "Modelo (η = 1,856 × 10⁻⁵ Pa·s): movimento browniano, T = 300,5 K");

  // The drops tremble sideways, drawn where they are.
  random_draw = standard_draw;
  std::srand(7);
  click_on(window, "Borrifar \xC3\xB3leo");
  ASSERT_GE(drop_count, 1);
  std::vector<double> start;
  for (int i = 0; i < drop_count; i++) start.push_back(drops[i]->x);
  run_steps(30);
  int moved = 0;
  for (int i = 0; i < drop_count; i++) moved += drops[i]->x != start[i];
  EXPECT_GT(moved, 0);
  const std::vector<Ca_Point*> shown = markers();
  ASSERT_EQ(int(shown.size()), drop_count);
  for (int i = 0; i < drop_count; i++) EXPECT_EQ(shown[i]->x(), drops[i]->x);
  resume();

  // Hide e: the drops table has no q / e nor n, the estimate no value.
  click_on(notebook_window, "Configurações do professor…");
  ASSERT_TRUE(show_and_wait(dialog));
  click_on(dialog, "Ocultar e: o caderno não mostra q/e, n nem a estimativa de e");
  click_on(dialog, "Salvar");
  EXPECT_TRUE(model_options.hide_e);
  EXPECT_EQ(std::string(notebook_window->estimate_text()).find("e ="), std::string::npos);
  EXPECT_NE(std::string(notebook_window->estimate_text()).find("oculta pelo professor"), std::string::npos)
      << notebook_window->estimate_text();
  EXPECT_NE(std::string(notebook_window->model_text()).find("e oculto"), std::string::npos);

  // The histogram's switch.
  click_on(notebook_window, "diferenças");
  EXPECT_TRUE(notebook_window->histogram().differences());
  click_on(notebook_window, "cargas");
  EXPECT_FALSE(notebook_window->histogram().differences());

  click_on(notebook_window, "Configurações do professor…");
  ASSERT_TRUE(show_and_wait(dialog));
  click_on(dialog, "Restaurar o modelo original");
  EXPECT_TRUE(model_options.brownian) << "only the form, until saved";
  click_on(dialog, "Salvar");
  EXPECT_EQ(model_options, Model_Options());
  EXPECT_STREQ(notebook_window->model_text(), "Modelo original (η = 1,856 × 10⁻⁵ Pa·s)");
  EXPECT_NE(file_bytes(config / "tolvane/modelo.conf").find("\nv1\n"), std::string::npos);
}

// A school's settings (modelo.conf in the machine's folder) in the real
// windows: the notebook's header says whose they are; the dialog shows them
// with every option greyed, a line naming the school's file, and neither a
// click on an option nor "Salvar" changes anything or writes the teacher's
// file. The same option's label is drawn dark while the form can be edited.
TEST_F(LiveOptions, TheSchoolsSettingsAreShownReadOnly) {
  const char* option = "Movimento browniano: as gotas tremem, também para os lados";
  click_on(notebook_window, "Configurações do professor…");
  Settings_Window* dialog = static_cast<Settings_Window*>(notebook_window->settings());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(show_and_wait(dialog));
  Fl_Check_Button* brownian = static_cast<Fl_Check_Button*>(labelled(dialog, option));
  ASSERT_NE(brownian, nullptr);
  EXPECT_FALSE(dialog->read_only());
  // The label's text, right of the box.
  const int lx = brownian->x() + 24, ly = brownian->y(), lw = brownian->w() - 30, lh = brownian->h();
  settle();
  EXPECT_GT(snapshot(dialog).count_dark(lx, ly, lw, lh), 20) << "an option that can be changed: dark text";
  click_on(dialog, "Cancelar");

  std::filesystem::create_directories(std::filesystem::u8path(machine / "tolvane"));
  write_bytes(machine / "tolvane/modelo.conf", "# Escola\nv1 browniano T=300\n");
  ASSERT_EQ(load_model_settings(), "");
  ASSERT_TRUE(model_set_by_school);
  notebook_window->model_changed();
  EXPECT_NE(std::string(notebook_window->model_text()).find("definido pela escola"), std::string::npos)
      << notebook_window->model_text();

  click_on(notebook_window, "Configurações do professor…");
  ASSERT_TRUE(show_and_wait(dialog));
  EXPECT_TRUE(dialog->read_only());
  EXPECT_NE(std::string(dialog->message()).find("definidas pela escola"), std::string::npos) << dialog->message();
  EXPECT_NE(std::string(dialog->message()).find("modelo.conf"), std::string::npos) << dialog->message();
  EXPECT_TRUE(brownian->value()) << "the school's options are shown";
  settle();
  EXPECT_EQ(snapshot(dialog).count_dark(lx, ly, lw, lh), 0) << "the option is greyed";

  click_on(dialog, option);
  EXPECT_TRUE(brownian->value()) << "a greyed option takes no click";
  click_on(dialog, "Restaurar o modelo original");
  click_on(dialog, "Salvar");
  EXPECT_TRUE(dialog->shown()) << "nothing to save";
  EXPECT_TRUE(model_options.brownian);
  EXPECT_EQ(model_options.temperature, 300);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(config / "tolvane/modelo.conf")))
      << "the teacher's file is not written";
  click_on(dialog, "Cancelar");
  EXPECT_FALSE(dialog->shown());
}

// Numbers no air has, as a teacher types them: 20 meaning °C, 101,325
// meaning kPa. "Salvar" first names both likely mistakes and keeps the
// model as it was; a second "Salvar" of the same form saves them; a spray
// then says on the experiment's window, in red above the buttons, why the
// chamber stays empty, until "Reiniciar". "b pela temperatura" is offered
// with Sutherland's viscosity only, and fills b for the temperature typed.
TEST_F(LiveOptions, NumbersOutOfRangeAskFirstAndASprayWithoutDropsSaysWhy) {
  click_on(notebook_window, "Configurações do professor…");
  Settings_Window* dialog = static_cast<Settings_Window*>(notebook_window->settings());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(show_and_wait(dialog));

  Fl_Widget* b_from_t = labelled(dialog, "b pela temperatura");
  ASSERT_NE(b_from_t, nullptr);
  EXPECT_FALSE(b_from_t->active()) << "without Sutherland's viscosity";
  click_on(dialog, "Viscosidade do ar pela temperatura (Sutherland)");
  EXPECT_TRUE(b_from_t->active());
  retype(dialog, "Temperatura do ar (K):", "330");
  click_on(dialog, "b pela temperatura");
  const Decimal_Input* b = static_cast<Decimal_Input*>(labelled(dialog, "Constante b do deslizamento (Pa·m):"));
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->input.value(), "0,00952");
  EXPECT_EQ(model_options, Model_Options()) << "the form only";
  retype(dialog, "Constante b do deslizamento (Pa·m):", "0,0082");

  click_on(dialog, "Correção de deslizamento (Cunningham)");
  retype(dialog, "Temperatura do ar (K):", "20");
  retype(dialog, "Pressão do ar (Pa):", "101,325");
  click_on(dialog, "Salvar");
  EXPECT_TRUE(dialog->shown()) << "not saved at the first click";
  const std::string asked = dialog->message();
  EXPECT_NE(asked.find("20 K: queria dizer 20 °C = 293,15 K?"), std::string::npos) << asked;
  EXPECT_NE(asked.find("101,325 Pa: queria dizer 101,325 kPa = 101325 Pa?"), std::string::npos) << asked;
  EXPECT_NE(asked.find("Salvar de novo"), std::string::npos) << asked;
  EXPECT_EQ(model_options, Model_Options());
  settle();
  const Snapshot form = snapshot(dialog);
  EXPECT_GT(form.count(15, 352, 530, 58, fl_rgb_color(190, 0, 0)), 10) << "the question is on view, in red";

  click_on(dialog, "Salvar");
  EXPECT_FALSE(dialog->shown());
  EXPECT_TRUE(model_options.slip && model_options.sutherland);
  EXPECT_EQ(model_options.temperature, 20);
  EXPECT_EQ(model_options.pressure, 101.325);

  random_draw = standard_draw;
  std::srand(7);
  click_on(window, "Borrifar \xC3\xB3leo");
  ASSERT_NE(spray_message, nullptr);
  EXPECT_TRUE(spray_message->visible());
  const std::string said = spray_message->label();
  EXPECT_NE(said.find("Nenhuma gota visível"), std::string::npos) << said;
  EXPECT_NE(said.find("Confira T e p nas configurações do professor."), std::string::npos) << said;
  settle();
  const Snapshot chamber = snapshot(window);
  EXPECT_GT(chamber.count(20, 41, 740, 18, fl_rgb_color(160, 0, 0)), 10) << "the reason is on view, in red";

  click_on(window, "Reiniciar");
  EXPECT_FALSE(spray_message->visible());
  // With the model in range again, a spray says nothing.
  model_options = Model_Options();
  click_on(window, "Borrifar \xC3\xB3leo");
  EXPECT_FALSE(spray_message->visible());
  click_on(window, "Reiniciar");
}
