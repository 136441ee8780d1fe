// The numbers of the drop model (app/model/drop_model.h). Each is the
// double the velocity has always been computed with, so that with every
// option off the velocities are those of the experiment's own model to the
// last bit.
#ifndef APP_MODEL_DROP_CONSTANTS_H
#define APP_MODEL_DROP_CONSTANTS_H

const double DROP_KILO = 1000;                 // g/cm^3 -> kg/m^3, and N -> the mm/s scale
const double PLATE_GAP = 0.005;                // m: the 5 mm region between the plates
const double FOUR_THIRDS_PI = 4.1887902047863905;
const double GRAVITY = 9.79;                   // m/s^2
const double SIX_PI = 18.84955592153876;
const double AIR_VISCOSITY = 1.856e-05;        // Pa s, fixed in the clean model
// The clean model's small correction of the drag: the viscosity is raised
// by the factor 1 + CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR).
const double CORRECTION_NUMERATOR = 4.62789337093653e-05;
const double CORRECTION_RADIUS_FACTOR = 92340;


// The charge the spray gives per unit, in coulombs: in the clean model
// every drop carries 1, 2 or 3 of it.
const double ELEMENTARY_CHARGE = 1.60217646e-19;

#endif
