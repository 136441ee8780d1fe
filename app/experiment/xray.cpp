#include "app/experiment/xray.h"

#include "app/experiment/experiment_state.h"
#include "app/experiment/callbacks.h"
#include "app/experiment/drop.h"
#include "app/model/drop_draws.h"
#include "app/model/model_options.h"
#include "app/model/drop_model.h"
#include "app/model/random_source.h"
#include "app/experiment/run_events.h"
#include <caplot/Ca_Canvas.h>

#include <FL/Fl_Button.H>
#include <cmath>

namespace {

void on_run_event(const Run_Event& e, void*) {
  if (!xray_button) return;
  // Running from a spray until the run ends: every drop at rest, or a
  // restart. (A spray during a run starts the next at once.)
  if (e.kind == Run_Event::SPRAYED)
    xray_button->activate();
  else if (e.kind == Run_Event::RESTARTED || (e.kind == Run_Event::STEPPED && !e.moved))
    xray_button->deactivate();
}

}  // namespace

void xray_pulse_on_view() {
  // The drops are on view exactly while the canvas holds their markers.
  if (!drops || !canvas || !canvas->first_object()) return;
  for (int i = 0; i < drop_count; i++) {
    Drop& d = *drops[i];
    // Charges are whole numbers of elementary charges: the product gives
    // back the very double the spray made.
    const int n = int(std::lround(d.charge / ELEMENTARY_CHARGE));
    d.charge = xray_pulse(n, model_options, random_source) * ELEMENTARY_CHARGE;
  }
  xray_pulses++;
  run_events.publish(Run_Event(Run_Event::PULSED));
}

void xray_cb(Fl_Widget*, void*) { xray_pulse_on_view(); }

void connect_xray_button() { run_events.listen(on_run_event); }
