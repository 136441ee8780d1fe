// Where the model of the air holds, and what a teacher's number outside it
// most likely meant; and whether a spray leaves any drop to watch.
//
// Sutherland's viscosity law is good to about 1 % from 200 K to 400 K; the
// ideal gas and the slip correction with one constant b describe air from
// about 10^3 Pa to 2 x 10^5 Pa; b itself is measured near 8.2 x 10^-3 Pa m
// for oil drops in air, and a value more than ten times away from it is no
// air's. Outside these ranges the numbers still work (the physics takes
// any finite positive value), but what they give is no longer the
// experiment: the settings dialog asks before it saves them.
#ifndef APP_MODEL_MODEL_LIMITS_H
#define APP_MODEL_MODEL_LIMITS_H

#include "app/model/model_options.h"

#include <string>
#include <vector>

const double TEMPERATURE_LOWEST = 200, TEMPERATURE_HIGHEST = 400;  // K
const double PRESSURE_LOWEST = 1e3, PRESSURE_HIGHEST = 2e5;         // Pa
const double SLIP_CONSTANT_USUAL = 8.2e-3;                          // Pa m
const double SLIP_CONSTANT_LOWEST = 8.2e-4, SLIP_CONSTANT_HIGHEST = 8.2e-2;  // a tenth and ten times b

// One sentence (Portuguese) for each number of `options` (temperature,
// pressure, b) outside its range, naming the likely mistake where there is
// one: "20 K: queria dizer 20 °C = 293,15 K?", a pressure typed in kPa, b
// typed without its 10^-3. Empty when every number is within its range.
std::vector<std::string> model_range_warnings(const Model_Options& options);

// Why no drop of a spray can be watched, in a line (Portuguese), or "" when
// at least one can: a drop can be watched when, with the field off, the
// model gives it a finite velocity at which it takes at least a second to
// cross the 5 mm region. `radii` in metres, `density` in g/cm^3 as typed.
// The line names the teacher's numbers out of range (T, p, b) when the
// clean model would have shown the drops, and the density otherwise.
std::string unseen_spray_reason(const std::vector<double>& radii, double density, const Model_Options& options);

#endif
