// The experiment window on a real X server: layout, texts and colours.
#include "app/app_state.h"
#include "app/window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>
#include "support/live.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(ExperimentWindow, TitleSizeAndControls) {
  Fl_Double_Window* w = shown_experiment_window();
  EXPECT_STREQ(w->label(), "Experimento de Tolvane");
  EXPECT_EQ(w->w(), 775);
  EXPECT_EQ(w->h(), 675);
  EXPECT_EQ(w->resizable(), nullptr);
  EXPECT_DOUBLE_EQ(density_input->value(), 1.065);
  EXPECT_DOUBLE_EQ(voltage_input->value(), 299.5);
  EXPECT_STREQ(density_input->label(), "Densidade \xC3\xB3leo(g/cm^3): ");
  EXPECT_STREQ(voltage_input->label(), "Valor do campo (V): ");
  EXPECT_STREQ(y_axis->label(), "mm  ");
  EXPECT_FALSE(x_axis->visible());
  EXPECT_EQ(field_direction, 0);

  struct Expect {
    int x, y, w, h;
    const char* label;
  } buttons[] = {{20, 60, 100, 25, "Borrifar \xC3\xB3leo"},
                 {130, 60, 160, 25, "Ligar campo para cima"},
                 {300, 60, 160, 25, "Ligar campo para baixo"},
                 {470, 60, 120, 25, "Desligar campo"},
                 {600, 60, 100, 25, "Reiniciar"}};
  // Children in creation order: two inputs, five buttons, frame, canvas,
  // axes, the notebook's button beside the voltage input, and last "Raios
  // X" beside "Reiniciar".
  ASSERT_EQ(w->children(), 13);
  for (int i = 0; i < 5; ++i) {
    Fl_Widget* b = w->child(2 + i);
    EXPECT_EQ(b->x(), buttons[i].x);
    EXPECT_EQ(b->y(), buttons[i].y);
    EXPECT_EQ(b->w(), buttons[i].w);
    EXPECT_EQ(b->h(), buttons[i].h);
    EXPECT_STREQ(b->label(), buttons[i].label);
  }
  EXPECT_EQ(w->child(7)->box(), FL_DOWN_BOX);
  EXPECT_EQ(w->child(8), canvas);
  Fl_Widget* notebook = w->child(11);
  EXPECT_EQ(notebook->x(), 600);
  EXPECT_EQ(notebook->y(), 15);
  EXPECT_EQ(notebook->w(), 160);
  EXPECT_EQ(notebook->h(), 25);
  EXPECT_STREQ(notebook->label(), "Caderno de medidas");
  Fl_Widget* xray = w->child(12);
  EXPECT_EQ(xray->x(), 710);
  EXPECT_EQ(xray->y(), 60);
  EXPECT_EQ(xray->w(), 60);
  EXPECT_EQ(xray->h(), 25);
  EXPECT_STREQ(xray->label(), "Raios X");
  EXPECT_FALSE(xray->active()) << "no run at start";
}

TEST(ExperimentWindow, PixelsOfCanvasFrameInputsAndButtons) {
  Fl_Double_Window* w = shown_experiment_window();
  Snapshot s = snapshot(w);

  // The canvas inside its 2-pixel sunken frame is white, away from the grid rows.
  EXPECT_EQ(s.count(52, 150, 706, 30, FL_WHITE), 706 * 30);
  EXPECT_EQ(s.count(52, 400, 706, 30, FL_WHITE), 706 * 30);
  // Its frame is not white: dark on the top and left edge.
  EXPECT_FALSE(s.is(50, 300, FL_WHITE));
  EXPECT_FALSE(s.is(300, 120, FL_WHITE));
  // The window's own background around it.
  EXPECT_TRUE(s.is(3, 300, w->color()));

  // Input and button texts are drawn: dark pixels inside each.
  EXPECT_GT(s.count_dark(202, 17, 76, 21), 20) << "1.065";
  EXPECT_GT(s.count_dark(442, 17, 76, 21), 20) << "299.5";
  EXPECT_GT(s.count_dark(5, 17, 190, 21), 100) << "density label";
  for (int x : {20, 130, 300, 470, 600}) EXPECT_GT(s.count_dark(x + 3, 63, 94, 19), 30) << "button at " << x;
}

// Every button label is drawn inside its button's box: the pixels a label
// changes, compared with the same button drawn without it, all lie inside
// the box's frame. A label that had to shrink is at the largest size that
// fits: one size more would be wider than the button's inside.
TEST(ExperimentWindow, NoButtonLabelPixelLiesOutsideItsButton) {
  Fl_Double_Window* w = shown_experiment_window();
  int buttons = 0;
  for (int i = 0; i < w->children(); i++) {
    Fl_Button* b = dynamic_cast<Fl_Button*>(w->child(i));
    if (!b) continue;
    buttons++;
    const std::string text = b->label();
    SCOPED_TRACE(text);
    const Snapshot with = snapshot(w);
    b->label("");
    b->redraw();
    const Snapshot without = snapshot(w);
    b->copy_label(text.c_str());
    b->redraw();
    ASSERT_EQ(snapshot(w).rgb, with.rgb) << "the button draws the same again";

    const int ix = b->x() + Fl::box_dx(b->box()), iy = b->y() + Fl::box_dy(b->box());
    const int iw = b->w() - Fl::box_dw(b->box()), ih = b->h() - Fl::box_dh(b->box());
    int label_pixels = 0, outside = 0;
    for (int y = b->y() - 10; y < b->y() + b->h() + 10; y++)
      for (int x = std::max(0, b->x() - 30); x < std::min(w->w(), b->x() + b->w() + 30); x++) {
        if (with.at(x, y) == without.at(x, y)) continue;
        label_pixels++;
        if (x < ix || x >= ix + iw || y < iy || y >= iy + ih) outside++;
      }
    EXPECT_GT(label_pixels, 30) << "the label is drawn";
    EXPECT_EQ(outside, 0) << "label pixels outside the button";

    if (b->labelsize() < FL_NORMAL_SIZE) {
      b->labelsize(b->labelsize() + 1);
      int lw = 0, lh = 0;
      b->measure_label(lw, lh);
      b->labelsize(b->labelsize() - 1);
      EXPECT_GT(lw, iw - 2) << "one size more would not fit";
    }
  }
  EXPECT_GE(buttons, 5);
}
