#include "app/model/random_source.h"

#include <cmath>

// The top 53 bits of one 64-bit draw: every double of the grid equally
// likely, 1 never reached.
double Random_Source::uniform() { return double(engine_() >> 11) * 0x1p-53; }

// A point uniform in the unit disc (drawn in the square around it until it
// falls inside, about one try in five rejected), scaled so
// that its two coordinates are independent and normal. The centre is
// rejected too, since its logarithm is infinite.
void Random_Source::normal_pair(double& a, double& b) {
  double x, y, s;
  do {
    x = 2 * uniform() - 1;
    y = 2 * uniform() - 1;
    s = x * x + y * y;
  } while (s >= 1 || s == 0);
  const double scale = std::sqrt(-2 * std::log(s) / s);
  a = x * scale;
  b = y * scale;
}
