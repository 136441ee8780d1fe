// The experiment's window in a classroom, on a real X server: numbers
// typed with a decimal comma, inputs that are not numbers, the field in
// force, inactive inputs that stay readable, a window enlarged by its user
// or by the zoom keys.
#include "app/widgets/decimal_input.h"
#include "app/experiment/field_button.h"
#include "app/model/drop_model.h"
#include "app/widgets/scaled_window.h"
#include "app/zoom.h"
#include "support/experiment.h"
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Selects the whole text of the input, as a student's drag across it does.
void select_all(Fl_Input_& in) {
#if FL_API_VERSION >= 10400
  in.insert_position(0, in.size());
#else
  in.position(0, in.size());  // its name before the toolkit's 1.4
#endif
}

class Classroom : public ExperimentTest {
protected:
  void SetUp() override {
    ExperimentTest::SetUp();
    ASSERT_TRUE(show_and_wait(window));
  }
  void TearDown() override {
    Scaled_Window::zoom(1);
    ExperimentTest::TearDown();
  }
  Scaled_Window* scaled() { return window; }

  // Replaces the input's text as a student does: selects it all, then
  // types over it (or deletes it, for "").
  void retype(Fl_Value_Input* in, const char* text) {
    in->take_focus();
    select_all(in->input);
    if (*text)
      type_text(window, text);
    else
      press_key(window, FL_BackSpace, "\b");
  }
};

// The button labelled `text` among the window's children.
Fl_Button* button(const char* text) {
  for (int i = 0; i < window->children(); i++)
    if (Fl_Button* b = dynamic_cast<Fl_Button*>(window->child(i)))
      if (b->label() && std::string(b->label()) == text) return b;
  return nullptr;
}

// Red pixels (the text of a message) between the inputs and the buttons.
int red_below_inputs(const Snapshot& s) {
  int red = 0;
  for (int y = 40; y < 60; y++)
    for (int x = 200; x < 775; x++) red += (s.at(x, y) >> 16) > 130 && (s.at(x, y) >> 8 & 0xFF) < 90;
  return red;
}

// Pixels of colour c inside a widget's box.
int count_in(const Snapshot& s, const Fl_Widget* w, Fl_Color c) { return s.count(w->x(), w->y(), w->w(), w->h(), c); }

}  // namespace

// "1,065" typed, "299,5" pasted: a drop of one charge falls with the field
// down at the speed these numbers give (the toolkit's float field made the
// first one 1065, and the drop hit the plate at once).
TEST_F(Classroom, NumbersWithADecimalCommaAreTheNumbersMeant) {
  retype(density_input, "1,065");
  EXPECT_STREQ(density_input->input.value(), "1,065");
  voltage_input->take_focus();
  select_all(voltage_input->input);
  static char pasted[] = "299,5";
  Fl::e_text = pasted;
  Fl::e_length = 5;
  voltage_input->input.handle(FL_PASTE);
  EXPECT_STREQ(voltage_input->input.value(), "299,5");
  EXPECT_DOUBLE_EQ(density_input->value(), 1.065);
  EXPECT_DOUBLE_EQ(voltage_input->value(), 299.5);

  click(window, 380, 72);  // "Ligar campo para baixo"
  ASSERT_EQ(field_direction, +1);
  spray({{2, 1, 16384, 24576}});
  const double y0 = drops[0]->y;
  ASSERT_TRUE(fire_step());
  const double v = drop_velocity(6e-7, ELEMENTARY_CHARGE, 1.065, 299.5, +1);
  EXPECT_NEAR(y0 - drops[0]->y, v * 0.01, 1e-15);
}

// An emptied voltage, or one that reads "1,2,3", never runs (at 0 V or at
// 1.2): the spray is refused with a red message below the inputs, which
// stay active; corrected, the message goes and the spray runs.
TEST_F(Classroom, AnInputThatIsNotANumberIsNeverUsed) {
  for (const char* text : {"", "1,2,3", "abc"}) {
    SCOPED_TRACE(text);
    retype(voltage_input, text);
    click(window, 70, 72);  // "Borrifar óleo"
    EXPECT_EQ(drop_count, 0) << "nothing sprayed";
    EXPECT_FALSE(Fl::has_timeout(motion_step));
    EXPECT_TRUE(voltage_input->active());
    ASSERT_NE(input_message, nullptr);
    EXPECT_GT(red_below_inputs(snapshot(window)), 30) << "a red message below the inputs";
  }
  retype(voltage_input, "299,5");
  EXPECT_FALSE(input_message->visible());
  ScriptedDraws::load(spray_draws({{2, 1, 16384, 24576}}));
  click(window, 70, 72);
  EXPECT_EQ(drop_count, 1);
  EXPECT_EQ(red_below_inputs(snapshot(window)), 0) << "the message is gone";
}

