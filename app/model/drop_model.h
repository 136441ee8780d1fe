// The drop's model with the teacher's options (app/model/model_options.h): the
// properties of the air, the drag, the velocity and its inverse.
//
// The model has no inertia: a drop always moves at the velocity at which
// viscous drag balances its weight and the electric force on its charge.
// With the options left out, the clean model: Stokes drag with a small
// correction on the viscosity of the air, the fixed 1.856e-5 Pa s, and no
// buoyancy.
//
// Units: radii in metres, charges in coulombs, the oil
// density in g/cm^3 and the plate voltage in V as typed into the window,
// velocities in mm/s positive downwards, field directions -1 up, 0 off,
// +1 down. With every option off (is_clean_model) each function gives the
// clean model's result: drop_velocity gives the velocity the
// experiment has always computed, to the last bit, and the inverses give
// back the radius and charge that produced a velocity to within a few
// units in the last place, so whatever a measurement misses comes from the
// timing alone.
//
// What the options change:
//   sutherland    the viscosity of the air is air_viscosity(T) instead of
//                 the fixed 1.856e-5 Pa s;
//   slip          the drag is 6 pi eta r / (1 + b / (p r)), in place of the
//                 clean 6 pi eta r (1 + a / r) with its small a;
//   buoyancy      the weight is that of the oil less that of the air it
//                 displaces, air_density(T, p).
// The other options (Brownian motion, continuous sizes, neutral drops,
// hide e, the pulse probabilities) leave these functions alone.
#ifndef APP_MODEL_DROP_MODEL_H
#define APP_MODEL_DROP_MODEL_H

#include "app/model/drop_constants.h"
#include "app/model/model_options.h"

// The part of `options` that velocities depend on: buoyancy, the slip
// correction and Sutherland's viscosity, with the numbers they read
// (temperature, pressure, b); everything else at its default. Two sets of
// options with the same velocity model give the same velocities, and the
// same radii and charges back.
Model_Options velocity_model(const Model_Options& options);

// Density of dry air in kg/m^3 at `temperature` K and `pressure` Pa, as an
// ideal gas: p / (R T) with R = 287.05 J/(kg K). 1.204 at 293.15 K and
// 101325 Pa.
double air_density(double temperature, double pressure);

// Viscosity of air in Pa s at `temperature` K, by Sutherland's formula
// 1.458e-6 T^1.5 / (T + 110.4): 1.813e-5 at 293.15 K. Good to about 1 %
// from 200 K to 400 K.
double air_viscosity(double temperature);

// The slip constant b at `temperature` K for a value `at_20_celsius` at
// 293.15 K, following the air as Sutherland's formula does: b is in
// proportion to the mean free path times the pressure, so to
// air_viscosity(T) sqrt(T). 8.2e-3 Pa m at 20 °C gives about 9.5e-3 at
// 330 K and 6.0e-3 at 230 K.
double slip_constant_at(double temperature, double at_20_celsius);

// The drag coefficient, N s/m: the drag force on a drop of `radius` metres
// moving at 1 m/s through the air of the model in force.
double drag_coefficient(double radius, const Model_Options& options);

// Velocity of a drop in mm/s, positive downwards, under `options`.
//   radius           metres
//   charge           coulombs
//   density          oil density in g/cm^3, as typed into the window
//   voltage          plate voltage in V, as typed into the window
//   field_direction  -1 field up (force on the charge against the weight),
//                    0 off, +1 down (with the weight)
// Nothing is checked: absurd inputs give infinite or not-a-number results,
// which the motion step copes with. A radius of 0 divides by zero.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction,
                     const Model_Options& options = Model_Options());

// Radius in metres of a drop that falls at `field_off_velocity` mm/s with
// the field off, at `density` g/cm^3, under `options`: the exact inverse of
// drop_velocity, to within a few units in the last place, for any inputs
// however large or small. Not a number when no drop falls at that velocity
// (velocity or density not finite, velocity not above 0, oil not heavier
// than the air), and when the radius lies beyond the range of normal
// doubles (with the slip correction, velocities near the smallest double
// give radii below it; a velocity near the largest double over a density
// near the smallest gives one above the largest).
double drop_radius(double field_off_velocity, double density, const Model_Options& options = Model_Options());

// Charge in coulombs of a drop of `radius` metres that moves at
// `field_on_velocity` mm/s with the field in `field_direction` (-1 up,
// +1 down) and at `field_off_velocity` with the field off, at plate voltage
// `voltage`, under `options`. 0 for velocities that are equal (a neutral
// drop); not a number when no finite charge gives the two velocities (no
// voltage, the field off, inputs not finite).
double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction, const Model_Options& options = Model_Options());

#endif
