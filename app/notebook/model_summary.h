// The teacher's options as the notebook names them to the class.
#ifndef APP_NOTEBOOK_MODEL_SUMMARY_H
#define APP_NOTEBOOK_MODEL_SUMMARY_H

#include "app/model/model_options.h"

#include <string>

// "Modelo original" for the clean model (numbers that play no part left
// out); otherwise "Modelo" and what the options add, in Portuguese, with
// the numbers that then play a part and differ from their defaults, or
// matter to the reader (the temperature of Brownian motion). Either way
// the viscosity of the air in force comes right after "Modelo", for the
// students who compute by hand:
//   "Modelo original (η = 1,856 × 10⁻⁵ Pa·s)"
//   "Modelo (η = 1,856 × 10⁻⁵ Pa·s): movimento browniano, empuxo, T = 300 K"
//   "Modelo (η = 1,813 × 10⁻⁵ Pa·s): viscosidade de Sutherland, T = 293,15 K"
std::string model_summary(const Model_Options& options);

// The viscosity of the air in force, to four significant digits:
// "η = 1,856 × 10⁻⁵ Pa·s" (the fixed value), or Sutherland's at the
// options' temperature.
std::string viscosity_text(const Model_Options& options);

#endif
