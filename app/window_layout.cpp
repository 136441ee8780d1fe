#include "app/window_layout.h"

#include "app/app_state.h"
#include "app/notebook/experiment_events.h"
#include "app/notebook/notebook_window.h"
#include "app/settings/settings_window.h"
#include "app/widgets/scaled_window.h"

#include <FL/Fl.H>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

const int GAP = 10;  // pixels between the two windows' frames

int scaled(int natural, double s) { return int(std::lround(natural * s)); }

}  // namespace

Side_By_Side side_by_side(const Screen_Box& area, const Window_Frame& frame, int left_x, int left_y, int left_w,
                          int left_h, int right_w, int right_h, double wanted) {
  const int frame_w = frame.left + frame.right, frame_h = frame.top + frame.bottom;
  const double room_w = area.w - 2 * frame_w - GAP, room_h = area.h - frame_h;
  double s = std::min({wanted, room_w / (left_w + right_w), room_h / std::max(left_h, right_h)});
  s = std::max(s, Scaled_Window::SMALLEST);
  // Rounding may add a pixel or two to a scale that just fits.
  while (s > Scaled_Window::SMALLEST && (scaled(left_w, s) + scaled(right_w, s) > room_w ||
                                         std::max(scaled(left_h, s), scaled(right_h, s)) > room_h))
    s = std::max(Scaled_Window::SMALLEST, s - 0.001);

  Side_By_Side p;
  p.scale = s;
  p.left = {0, 0, scaled(left_w, s), scaled(left_h, s)};
  p.right = {0, 0, scaled(right_w, s), scaled(right_h, s)};
  // The pair's outer extent, frames included; the left window's frame
  // moves no further than it must to bring the pair inside.
  const int pair_w = p.left.w + p.right.w + 2 * frame_w + GAP;
  const int pair_h = std::max(p.left.h, p.right.h) + frame_h;
  int outer_x = std::min(left_x - frame.left, area.x + area.w - pair_w);
  int outer_y = std::min(left_y - frame.top, area.y + area.h - pair_h);
  outer_x = std::max(outer_x, area.x);
  outer_y = std::max(outer_y, area.y);
  p.left.x = outer_x + frame.left;
  p.left.y = p.right.y = outer_y + frame.top;
  p.right.x = p.left.x + p.left.w + frame.right + GAP + frame.left;
  // Too narrow a screen: the right window over the left one's edge.
  p.right.x = std::min(p.right.x, area.x + area.w - frame.right - p.right.w);
  return p;
}

void place_side_by_side(Scaled_Window* left, Scaled_Window* right, double wanted) {
  Screen_Box area;
  Fl::screen_work_area(area.x, area.y, area.w, area.h, left->x() + left->w() / 2, left->y() + left->h() / 2);
  // The window manager's frame, as the window on view reports it, or as
  // large as usual when it reports none.
  Window_Frame frame;
  left->frame(frame.left, frame.top, frame.right, frame.bottom);
  const Side_By_Side p = side_by_side(area, frame, left->x(), left->y(), left->natural_w(), left->natural_h(),
                                      right->natural_w(), right->natural_h(), wanted);
  left->scale_to(p.scale);
  left->position(p.left.x, p.left.y);
  right->scale_to(p.scale);
  right->position(p.right.x, p.right.y);
}

void arrange_windows(double s) {
  Scaled_Window* experiment = window;
  const bool pair = experiment && experiment->shown() && notebook_window && notebook_window->shown();
  if (pair) place_side_by_side(experiment, notebook_window, s);
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    Scaled_Window* other = dynamic_cast<Scaled_Window*>(w);
    if (!other || (pair && (other == experiment || other == notebook_window))) continue;
    other->scale_to(s);
    other->fit_work_area();
  }
}

void place_copy(Scaled_Window* experiment, int copy) {
  if (copy <= 0) return;
  experiment->position(experiment->x() + copy * COPY_STEP_X, experiment->y() + copy * COPY_STEP_Y);
  experiment->fit_work_area();
  experiment->copy_label(("Experimento de Tolvane (" + std::to_string(copy + 1) + "ª cópia)").c_str());
}

namespace {

void settings_saved_cb(const std::string& problem, void* notebook) {
  static_cast<Notebook_Window*>(notebook)->settings_saved(problem);
}

}  // namespace

void open_settings_dialog(Notebook_Window& notebook) {
  if (!notebook.settings()) {
    // A window of its own, not a part of the notebook's.
    Fl_Group* building = Fl_Group::current();
    Fl_Group::current(nullptr);
    notebook.settings(new Settings_Window(settings_saved_cb, &notebook));
    Fl_Group::current(building);
  }
  static_cast<Settings_Window*>(notebook.settings())->open(&notebook);
}

void open_notebook_cb(Fl_Widget*, void*) {
  if (!notebook_window) {
    notebook_window = new Notebook_Window(Notebook_File::default_path());
    route_notebook_events();
  }
  // Beside the experiment's window, at its scale or smaller, inside the screen.
  Scaled_Window* experiment = window;
  if (!notebook_window->shown() && experiment && experiment->shown())
    place_side_by_side(experiment, notebook_window, experiment->scale());
  notebook_window->show();
  notebook_window->stopwatch_changed();
}

