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
// Four ticks stand out from the ring, up, down, left and right, like a
// sight: the choice is told by its shape, not by the red alone, which a
// colour-blind student or a washed-out projector may lose.
const int TICKS = 4;
const int TICK_LENGTH = 5;  // pixels at 100 %, beyond the ring
const int RING_WIDTH = 2;
const Fl_Color RING_COLOR = FL_RED;
const int NO_MARKER = 6;  // a marker shape that draws nothing at the line's vertices
const double PI = 3.14159265358979323846;  // M_PI is POSIX, not C++: Windows headers lack it

// The ring's vertices, interleaved x, y: the line borrows them, so they live
// here, and each step overwrites them before it draws the ring anew.
// Each tick is drawn out from the ring and back along itself, so ring and
// ticks are one line: two more vertices per tick.
const int MARK_POINTS = RING_POINTS + 1 + 2 * TICKS;
double ring[2 * MARK_POINTS];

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
  int n = 0;
  auto vertex = [&](double a, double grow) {
    ring[2 * n] = d.x + grow * rx * std::cos(a);
    ring[2 * n + 1] = d.y + grow * ry * std::sin(a);
    n++;
  };
  const double tick = double(PICK_RADIUS + TICK_LENGTH) / PICK_RADIUS;
  for (int i = 0; i <= RING_POINTS; i++) {
    const double a = 2 * PI * i / RING_POINTS;
    vertex(a, 1);
    if (i < RING_POINTS && i % (RING_POINTS / TICKS) == 0) {
      vertex(a, tick);
      vertex(a, 1);
    }
  }
  // One line object, drawn at every step like the drops: the fewer objects
  // on the canvas, the cheaper each step's repaint.
  new Ca_Line(MARK_POINTS, ring, FL_SOLID, int(std::lround(RING_WIDTH * scale)), RING_COLOR, NO_MARKER);
}

int drop_beside(int current, int step) {
  if (!drops_on_view() || drop_count <= 0) return -1;
  // Left to right as they are seen, the index breaking ties: the same
  // order whichever drop the count starts from.
  auto before = [](int a, int b) { return drops[a]->x < drops[b]->x || (drops[a]->x == drops[b]->x && a < b); };
  const bool chosen = current >= 0 && current < drop_count;
  int pick = -1;
  for (int i = 0; i < drop_count; i++) {
    if (chosen && i == current) continue;
    // Next: the first after the current one (or the first of all); back:
    // the last before it (or the last of all).
    const bool beyond = !chosen || (step > 0 ? before(current, i) : before(i, current));
    if (!beyond) continue;
    if (pick < 0 || (step > 0 ? before(i, pick) : before(pick, i))) pick = i;
  }
  if (pick >= 0) return pick;
  // Past the last: round to the first (or from the first to the last).
  for (int i = 0; i < drop_count; i++)
    if (pick < 0 || (step > 0 ? before(i, pick) : before(pick, i))) pick = i;
  return pick;
}
