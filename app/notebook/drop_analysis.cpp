#include "app/notebook/drop_analysis.h"

#include "app/physics.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

double Drop_Analysis::charge_ratio() const { return charge / ELEMENTARY_CHARGE; }

const char* Drop_Analysis::left_out_note() const {
  switch (left_out) {
    case FAR_FROM_A_WHOLE: return "longe de um inteiro: meça de novo";
    case WHOLE_ZERO: return "n = 0: fora da estimativa";
    case CHARGE_NEGATIVE: return "carga negativa: fora da estimativa";
    case COUNTED: break;
  }
  return "";
}

namespace {

// The bits of an input value, with every zero and every not-a-number the
// same: rows of one run hold the same inputs, whatever was typed.
uint64_t key_bits(double v) {
  if (v == 0) v = 0;
  if (v != v) v = NAN;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

using Drop_Key = std::tuple<std::string, std::string, int, int, uint64_t, uint64_t>;

// The sums of one drop's velocities, by field state.
struct Sums {
  double off = 0, up = 0, down = 0;
};

void analyse(Drop_Analysis& d, const Sums& s) {
  if (!d.off_rows) {
    d.note = "falta: campo desligado";
    return;
  }
  if (!d.up_rows && !d.down_rows) {
    d.note = "falta: campo ligado";
    return;
  }
  const double off = s.off / d.off_rows;
  const double radius = drop_radius(off, d.density);
  if (!std::isfinite(radius)) {
    d.note = "sem campo não cai: sem raio";
    return;
  }
  double weighted = 0;
  if (d.up_rows) weighted += d.up_rows * drop_charge(radius, off, s.up / d.up_rows, d.voltage, -1);
  if (d.down_rows) weighted += d.down_rows * drop_charge(radius, off, s.down / d.down_rows, d.voltage, +1);
  const double charge = weighted / (d.up_rows + d.down_rows);
  // A ratio this large comes only from absurd inputs; its whole number
  // would not even fit a long.
  if (!std::isfinite(charge) || std::fabs(charge / ELEMENTARY_CHARGE) > 1e9) {
    d.note = "carga sem sentido (tensão 0?)";
    return;
  }
  d.radius = radius;
  d.charge = charge;
  d.whole = std::lround(charge / ELEMENTARY_CHARGE);
  d.note = "";
  // Far from a whole number first: measuring again mends it, whatever
  // whole number is nearest.
  d.left_out = std::fabs(d.charge_ratio() - d.whole) > FAR_FROM_WHOLE ? Drop_Analysis::FAR_FROM_A_WHOLE
               : d.whole == 0                                         ? Drop_Analysis::WHOLE_ZERO
               : d.whole < 0                                          ? Drop_Analysis::CHARGE_NEGATIVE
                                                                      : Drop_Analysis::COUNTED;
}

}  // namespace

std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows) {
  std::vector<Drop_Analysis> drops;
  std::vector<Sums> sums;
  std::map<Drop_Key, size_t> index;
  for (const Measurement& m : rows) {
    const auto found =
        index.emplace(Drop_Key(m.group, m.session, m.spray, m.drop, key_bits(m.density), key_bits(m.voltage)),
                      drops.size());
    const size_t i = found.first->second;
    if (found.second) {
      drops.push_back({m.group, m.session, m.spray, m.drop, m.density, m.voltage, 0, 0, 0, NAN, NAN, 0, "",
                       Drop_Analysis::COUNTED});
      sums.push_back({});
    }
    const double v = m.velocity();
    if (m.field == 0) {
      drops[i].off_rows++;
      sums[i].off += v;
    } else if (m.field < 0) {
      drops[i].up_rows++;
      sums[i].up += v;
    } else {
      drops[i].down_rows++;
      sums[i].down += v;
    }
  }
  for (size_t i = 0; i < drops.size(); i++) analyse(drops[i], sums[i]);
  return drops;
}

E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops) {
  double charge = 0;
  long whole = 0;
  E_Estimate e{NAN, 0, 0, 0, 0};
  for (const Drop_Analysis& d : drops) {
    if (!d.analysed()) continue;
    switch (d.left_out) {
      case Drop_Analysis::FAR_FROM_A_WHOLE: e.far_from_whole++; break;
      case Drop_Analysis::WHOLE_ZERO: e.zero++; break;
      case Drop_Analysis::CHARGE_NEGATIVE: e.negative++; break;
      case Drop_Analysis::COUNTED:
        charge += d.charge;
        whole += d.whole;
        e.drops++;
        break;
    }
  }
  if (e.drops) e.e = charge / whole;
  return e;
}

std::string left_out_text(const E_Estimate& e) {
  std::string s;
  const auto part = [&s](int n, const char* why) {
    if (n == 0) return;
    s += (s.empty() ? "fora da estimativa: " : ", ") + std::to_string(n) + (n == 1 ? " gota " : " gotas ") + why;
  };
  part(e.far_from_whole, "longe de um inteiro");
  part(e.zero, "com n = 0");
  part(e.negative, "com carga negativa");
  return s;
}
