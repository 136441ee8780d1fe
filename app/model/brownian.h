// Brownian motion of a drop, and the sides of the region that keep it in
// view.
//
// The air's molecules knock a drop about: in each motion step of
// BROWNIAN_TIME_STEP seconds its position changes by a random displacement,
// independent along each axis and normal with mean 0 and variance
// 2 k T dt / D (Einstein's relation: the drop diffuses with the coefficient
// k T / D), D the drag coefficient of the model in force (drag_coefficient
// in app/model/drop_model.h). The drift under weight and field comes on top.
#ifndef APP_MODEL_BROWNIAN_H
#define APP_MODEL_BROWNIAN_H

#include "app/model/model_options.h"

class Random_Source;

// The time one motion step stands for, s.
const double BROWNIAN_TIME_STEP = 0.01;

// Boltzmann's constant, J/K.
const double BOLTZMANN = 1.380649e-23;

// A displacement in the plane of the region, mm: x to the right, y up.
struct Displacement {
  double x;
  double y;
};

// One step's random displacement of a drop of `radius` metres at the
// temperature of `options` (whether or not Brownian motion is on: the
// caller asks only when it is). Two normal draws from `random`; nothing is
// allocated.
Displacement brownian_displacement(double radius, const Model_Options& options, Random_Source& random);

// The width of the region, mm: the sides stand at 0 and 5.
const double REGION_WIDTH = 5;

// A horizontal position after a step, folded back into [0, 5] mm as a
// mirror would: a drop that crosses a side by d mm is d mm inside it. Steps
// wider than the region fold as often as needed. Not a number for a
// position that is not finite.
double reflect_at_sides(double x);

#endif
