#include "app/notebook/drop_picking.h"

#include "app/experiment/experiment_state.h"
#include "app/notebook/notebook_state.h"
#include "app/experiment/drop.h"
#include "app/experiment/motion.h"
#include "app/widgets/scaled_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>
#include <cmath>

namespace {

const int RING_POINTS = 32;  // a polygon this fine is round up to a radius of 20 pixels (8 at 250 %)
const int RING_WIDTH = 2;
const Fl_Color RING_COLOR = FL_RED;
const int NO_MARKER = 6;  // a marker shape that draws nothing at the line's vertices
const double PI = 3.14159265358979323846;  // M_PI is POSIX, not C++: Windows headers lack it

// The ring's vertices, interleaved x, y: the line borrows them, so they live
// here, and each step overwrites them before it draws the ring anew.
double ring[2 * (RING_POINTS + 1)];

// The canvas shows the drops exactly while it holds their markers: the
// spray and every motion step draw them, the restart and the step that
// answers a stop leave it empty.
bool drops_on_view() { return canvas && canvas->first_object() && drops; }

}  // namespace

int drop_at(int x, int y) {
  if (!drops_on_view()) return -1;
  int best = -1;
  const double radius = PICK_RADIUS * Scaled_Window::scale_of(canvas);
  double best_d2 = radius * radius;
  for (int i = 0; i < drop_count; i++) {
    const double dx = x_axis->to_pixel(drops[i]->x) - x, dy = y_axis->to_pixel(drops[i]->y) - y;
    const double d2 = dx * dx + dy * dy;
    if (d2 <= best_d2) {
      best = i;
      best_d2 = d2;
    }
  }
  return best;
}

Drop_Sighting selected_sighting() {
  Drop_Sighting s;
  if (selected_drop >= 0 && selected_drop < drop_count) {
    s.spray = spray_number;
    s.drop = selected_drop + 1;
    s.y = drops[selected_drop]->y;
  }
  return s;
}

void select_drop(int index) {
  selected_drop = index >= 0 && index < drop_count ? index : -1;
  stopwatch.see(selected_sighting());
  // Redrawn whole, as the motion step does: deleting the old ring repaints
  // the canvas from its background anyway.
  redraw_drops();
}

void mark_selection() {
  if (selected_drop < 0 || selected_drop >= drop_count) return;
  const Drop& d = *drops[selected_drop];
  // The ring is round in pixels: its radius in millimetres differs across
  // and along, as the canvas's two scales do.
  const double scale = Scaled_Window::scale_of(canvas);
  const double rx = PICK_RADIUS * scale / std::fabs(x_axis->pixel_scale());
  const double ry = PICK_RADIUS * scale / std::fabs(y_axis->pixel_scale());
  if (!std::isfinite(rx) || !std::isfinite(ry)) return;
  for (int i = 0; i <= RING_POINTS; i++) {
    const double a = 2 * PI * i / RING_POINTS;
    ring[2 * i] = d.x + rx * std::cos(a);
    ring[2 * i + 1] = d.y + ry * std::sin(a);
  }
  // One line object, drawn at every step like the drops: the fewer objects
  // on the canvas, the cheaper each step's repaint.
  new Ca_Line(RING_POINTS + 1, ring, FL_SOLID, int(std::lround(RING_WIDTH * scale)), RING_COLOR, NO_MARKER);
}
