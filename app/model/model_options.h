// The teacher's model options: which parts of a real experiment the
// simulation adds to its clean model, and with which numbers.
//
// A default-constructed Model_Options is the clean model: every switch off,
// every number at its default. The options are plain data; the physics that
// reads them is in app/model/drop_model.h, app/model/brownian.h and app/model/drop_draws.h.
//
// Text form
// ---------
// One line of ASCII words separated by blanks, the same for the settings
// file and for a field of a notebook row, so that a row always carries the
// model it was measured with. It opens with the version, "v1"; each switch
// that is on adds its word, each number that differs from its default adds
// name=value (C locale, the shortest text that reads back exactly). Words
// that are absent mean off, numbers that are absent their defaults: the
// defaults belong to the version and never change within it.
//
//   v1                                       the clean model
//   v1 browniano empuxo deslizamento T=300   Brownian motion and buoyancy at
//                                            300 K, the slip correction
//
// Words: browniano, continuo, semente=N (a whole number, 0 to 2^64 - 1),
// empuxo, deslizamento, sutherland, neutras, sem-e; numbers T (K), p (Pa),
// b (Pa m), raios-x=ONE/TWO (the two pulse probabilities). The text never
// holds a semicolon, a quotation mark, a comma or a line break, and is at
// most MODEL_TEXT_MAX characters long.
#ifndef APP_MODEL_MODEL_OPTIONS_H
#define APP_MODEL_MODEL_OPTIONS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct Model_Options {
  // Brownian motion: every motion step adds a random displacement to each
  // drop, sideways too (app/model/brownian.h).
  bool brownian = false;
  // The temperature of the air, K, for Brownian motion, the density of the
  // air (buoyancy) and its viscosity (Sutherland's formula).
  double temperature = 293.15;

  // Continuous sizes and charges: a spray draws radii from 0.2 to 1.2 um
  // and charges from 1 to 10 e (app/model/drop_draws.h) instead of 0.3, 0.6 or
  // 0.9 um and 1 to 3 e.
  bool continuous = false;
  // Set: the program's random numbers start from this seed, so a lesson can
  // be prepared and repeated draw for draw. Unset: from the clock.
  std::optional<std::uint64_t> seed;

  // Buoyancy: the weight of the air a drop displaces is subtracted from its
  // own (air density from temperature and pressure).
  bool buoyancy = false;
  // The slip correction: the drag is divided by 1 + b / (p r) in place of
  // the clean model's small correction term.
  bool slip = false;
  double slip_constant = 8.2e-3;  // b, Pa m
  double pressure = 101325;       // p, Pa; also for the density of the air

  // The viscosity of the air from the temperature (Sutherland's formula)
  // instead of the fixed 1.856e-5 Pa s.
  bool sutherland = false;

  // An X-ray pulse may leave a drop without charge.
  bool neutral_drops = false;
  // The analysis shows no reference marks or values of e.
  bool hide_e = false;

  // What one X-ray pulse does to each drop in view: with probability
  // xray_one it gains or loses one elementary charge, with xray_two two
  // (gain and loss equally likely); otherwise nothing (app/model/drop_draws.h).
  double xray_one = 0.25;
  double xray_two = 0.05;

  bool operator==(const Model_Options& o) const;
  bool operator!=(const Model_Options& o) const { return !(*this == o); }
};

// True when no switch is on: the velocities are the clean model's (the
// numbers may still differ from their defaults; they then play no part).
bool is_clean_model(const Model_Options& options);

// True when every number is one the physics can use: a temperature and a
// pressure finite and above 0, b finite and not below 0, the two pulse
// probabilities finite, not below 0, adding up to at most 1.
bool valid_model_options(const Model_Options& options);

// The longest text model_options_text gives.
const std::size_t MODEL_TEXT_MAX = 300;

// The text form (above) of valid options.
std::string model_options_text(const Model_Options& options);

// Reads the text form; blanks (spaces, tabs, line ends) around and between
// the words are allowed, and the words may stand in any order. An empty
// text is the clean model (rows written before the model was recorded).
// True with `options` filled when the text is well formed and the options
// valid; false, with `options` the clean model, for anything else: another
// version, an unknown or repeated word, a number that is not one or is out
// of range.
bool read_model_options(const std::string& text, Model_Options& options);

#endif
