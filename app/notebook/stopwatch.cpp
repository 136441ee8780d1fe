#include "app/notebook/stopwatch.h"

#include "app/model/measurement.h"

namespace {

// Equal, counting two values that are not numbers as equal: inputs typed as
// "nan" stay the same inputs from step to step.
bool same(double a, double b) { return a == b || (a != a && b != b); }

}  // namespace

Stopwatch::Stopwatch() { reset(); }

void Stopwatch::reset() {
  running_ = false;
  steps_ = 0;
  conditions_ = {0, 0, 0, 0, 0, Model_Options()};
  field_changed_ = run_changed_ = pulse_changed_ = model_changed_ = false;
  timed_ = Drop_Sighting();
  drop_changed_ = false;
  travel_ = 0;
}

void Stopwatch::see(const Drop_Sighting& selected) { seen_ = selected; }

void Stopwatch::step(const Step_Conditions& c, const Drop_Sighting& selected) {
  if (!running_) {
    see(selected);
    return;
  }
  if (steps_ == 0) {
    conditions_ = c;
    // The drop selected just before the step, which the student watched
    // when the count began.
    timed_ = seen_;
  } else {
    const Step_Conditions& first = conditions_;
    if (c.field != first.field) field_changed_ = true;
    if (c.spray != first.spray || !same(c.density, first.density) || !same(c.voltage, first.voltage))
      run_changed_ = true;
    if (c.pulses != first.pulses) pulse_changed_ = true;
    if (c.model != first.model) model_changed_ = true;
  }
  // Summed step by step, so that the motion while the stopwatch was stopped
  // (between two counts) is left out, as the time is.
  if (!seen_.same_drop(timed_) || !selected.same_drop(timed_))
    drop_changed_ = true;
  else if (timed_.spray != 0)
    travel_ += seen_.y - selected.y;
  seen_ = selected;
  // A stopwatch left running for years stops at the largest reading rather
  // than wrapping round to a negative one.
  if (steps_ < 2000000000) steps_++;
}

int Stopwatch::direction() const {
  if (timed_.spray == 0 || drop_changed_) return 0;
  return travel_ > 0 ? MOVES_DOWN : travel_ < 0 ? MOVES_UP : 0;
}
