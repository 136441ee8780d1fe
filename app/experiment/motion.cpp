#include "app/experiment/motion.h"

#include "app/experiment/experiment_state.h"
#include "app/model/brownian.h"
#include "app/experiment/drop.h"
#include "app/model/drop_model.h"
#include "app/model/random_source.h"
#include "app/experiment/run_events.h"
#include "app/widgets/scaled_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Point.h>

#include <FL/Fl.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>

namespace {

const double TIME_STEP = -0.01;  // s; negative because a positive (downward) velocity lowers y
const double BOTTOM = 0;         // mm
const double TOP = 5;            // mm
const double PERIOD = 0.01;      // s between two steps

}  // namespace

void mark_drop(const Drop& drop) {
  const int size = int(std::lround(4 * Scaled_Window::scale_of(canvas)));
  new Ca_Point(drop.x, drop.y, FL_BLUE, CA_MARK_DISC, size, FL_BLACK, 0);
}

void redraw_drops() {
  // The canvas shows the drops exactly while it holds their markers: the
  // spray and every motion step draw them, the restart and the step that
  // answers a stop leave it empty.
  if (!canvas || !canvas->first_object() || !drops) return;
  canvas->clear_objects();
  for (int i = 0; i < drop_count; i++) mark_drop(*drops[i]);
  run_events.publish(Run_Event(Run_Event::REDRAWN));
}

void motion_step(void*) {
  // Emptied first, also when the step only answers a stop request: a run
  // that is stopped leaves nothing on view.
  canvas->clear_objects();
  if (stop_requested) {
    stop_requested = false;
    motion_idle = true;
    return;
  }

  // Read anew at every step, so a change of the inputs, of the field
  // direction or of the teacher's options takes effect within 10 ms.
  const double density = density_input->value();
  const double voltage = voltage_input->value();
  const int direction = field_direction;
  const Model_Options& model = model_options;

  int at_rest = 0;
  for (int i = 0; i < drop_count; i++) {
    Drop& d = *drops[i];
    if (BOTTOM < d.y && d.y < TOP) {
      // Stored without a test: a drop that crosses a boundary in this step
      // is drawn beyond it once and stopped by the next step. With every
      // option off the velocity is the clean model's to the last bit.
      d.y = d.y + drop_velocity(d.radius, d.charge, density, voltage, direction, model) * TIME_STEP;
      // The air's molecules knock the drop about, sideways too; the sides
      // of the region reflect it, the plates stop it as they stop any drop.
      if (model.brownian) {
        const Displacement knock = brownian_displacement(d.radius, model, random_source);
        d.y += knock.y;
        d.x = reflect_at_sides(d.x + knock.x);
      }
    } else {
      // Written so that a y that is not a number (absurd inputs) fails
      // "y < TOP" and lands at the top, and minus infinity at the bottom;
      // such a drop then rests like any other. A drop at rest lies on a
      // plate, held there: it does not tremble.
      at_rest++;
      d.y = d.y < TOP ? BOTTOM : TOP;
    }
    mark_drop(d);
  }

  const bool ended = at_rest == drop_count;
  if (ended)
    motion_idle = true;  // the run has ended by itself; the drops stay on view
  else
    Fl::repeat_timeout(PERIOD, motion_step);
  run_events.publish(Run_Event(Run_Event::STEPPED, !ended, direction, density, voltage));
}
