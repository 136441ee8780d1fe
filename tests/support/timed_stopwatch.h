// A stopwatch as a student leaves it after timing part of a run: started,
// counting `steps` motion steps of spray 3 at the default inputs, stopped.
#ifndef TESTS_SUPPORT_TIMED_STOPWATCH_H
#define TESTS_SUPPORT_TIMED_STOPWATCH_H

#include "app/notebook/stopwatch.h"

inline Stopwatch timed(int steps, int field = 0) {
  Stopwatch s;
  s.start();
  for (int i = 0; i < steps; i++) s.step(field, 1.065, 299.5, 3);
  s.stop();
  return s;
}

#endif
