#include "app/notebook/model_summary.h"

#include "app/model/decimal.h"
#include "app/model/drop_constants.h"
#include "app/model/drop_model.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A probability as a percentage to a tenth, without a needless ",0".
std::string percent(double p) {
  std::string t = fixed_text(p * 100, 1);
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ",0") == 0) t.resize(t.size() - 2);
  return t + " %";
}

// A positive number in scientific notation as a worksheet writes it, with
// four significant digits: "1,856 × 10⁻⁵".
std::string scientific(double value) {
  if (!(value > 0) || !std::isfinite(value)) return decimal_text(value);
  int exponent = int(std::floor(std::log10(value)));
  std::string mantissa = fixed_text(value / std::pow(10.0, exponent), 3);
  // 9,9996 rounds up to 10,000: one digit more in the exponent instead.
  if (mantissa.compare(0, 2, "10") == 0) mantissa = fixed_text(value / std::pow(10.0, ++exponent), 3);
  static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string power;
  for (const char c : std::to_string(std::abs(exponent))) power += digits[c - '0'];
  return mantissa + " × 10" + (exponent < 0 ? "⁻" : "") + power;
}

}  // namespace

std::string viscosity_text(const Model_Options& o) {
  return "η = " + scientific(o.sutherland ? air_viscosity(o.temperature) : AIR_VISCOSITY) + " Pa·s";
}

std::string model_summary(const Model_Options& o) {
  const Model_Options d;
  std::string s;
  const auto add = [&s](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
  if (o.brownian) add("movimento browniano");
  if (o.continuous) add("tamanhos e cargas contínuos");
  if (o.seed) add("semente " + std::to_string(*o.seed));
  if (o.buoyancy) add("empuxo");
  if (o.slip) add("deslizamento");
  if (o.sutherland) add("viscosidade de Sutherland");
  if (o.neutral_drops) add("gotas neutras");
  if (o.hide_e) add("e oculto");
  if (o.brownian || o.buoyancy || o.sutherland) add("T = " + decimal_text(o.temperature) + " K");
  if ((o.buoyancy || o.slip) && o.pressure != d.pressure) add("p = " + decimal_text(o.pressure) + " Pa");
  if (o.slip && o.slip_constant != d.slip_constant) add("b = " + decimal_text(o.slip_constant) + " Pa·m");
  if (o.xray_one != d.xray_one || o.xray_two != d.xray_two)
    add("raios X: " + percent(o.xray_one) + " ±1 e, " + percent(o.xray_two) + " ±2 e");
  // The viscosity comes first, where a line cut short at the window's edge
  // still shows it: the worksheets have the class copy it from here.
  const std::string head = "(" + viscosity_text(o) + ")";
  return s.empty() ? "Modelo original " + head : "Modelo " + head + ": " + s;
}
