#include "app/model/physics.h"

#include "app/model/drop_constants.h"
#include "app/model/drop_model.h"

// The arithmetic order below is deliberate (products left to right, the drag
// assembled from the inside out): every position the experiment shows is
// reproducible to the last bit only with these roundings.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction) {
  const double rho = DROP_KILO * density;     // kg/m^3
  const double field = voltage / PLATE_GAP;  // V/m
  const double r = radius;
  const double s = field_direction;

  const double weight = FOUR_THIRDS_PI * r * r * r * rho * GRAVITY;
  // Net downward force, scaled so that the velocity comes out in mm/s. With
  // the field off the charge plays no part at all (not even as 0 * charge,
  // which would turn an infinite field strength into not-a-number).
  const double force = field_direction != 0 ? s * (field * charge + s * weight) * DROP_KILO : weight * DROP_KILO;
  // Stokes drag 6 pi r eta, with eta raised by a correction term that grows
  // as the radius shrinks. This is the experiment's own model of the drag;
  // it is meant to be as it is.
  const double drag =
      (SIX_PI * r) * ((CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR) + 1) * AIR_VISCOSITY);
  return force / drag;
}

// The clean model is the model with every option off: one solver of the
// radius and one of the charge serve both (app/drop_model.cpp).
double drop_radius(double field_off_velocity, double density) {
  return drop_radius(field_off_velocity, density, Model_Options());
}

double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction) {
  return drop_charge(radius, field_off_velocity, field_on_velocity, voltage, field_direction, Model_Options());
}