// The field in force reads at a glance: its button is pressed, in a colour
// of its own; the other two are raised.
TEST_F(Classroom, TheFieldButtonInForceLooksPressed) {
  struct Field {
    const char* label;
    int x, direction;
  } fields[] = {{"Ligar campo para cima", 130, -1}, {"Ligar campo para baixo", 300, +1}, {"Desligar campo", 470, 0}};
  // At start the field is off; then the buttons are clicked, one twice; then
  // the field is set by its callback alone.
  const Field* clicked[] = {nullptr, &fields[0], &fields[1], &fields[1], &fields[2], nullptr};
  for (int step = 0; step < 6; step++) {
    SCOPED_TRACE(step);
    if (clicked[step]) {
      click(window, clicked[step]->x + 30, 72);
      ASSERT_EQ(field_direction, clicked[step]->direction);
    }
    if (step == 5) field_up_cb(0, 0);
    const Snapshot s = snapshot(window);
    for (const Field& f : fields) {
      Fl_Button* b = button(f.label);
      ASSERT_NE(b, nullptr) << f.label;
      EXPECT_EQ(b->x(), f.x) << "positions as ever";
      if (f.direction == field_direction) {
        EXPECT_GT(count_in(s, b, Field_Button::IN_FORCE_COLOR), b->w() * b->h() / 2) << f.label;
        // Sunken: the top edge dark, the bottom edge light.
        EXPECT_LT(s.at(b->x() + b->w() / 2, b->y()) & 0xFF, s.at(b->x() + b->w() / 2, b->y() + b->h() - 1) & 0xFF)
            << f.label;
      } else {
        EXPECT_EQ(count_in(s, b, Field_Button::IN_FORCE_COLOR), 0) << f.label;
      }
    }
  }
}

// Inactive during a run, the inputs' values stay readable (at least
// 4.5 : 1 between text and field) and still look inactive (no white field,
// no black text).
TEST_F(Classroom, InactiveInputsStayReadable) {
  auto field_and_text = [](const Snapshot& s, const Fl_Widget* in) {
    std::map<unsigned, int> seen;
    unsigned darkest = 0xFFFFFF;
    int darkest_sum = 3 * 255;
    for (int y = in->y() + 3; y < in->y() + in->h() - 3; y++)
      for (int x = in->x() + 3; x < in->x() + in->w() - 3; x++) {
        const unsigned v = s.at(x, y);
        seen[v]++;
        const int sum = int(v >> 16) + int(v >> 8 & 0xFF) + int(v & 0xFF);
        if (sum < darkest_sum) {
          darkest_sum = sum;
          darkest = v;
        }
      }
    unsigned field = 0;
    for (const auto& p : seen)
      if (!seen.count(field) || p.second > seen[field]) field = p.first;
    return std::make_pair(field, darkest);
  };
  Snapshot s = snapshot(window);
  const auto active = field_and_text(s, density_input);
  EXPECT_EQ(active.first, 0xFFFFFFu);

  spray({{2, 1, 16384, 24576}});
  s = snapshot(window);
  for (const Fl_Value_Input* in : {density_input, voltage_input}) {
    const auto inactive = field_and_text(s, in);
    EXPECT_GE(contrast_ratio(inactive.first, inactive.second), 4.5)
        << std::hex << inactive.first << " and " << inactive.second;
    EXPECT_NE(inactive.first, active.first) << "the field is not white";
    EXPECT_NE(inactive.second, active.second) << "the text is not black";
  }
}

