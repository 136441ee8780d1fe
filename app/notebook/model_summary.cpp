#include "app/notebook/model_summary.h"

#include "app/model/decimal.h"

#include <string>

namespace {

// A probability as a percentage to a tenth, without a needless ",0".
std::string percent(double p) {
  std::string t = fixed_text(p * 100, 1);
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ",0") == 0) t.resize(t.size() - 2);
  return t + " %";
}

}  // namespace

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
  return s.empty() ? "Modelo original" : "Modelo: " + s;
}
