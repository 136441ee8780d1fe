// What the notebook tells a student about the drop just timed: whether its
// speed suits the lesson's time, and whether it is about to reach a plate.
#ifndef APP_NOTEBOOK_DROP_ADVICE_H
#define APP_NOTEBOOK_DROP_ADVICE_H

#include <string>

// A drop faster than this, in mm/s, crosses 1 mm in under 6 s: the 0,2 s a
// hand needs on the stopwatch is more than 3 % of the time, so it is better
// timed over 2 to 3 mm (about 1 %), as the student's worksheet says. The
// fastest drops of the program (0,3 um with 3 e and the field on) go about
// 0,28 mm/s.
const double FAST_DROP = 1.0 / 6;
// A drop slower than this, in mm/s, takes more than 40 s per millimetre
// (a 0,3 um drop falls at 89 s per mm): a group that times it twice more
// has used a third of its measuring time on one drop.
const double SLOW_DROP = 0.025;
// A drop that will reach a plate within this many seconds at its speed: the
// student needs them to read the message and switch the field off.
const double PLATE_WARNING_SECONDS = 10;
// The region between the plates, mm: the bottom plate at 0, the top at this.
const double PLATES_APART = 5;

// How soon, in seconds, a drop at `height` mm above the bottom plate moving
// at `velocity` mm/s (positive downwards) reaches the plate it moves to;
// infinity when it does not move or the values are not numbers.
double seconds_to_plate(double velocity, double height);

// The advice, in Portuguese, for a drop timed at `velocity` mm/s (positive
// downwards), now at `height` mm, under `field` (-1 up, 0 off, +1 down);
// `first_timing` when the drop has no recorded row yet. The warning of a
// plate (only with the field on: switching it off stops the rise or slows
// the fall) comes first; the speed advice is given only after the first
// timing. "" when there is nothing to say.
std::string drop_advice(double velocity, double height, int field, bool first_timing);

#endif