// Enlarged 1.5 times, the window shows its canvas 1.5 times larger, the
// millimetre grid spread over it, and every drop at its height against
// that grid, in a disc 1.5 times wider.
TEST_F(Classroom, AWindowEnlargedShowsEverythingLarger) {
  const int canvas_w = canvas->w(), canvas_h = canvas->h();
  spray({{1, 1, 8192, 8192}, {2, 2, 16384, 16384}, {3, 3, 24576, 29000}});
  Fl::remove_timeout(motion_step);  // the drops stay where they were sprayed
  scaled()->scale_to(1.5);
  ASSERT_TRUE(show_and_wait(window));
  EXPECT_NEAR(canvas->w(), 1.5 * canvas_w, 1);
  EXPECT_NEAR(canvas->h(), 1.5 * canvas_h, 1);

  const Snapshot s = snapshot(window);
  // The grid rows, found by their pixels near the canvas's left edge.
  std::vector<int> rows;
  const int gx = canvas->x() + 6;
  for (int y = canvas->y() + 3; y < canvas->y() + canvas->h() - 3; y++)
    if (s.is(gx, y, FL_BLACK)) rows.push_back(y);
  ASSERT_EQ(rows.size(), 6u) << "0 to 5 mm";
  const double mm = (rows.back() - rows.front()) / 5.0;  // the rows of 0 mm (bottom) and 5 mm
  EXPECT_NEAR(mm, 1.5 * 101.2, 1.5);
  for (int i = 0; i < drop_count; i++) {
    const Drop& d = *drops[i];
    const int cx = int(std::lround(x_axis->to_pixel(d.x)));
    // The disc's blue rows, centred on its height against the grid.
    int top = -1, bottom = -1;
    for (int y = canvas->y(); y < canvas->y() + canvas->h(); y++)
      if (s.is(cx, y, FL_BLUE)) {
        if (top < 0) top = y;
        bottom = y;
      }
    ASSERT_GE(top, 0) << "drop " << i;
    EXPECT_NEAR((top + bottom) / 2.0, rows.back() - d.y * mm, 1.5) << "drop " << i;
    EXPECT_NEAR(bottom - top + 1, 13, 1) << "a disc of radius 6";
  }
}

// At every scale, every button's label lies inside its button (shrunk to
// fit where it must), and the texts scale with the window.
TEST_F(Classroom, LabelsFitTheirButtonsAtEveryScale) {
  window->position(0, 0);  // room for the largest on the test's screen
  for (double f : {0.7, 0.87, 1.25, 1.5, 1.75}) {
    SCOPED_TRACE(f);
    scaled()->scale_to(f);
    ASSERT_TRUE(show_and_wait(window));
    int buttons = 0;
    for (int i = 0; i < window->children(); i++) {
      Fl_Button* b = dynamic_cast<Fl_Button*>(window->child(i));
      if (!b) continue;
      buttons++;
      const Label_Ink ink = label_ink(window, b);
      EXPECT_GT(ink.pixels, 30) << b->label();
      EXPECT_EQ(ink.outside, 0) << b->label();
      EXPECT_LE(b->labelsize(), int(14 * f)) << b->label();
    }
    EXPECT_EQ(buttons, 7);
    // Glyph widths do not scale exactly with the font size: a size may be
    // one less than 14 times the scale, so that the text is no wider.
    EXPECT_LE(density_input->textsize(), 14 * f);
    EXPECT_GE(density_input->textsize(), 14 * f - 2);
  }
}

// Ctrl + "+" enlarges the window's contents, text included; Ctrl + "-"
// reduces them; Ctrl + "0" brings back the window as it was built.
TEST_F(Classroom, ZoomKeys) {
  // The zoom file goes to a scratch folder.
  Scratch_Folder config;
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_config = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
  install_zoom_keys();
  // The ink of the density input's label, left of the input.
  auto label_ink_pixels = [] {
    const Snapshot s = snapshot(window);
    return s.count_dark(0, density_input->y(), density_input->x(), density_input->h());
  };
  const int natural = label_ink_pixels();
  ASSERT_GT(natural, 100);

  press_key(window, '=', "=", FL_CTRL);  // Ctrl + "+" on a keyboard where "+" needs Shift
  press_key(window, '+', "+", FL_CTRL | FL_SHIFT);
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1.25);
  EXPECT_EQ(window->w(), 969);
  EXPECT_EQ(window->h(), 844);
  EXPECT_EQ(density_input->labelsize(), 17);
  EXPECT_GT(label_ink_pixels(), natural * 1.3) << "the label is drawn larger";

  press_key(window, '-', "-", FL_CTRL);
  press_key(window, FL_KP + '-', "-", FL_CTRL);
  press_key(window, '-', "-", FL_CTRL);
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 0.9);
  EXPECT_LT(label_ink_pixels(), natural) << "and smaller";

  press_key(window, '0', "0", FL_CTRL);
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1);
  EXPECT_EQ(window->w(), 775);
  EXPECT_EQ(window->h(), 675);
  EXPECT_EQ(density_input->x(), 200);
  EXPECT_EQ(canvas->w(), 710);
  EXPECT_EQ(density_input->labelsize(), 14);
  EXPECT_EQ(label_ink_pixels(), natural);

  // The keys a focused input uses are its own: "0" without Ctrl is typed.
  retype(density_input, "0");
  EXPECT_STREQ(density_input->input.value(), "0");
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1);
  EXPECT_NE(file_bytes(config / "tolvane/zoom.conf").find("zoom=1\n"), std::string::npos);

  if (saved)
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
