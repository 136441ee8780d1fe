// The X-ray source: "Raios X" ionises the air between the plates, and the
// drops in view gain or lose elementary charges.
//
// Each press is one pulse. Every drop in view is hit independently: its
// number of elementary charges changes as xray_pulse() draws it
// (app/model/drop_draws.h: by default +1 or -1 with 12.5 % each, +2 or -2 with
// 2.5 % each, no change otherwise; never down to no charge unless the
// teacher allows neutral drops), from random_source. The spray's pulse
// count (xray_pulses) goes up by one whatever happened to the drops: it
// names the drops' charge state for the notebook, which keeps the timings
// of one state apart from the next.
//
// The button is active only while a run is in progress: a spray makes it
// active, and the run's end (every drop at rest, or "Reiniciar") makes it
// inactive again.
#ifndef APP_EXPERIMENT_XRAY_H
#define APP_EXPERIMENT_XRAY_H

// One pulse on the drops in view (none when the canvas shows none), then
// Run_Event::PULSED. What xray_cb does.
void xray_pulse_on_view();

// Subscribes the button's bookkeeping to the run's events (run_events in
// app_state.h): xray_button is made active and inactive with the run. Once
// is enough, and more is harmless.
void connect_xray_button();

#endif
