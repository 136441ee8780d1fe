// The physics of one oil drop between the plates, as a pure function.
//
// The model has no inertia: a drop always moves at the velocity at which
// viscous drag (Stokes drag with a correction factor on the viscosity of
// air) balances its weight and the electric force on its charge.
#ifndef APP_PHYSICS_H
#define APP_PHYSICS_H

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

#endif
