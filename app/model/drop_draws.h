// What chance decides about a drop beyond the clean model: its size and
// charge when continuous sizes and charges are on, and the change of its
// charge at an X-ray pulse. Every draw comes from the Random_Source passed
// in; nothing is allocated.
#ifndef APP_MODEL_DROP_DRAWS_H
#define APP_MODEL_DROP_DRAWS_H

#include "app/model/model_options.h"

class Random_Source;

// The range of the radii drawn, metres.
const double DRAWN_RADIUS_MIN = 0.2e-6;
const double DRAWN_RADIUS_MAX = 1.2e-6;

// A radius in metres, log-normal: exp(sigma Z) times a scale, Z standard
// normal, sigma = 0.35, drawn again whenever it falls outside
// [DRAWN_RADIUS_MIN, DRAWN_RADIUS_MAX] (about one draw in 38). The scale,
// 0.6066 um, is chosen so that the radii drawn, after those redraws, have
// their median at 0.6 um exactly; half of them lie between 0.48 and
// 0.75 um. Sprays are as fine as oil mists are: most drops near the
// median, a few at each end.
double draw_radius(Random_Source& random);

// The most and the fewest elementary charges draw_charge gives.
const int DRAWN_CHARGE_MIN = 1;
const int DRAWN_CHARGE_MAX = 10;

// A charge in elementary charges, 1 to 10, for a drop of `radius` metres:
// one charge for certain, and each of nine more with the probability
// 0.8 (r / 1.2 um)^2, independently (a binomial count). A spray charges a
// drop through its surface, so the charge grows as the radius squared: on
// average 1.2 e at 0.2 um, 2.8 e at 0.6 um, 8.2 e at 1.2 um.
int draw_charge(double radius, Random_Source& random);

// One X-ray pulse acting on a drop that carries `charge` elementary
// charges; returns its charge after the pulse. One uniform draw decides,
// with the probabilities of `options`:
//   xray_one / 2  one charge gained       (12.5 % by default)
//   xray_one / 2  one charge lost         (12.5 %)
//   xray_two / 2  two charges gained      ( 2.5 %)
//   xray_two / 2  two charges lost        ( 2.5 %)
//   the rest      no change               (70 %)
// Charges stay positive: a loss that would leave the drop with no charge
// (or, when options.neutral_drops allows neutral drops, with less than
// none) does not happen, and the drop keeps its charge.
int xray_pulse(int charge, const Model_Options& options, Random_Source& random);

#endif
