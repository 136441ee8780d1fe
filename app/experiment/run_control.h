// Random draws of the spray. The spray and restart callbacks themselves are
// declared with the other button callbacks in callbacks.h.
#ifndef APP_EXPERIMENT_RUN_CONTROL_H
#define APP_EXPERIMENT_RUN_CONTROL_H

#include <cstdint>

// One uniform draw in 0..32767 (15 bits) from the standard generator, which
// main() seeds from the clock. The default of random_draw (app_state.h).
int standard_draw();

// lower + (upper - lower) * r / 32768 for one draw r of random_draw; rounded
// down to a whole number unless `continuous`. Upper bound first. The whole
// form yields lower .. upper - 1 with equal weight, the continuous form a
// value in [lower, upper) on a grid of (upper - lower) / 32768.
double random_between(int upper, int lower, bool continuous);

// The seed spray number `spray` starts from when the teacher has set
// `seed` (Model_Options::seed): random_source is seeded with it, and the
// standard generator with its top 32 bits, so that each spray of a
// prepared lesson comes out the same every time.
std::uint64_t spray_seed(std::uint64_t seed, int spray);

#endif
