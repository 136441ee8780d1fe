#include "app/physics.h"

namespace {

const double KILO = 1000;                       // g/cm^3 -> kg/m^3, and N -> the mm/s scale
const double PLATE_GAP = 0.005;                 // m: the 5 mm region between the plates
const double FOUR_THIRDS_PI = 4.1887902047863905;
const double GRAVITY = 9.79;                    // m/s^2
const double SIX_PI = 18.84955592153876;
const double AIR_VISCOSITY = 1.856e-05;         // Pa s
const double CORRECTION_NUMERATOR = 4.62789337093653e-05;
const double CORRECTION_RADIUS_FACTOR = 92340;

}  // namespace

// The arithmetic order below is deliberate (products left to right, the drag
// assembled from the inside out): every position the experiment shows is
// reproducible to the last bit only with these roundings.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction) {
  const double rho = KILO * density;          // kg/m^3
  const double field = voltage / PLATE_GAP;  // V/m
  const double r = radius;
  const double s = field_direction;

  const double weight = FOUR_THIRDS_PI * r * r * r * rho * GRAVITY;
  // Net downward force, scaled so that the velocity comes out in mm/s. With
  // the field off the charge plays no part at all (not even as 0 * charge,
  // which would turn an infinite field strength into not-a-number).
  const double force = field_direction != 0 ? s * (field * charge + s * weight) * KILO : weight * KILO;
  // Stokes drag 6 pi r eta, with eta raised by a correction term that grows
  // as the radius shrinks. This is the experiment's own model of the drag;
  // it is meant to be as it is.
  const double drag = (SIX_PI * r) * ((CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR) + 1) * AIR_VISCOSITY);
  return force / drag;
}
