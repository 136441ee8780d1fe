#include "app/notebook/stopwatch.h"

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
}

void Stopwatch::step(int field, double density, double voltage, int spray) {
  if (!running_) return;
  if (steps_ == 0) {
    field_ = field;
    density_ = density;
    voltage_ = voltage;
    spray_ = spray;
  } else {
    if (field != field_) field_changed_ = true;
    if (spray != spray_ || !same(density, density_) || !same(voltage, voltage_)) run_changed_ = true;
  }
  // A stopwatch left running for years stops at the largest reading rather
  // than wrapping round to a negative one.
  if (steps_ < 2000000000) steps_++;
}
