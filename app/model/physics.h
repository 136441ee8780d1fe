// The physics of one oil drop between the plates, as a pure function.
//
// The model has no inertia: a drop always moves at the velocity at which
// viscous drag (Stokes drag with a correction factor on the viscosity of
// air) balances its weight and the electric force on its charge.
#ifndef APP_MODEL_PHYSICS_H
#define APP_MODEL_PHYSICS_H

// Velocity of a drop in mm/s, positive downwards.
//   radius           metres
//   charge           coulombs (positive)
//   density          oil density in g/cm^3, as typed into the window
//   voltage          plate voltage in V, as typed into the window
//   field_direction  -1 field up (force on the charge against the weight),
//                    0 off, +1 down (with the weight)
// Nothing is checked: absurd inputs give infinite or not-a-number results,
// which the motion step copes with. A radius of 0 divides by zero.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction);

// The charge the spray gives per unit, in coulombs: every drop carries 1, 2
// or 3 of it.
const double ELEMENTARY_CHARGE = 1.60217646e-19;

// --- The inverse: from measured velocities back to the drop ------------
// Exact inverses of drop_velocity for a drop timed with the field off and
// with the field on, in the same units: those of the model with every
// option off (app/model/drop_model.h). They give back the radius and the
// charge that produced the velocities to within a few units in the last
// place, so whatever a measurement misses comes from the timing alone.

// Radius in metres of a drop that falls at `field_off_velocity` mm/s with
// the field off, at `density` g/cm^3: the one positive root of the cubic
// that the velocity function becomes with the field off, exact to a few
// units in the last place for any inputs, however large or small. Not a
// number when the drop does not fall (velocity or density not positive, or
// not finite), since then no radius gives that velocity, and when the
// radius would be beyond the largest double (a velocity near the largest
// double over a density near the smallest).
double drop_radius(double field_off_velocity, double density);

// Charge in coulombs of a drop of `radius` metres that moves at
// `field_on_velocity` with the field in `field_direction` (-1 up, +1 down)
// and at `field_off_velocity` with the field off, at plate voltage
// `voltage`. The weight cancels in the difference of the two velocities.
// Not a number for a voltage of 0 or a direction of 0.
double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction);

#endif
