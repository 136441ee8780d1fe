#include "app/notebook/stopwatch.h"

#include "app/notebook/measurement.h"

namespace {

// Equal, counting two values that are not numbers as equal: inputs typed as
// "nan" stay the same inputs from step to step.
bool same(double a, double b) { return a == b || (a != a && b != b); }

}  // namespace

Stopwatch::Stopwatch() { reset(); }

void Stopwatch::reset() {
  running_ = false;
  steps_ = 0;
  field_ = 0;
  density_ = voltage_ = 0;
  spray_ = 0;
  field_changed_ = run_changed_ = false;
  timed_ = Drop_Sighting();
  drop_changed_ = false;
  travel_ = 0;
}

void Stopwatch::see(const Drop_Sighting& selected) { seen_ = selected; }

void Stopwatch::step(int field, double density, double voltage, int spray, const Drop_Sighting& selected) {
  if (!running_) {
    see(selected);
    return;
  }
  if (steps_ == 0) {
    field_ = field;
    density_ = density;
    voltage_ = voltage;
    spray_ = spray;
    // The drop selected just before the step, which the student watched
    // when the count began.
    timed_ = seen_;
  } else {
    if (field != field_) field_changed_ = true;
    if (spray != spray_ || !same(density, density_) || !same(voltage, voltage_)) run_changed_ = true;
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
