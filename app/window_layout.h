// Where the experiment's window and the notebook's stand on the screen.
//
// When the notebook opens, and when the zoom changes while it is open, the
// two windows stand side by side inside the work area of the experiment's
// screen, the experiment's on the left, without overlapping. Both keep the
// scale asked for when the screen has room for it; otherwise both are
// scaled down alike until they fit, but never below 70 % of their natural
// size (Scaled_Window::SMALLEST). A screen too narrow even then (1024
// pixels: both need 1103 at 70 %) gets the notebook over the right edge of
// the experiment's window, both still inside the screen. The experiment's
// window stays where it is when the pair fits from there, else it moves as
// little as needed.
#ifndef APP_WINDOW_LAYOUT_H
#define APP_WINDOW_LAYOUT_H

class Fl_Widget;
class Notebook_Window;
class Scaled_Window;

// A rectangle on the screen, in the toolkit's screen coordinates.
struct Screen_Box {
  int x, y, w, h;
};

// The decorations the window manager puts around a window, in pixels.
struct Window_Frame {
  int left, top, right, bottom;
};

// Two windows side by side: the scale of both, and the inside of each (as
// Fl_Window::resize() takes it).
struct Side_By_Side {
  double scale;
  Screen_Box left, right;
};

// Places a window of natural size left_w x left_h, now with its inside at
// (left_x, left_y), and one of natural size right_w x right_h to its right,
// inside `work_area`, at `wanted` scale or less (see above). Window sizes
// are the natural ones times the scale, rounded as Scaled_Window::scale_to()
// rounds them.
Side_By_Side side_by_side(const Screen_Box& work_area, const Window_Frame& frame, int left_x, int left_y, int left_w,
                          int left_h, int right_w, int right_h, double wanted);

// Moves and scales `left` (shown) and `right` as side_by_side() says, in
// the work area of the screen that holds `left`, with its frame
// (Scaled_Window::frame(): as reported, or as large as usual).
void place_side_by_side(Scaled_Window* left, Scaled_Window* right, double wanted);

// Every window of the program on view at scale `s`: the experiment's and
// the notebook's side by side when both are (scaled down as needed), any
// other scaled window (a dialog) at `s` within its screen.
void arrange_windows(double s);

// A copy of the program started while others run (Copy_Slot, number
// `copy` > 0) would open its window exactly over the first copy's, and
// look like it: the window stands COPY_STEP_X, COPY_STEP_Y pixels further
// right and down for each copy before it (kept inside the work area), and
// its title says which copy it is ("Experimento de Tolvane (2ª cópia)").
// Copy 0 is left as it is.
const int COPY_STEP_X = 40, COPY_STEP_Y = 30;
void place_copy(Scaled_Window* experiment, int copy);

// Callback of "Caderno de medidas": makes the notebook window the first
// time, then shows it beside the experiment's, or raises it when it is on
// view. The notebook's "Configurações do professor…" opens the teacher's
// settings dialog through open_settings_dialog, which this sets.
void open_notebook_cb(Fl_Widget*, void*);

// Makes the teacher's settings dialog of `notebook` the first time (kept
// by the notebook) and opens it over the notebook's window.
void open_settings_dialog(Notebook_Window& notebook);

#endif
