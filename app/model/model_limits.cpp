#include "app/model/model_limits.h"

#include "app/model/decimal.h"
#include "app/model/drop_model.h"

#include <charconv>
#include <cmath>

namespace {

const double CELSIUS_ZERO = 273.15;  // K
const double REGION_HEIGHT = 5;      // mm
const double SHORTEST_CROSSING = 1;  // s: a drop faster than this cannot be timed

// A number as the dialog shows it: a decimal comma, at most nine
// significant digits (101.325 * 1000 reads 101325, not 101325.00000000001).
std::string number_text(double v) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

bool within(double v, double lowest, double highest) { return lowest <= v && v <= highest; }

// Whether a drop falling at `v` mm/s can be watched.
bool watchable(double v) { return std::isfinite(v) && std::fabs(v) * SHORTEST_CROSSING <= REGION_HEIGHT; }

bool any_watchable(const std::vector<double>& radii, double density, const Model_Options& options) {
  for (double r : radii)
    if (watchable(drop_velocity(r, 0, density, 0, 0, options))) return true;
  return false;
}

}  // namespace

std::vector<std::string> model_range_warnings(const Model_Options& o) {
  std::vector<std::string> said;
  const double t = o.temperature, p = o.pressure, b = o.slip_constant;
  if (!within(t, TEMPERATURE_LOWEST, TEMPERATURE_HIGHEST)) {
    // A reading in °C, to a hundredth of a degree at least (1e-300 is no
    // thermometer's).
    if (within(t + CELSIUS_ZERO, TEMPERATURE_LOWEST, TEMPERATURE_HIGHEST) && std::fabs(t) >= 0.01)
      said.push_back(number_text(t) + " K: queria dizer " + number_text(t) + " °C = " + fixed_text(t + CELSIUS_ZERO, 2) +
                     " K?");
    else
      said.push_back("A temperatura " + number_text(t) + " K está fora da faixa em que o modelo vale (200 a 400 K).");
  }
  if (!within(p, PRESSURE_LOWEST, PRESSURE_HIGHEST)) {
    if (within(p * 1000, PRESSURE_LOWEST, PRESSURE_HIGHEST))
      said.push_back(number_text(p) + " Pa: queria dizer " + number_text(p) + " kPa = " + number_text(p * 1000) +
                     " Pa?");
    else
      said.push_back("A pressão " + number_text(p) + " Pa está fora da faixa em que o modelo vale (1000 a 200000 Pa).");
  }
  if (!within(b, SLIP_CONSTANT_LOWEST, SLIP_CONSTANT_HIGHEST)) {
    if (within(b / 1000, SLIP_CONSTANT_LOWEST, SLIP_CONSTANT_HIGHEST))
      said.push_back("b = " + number_text(b) + " Pa·m: queria dizer " + number_text(b) + " × 10⁻³ Pa·m = " +
                     number_text(b / 1000) + " Pa·m?");
    else
      said.push_back("b = " + number_text(b) +
                     " Pa·m está fora da faixa em que o modelo vale (0,00082 a 0,082 Pa·m, em torno de 0,0082).");
  }
  return said;
}

std::string unseen_spray_reason(const std::vector<double>& radii, double density, const Model_Options& options) {
  if (radii.empty() || any_watchable(radii, density, options)) return "";
  // Short enough for the one line of the experiment's window: the values
  // are in the notebook's header and in the dialog, which names each.
  const std::string what = "Nenhuma gota visível: todas cruzam a região em menos de 1 s. Confira ";
  // The clean model would have shown some: the teacher's numbers are the
  // cause, and those out of their ranges are named.
  const Model_Options v = velocity_model(options);
  if (!is_clean_model(v) && any_watchable(radii, density, Model_Options())) {
    std::vector<std::string> names;
    if ((v.buoyancy || v.sutherland) && !within(v.temperature, TEMPERATURE_LOWEST, TEMPERATURE_HIGHEST))
      names.push_back("T");
    if ((v.buoyancy || v.slip) && !within(v.pressure, PRESSURE_LOWEST, PRESSURE_HIGHEST)) names.push_back("p");
    if (v.slip && !within(v.slip_constant, SLIP_CONSTANT_LOWEST, SLIP_CONSTANT_HIGHEST)) names.push_back("b");
    std::string list;
    for (size_t i = 0; i < names.size(); i++)
      list += (i == 0 ? "" : i + 1 == names.size() ? " e " : ", ") + names[i];
    return what + (list.empty() ? "as configurações do professor." : list + " nas configurações do professor.");
  }
  return what + "a densidade do óleo (" + number_text(density) + " g/cm³).";
}
