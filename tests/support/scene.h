// Test scenes built in a window that is never shown, so they need no display.
#ifndef TESTS_SUPPORT_SCENE_H
#define TESTS_SUPPORT_SCENE_H

#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl_Window.H>
#include <memory>

// Paints a widget as the toolkit's flush would: draw(), then forget the damage.
inline void paint(Fl_Widget* w) {
  w->draw();
  w->clear_damage();
}

// The experiment's plot geometry: a canvas at (50, 120), 710 x 540, sunken
// white box, margin 15, with a horizontal and a vertical axis ranged 0..5
// (the vertical one current). Mappings are computed and damage cleared, so a
// test starts from a fully painted canvas.
struct AppScene {
  std::unique_ptr<Fl_Window> window;
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;

  AppScene() : window(new Fl_Window(0, 0, 775, 675)) {
    canvas = new Ca_Canvas(50, 120, 710, 540);
    canvas->box(FL_DOWN_BOX);
    canvas->color(FL_WHITE);
    canvas->margin(15);
    x = new Ca_X_Axis(50, 660, 710, 30);
    y = new Ca_Y_Axis(10, 120, 40, 540);
    x->range_min(0);
    x->range_max(5);
    y->range_min(0);
    y->range_max(5);
    window->end();
    canvas->clear_damage();
    x->clear_damage();
    y->clear_damage();
  }
};

#endif
