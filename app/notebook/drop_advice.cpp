/*
 * Builds the notebook's advice for a freshly timed drop. seconds_to_plate turns velocity and
 * height into a time to the plate ahead, and drop_advice combines a plate warning with speed
 * advice that is only given after the first timing.
 */
#include "app/notebook/drop_advice.h"

#include <cmath>
#include <limits>

double seconds_to_plate(double velocity, double height) {
  if (!std::isfinite(velocity) || !std::isfinite(height) || velocity == 0)
    return std::numeric_limits<double>::infinity();
  // Positive velocity is downwards, so a falling drop covers its height to the bottom plate and a
  // rising one covers what is left to the top. For example, -0,05 mm/s at 4 mm gives (5 - 4) /
  // 0,05 = 20 s.
  const double way = velocity > 0 ? height : PLATES_APART - height;
  return std::fmax(way, 0.0) / std::fabs(velocity);
}

std::string drop_advice(double velocity, double height, int field, bool first_timing) {
  std::string advice;
  if (field != 0 && seconds_to_plate(velocity, height) <= PLATE_WARNING_SECONDS)
    advice = "Desligue o campo antes que a gota chegue \xC3\xA0 placa.";
  if (first_timing && std::isfinite(velocity)) {
    const double speed = std::fabs(velocity);
    const char* more = speed > FAST_DROP   ? "Gota r\xC3\xA1pida: cronometre 2 a 3 mm."
                       : speed < SLOW_DROP ? "Gota lenta: escolha outra para a pr\xC3\xB3xima medida."
                                           : nullptr;
    if (more) advice += (advice.empty() ? "" : " ") + std::string(more);
  }
  return advice;
}
