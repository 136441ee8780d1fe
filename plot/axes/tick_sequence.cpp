#include "plot/axes/Ca_Axis_.h"

// Placeholder until the tick sequence lands: no ticks.
bool Ca_Axis_::next_tick(int& index, double&, int&, double&) {
  index = -1;
  return false;
}
