// The teacher's options as the notebook names them to the class.
#ifndef APP_NOTEBOOK_MODEL_SUMMARY_H
#define APP_NOTEBOOK_MODEL_SUMMARY_H

#include "app/model/model_options.h"

#include <string>

// "Modelo original" for the clean model (numbers that play no part left
// out); otherwise "Modelo: " and what the options add, in Portuguese, with
// the numbers that then play a part and differ from their defaults, or
// matter to the reader (the temperature of Brownian motion):
//   "Modelo: movimento browniano, empuxo, T = 300 K"
//   "Modelo: tamanhos e cargas contínuos (semente 2026), e oculto"
std::string model_summary(const Model_Options& options);

#endif
