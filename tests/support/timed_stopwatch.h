// A stopwatch as a student leaves it after timing part of a run: a drop of
// spray 3 selected (number 7 unless told), started, counting `steps` motion
// steps of that spray at the default inputs while the drop goes `travel` mm
// (positive downwards), stopped.
#ifndef TESTS_SUPPORT_TIMED_STOPWATCH_H
#define TESTS_SUPPORT_TIMED_STOPWATCH_H

#include "app/notebook/stopwatch.h"

inline Stopwatch timed(int steps, int field = 0, double travel = 1.0, int number = 7) {
  Stopwatch s;
  Drop_Sighting drop{3, number, 4.5};
  s.see(drop);
  s.start();
  for (int i = 0; i < steps; i++) {
    drop.y -= travel / steps;
    s.step(field, 1.065, 299.5, 3, drop);
  }
  s.stop();
  return s;
}

#endif
