#include "app/notebook/drop_analysis.h"

#include "app/physics.h"

#include <cmath>
#include <cstdint>
#include <cstring>

double Drop_Analysis::charge_ratio() const { return charge / ELEMENTARY_CHARGE; }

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

void analyse(Drop_Analysis& d, double off_sum, double up_sum, double down_sum) {
  d.radius = d.charge = NAN;
  d.whole = 0;
  if (!d.off_rows) {
    d.note = "falta: campo desligado";
    return;
  }
  if (!d.up_rows && !d.down_rows) {
    d.note = "falta: campo ligado";
    return;
  }
  const double off = off_sum / d.off_rows;
  if (!(off > 0)) {
    d.note = "sem campo não cai: sem raio";
    return;
  }
  const double radius = drop_radius(off, d.density);
  // A fall so fast, or an oil so light, that no radius the computer can
  // hold gives it.
  if (!std::isfinite(radius)) {
    d.note = "raio sem sentido";
    return;
  }
  double weighted = 0;
  if (d.up_rows) weighted += d.up_rows * drop_charge(radius, off, up_sum / d.up_rows, d.voltage, -1);
  if (d.down_rows) weighted += d.down_rows * drop_charge(radius, off, down_sum / d.down_rows, d.voltage, +1);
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
}

}  // namespace

size_t Drop_Table::add(const Measurement& m) {
  const auto found =
      index_.emplace(Key(m.session, m.spray, m.drop, key_bits(m.density), key_bits(m.voltage)), drops_.size());
  const size_t i = found.first->second;
  if (found.second) {
    drops_.push_back({m.session, m.spray, m.drop, m.density, m.voltage, 0, 0, 0, NAN, NAN, 0, ""});
    sums_.push_back({});
  }
  Drop_Analysis& d = drops_[i];
  Sums& s = sums_[i];
  const bool counted = d.analysed() && d.whole >= 1;
  if (counted) {
    charge_sum_ -= d.charge;
    whole_sum_ -= d.whole;
    estimate_drops_--;
  }
  const double v = m.velocity();
  if (m.field == 0) {
    d.off_rows++;
    s.off += v;
  } else if (m.field < 0) {
    d.up_rows++;
    s.up += v;
  } else {
    d.down_rows++;
    s.down += v;
  }
  analyse(d, s.off, s.up, s.down);
  if (d.analysed() && d.whole >= 1) {
    charge_sum_ += d.charge;
    whole_sum_ += d.whole;
    estimate_drops_++;
  }
  return i;
}

void Drop_Table::clear() {
  drops_.clear();
  sums_.clear();
  index_.clear();
  charge_sum_ = 0;
  whole_sum_ = 0;
  estimate_drops_ = 0;
}

E_Estimate Drop_Table::estimate() const {
  return {estimate_drops_ ? double(charge_sum_ / whole_sum_) : NAN, estimate_drops_};
}

std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows) {
  Drop_Table table;
  for (const Measurement& m : rows) table.add(m);
  return table.drops();
}

E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops) {
  double charge = 0;
  long whole = 0;
  int count = 0;
  for (const Drop_Analysis& d : drops)
    if (d.analysed() && d.whole >= 1) {
      charge += d.charge;
      whole += d.whole;
      count++;
    }
  return {count ? charge / whole : NAN, count};
}
