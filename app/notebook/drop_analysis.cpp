/*
 * Pairs notebook rows into drops and analyses each drop. Drop_Table::add finds or creates a drop
 * by its key and adds the row's velocity to that drop's sum for its field state. It then analyses
 * that one drop again and moves the drop's part of the running estimate through tally.
 * analyse_drops feeds rows through a Drop_Table. estimate_e sums a list of analyses afresh, and
 * left_out_text words the counts it leaves out.
 */
#include "app/notebook/drop_analysis.h"

#include "app/physics.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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
  // Both zeros compare equal, so this turns -0 into +0. A NaN is the only value unequal to itself,
  // and it becomes the one standard NaN, so equal inputs give equal keys.
  if (v == 0) v = 0;
  if (v != v) v = NAN;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

void analyse(Drop_Analysis& d, double off_sum, double up_sum, double down_sum) {
  // Each early return below leaves a non-empty note, which makes analysed() false, with radius and
  // charge NaN.
  d.radius = d.charge = NAN;
  d.whole = 0;
  d.left_out = Drop_Analysis::COUNTED;
  if (!d.off_rows) {
    d.note = "falta: campo desligado";
    return;
  }
  if (!d.up_rows && !d.down_rows) {
    d.note = "falta: campo ligado";
    return;
  }
  const double off = off_sum / d.off_rows;
  // Written negated so that a NaN mean stops here, as does zero or a rise.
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
  // Each kind's charge is weighted by its rows: 2 up rows giving q1 and 1 down row giving q2 give
  // (2 q1 + q2) / 3.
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
  // Rounds halves away from zero: a ratio of 2.5 gives 3, and -2.5 gives -3.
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

size_t Drop_Table::add(const Measurement& m) {
  // emplace inserts only for a new key, mapping it to drops_.size(), the slot push_back is about
  // to fill. For a known key it leaves the map as it was and found.second is false.
  const auto found = index_.emplace(
      Key(m.group, m.session, m.spray, m.drop, key_bits(m.density), key_bits(m.voltage)), drops_.size());
  const size_t i = found.first->second;
  if (found.second) {
    drops_.push_back({m.group, m.session, m.spray, m.drop, m.density, m.voltage, 0, 0, 0, NAN, NAN, 0, "",
                      Drop_Analysis::COUNTED});
    sums_.push_back({});
  }
  Drop_Analysis& d = drops_[i];
  Sums& s = sums_[i];
  // Its part in the estimate goes, to come back as its new analysis says
  // (a new drop has none yet).
  if (!found.second) tally(d, -1);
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
  tally(d, +1);
  return i;
}

void Drop_Table::tally(const Drop_Analysis& d, int sign) {
  // An unanalysed drop is skipped when taken away and when added, so the counts stay balanced.
  if (!d.analysed()) return;
  switch (d.left_out) {
    case Drop_Analysis::FAR_FROM_A_WHOLE: far_from_whole_ += sign; break;
    case Drop_Analysis::WHOLE_ZERO: zero_ += sign; break;
    case Drop_Analysis::CHARGE_NEGATIVE: negative_ += sign; break;
    case Drop_Analysis::COUNTED:
      // These sums are taken away and added again on every row of a drop, not summed afresh.
      charge_sum_ += sign * (long double)d.charge;
      whole_sum_ += sign * d.whole;
      estimate_drops_ += sign;
      break;
  }
}

void Drop_Table::clear() {
  drops_.clear();
  sums_.clear();
  index_.clear();
  charge_sum_ = 0;
  whole_sum_ = 0;
  estimate_drops_ = far_from_whole_ = zero_ = negative_ = 0;
}

E_Estimate Drop_Table::estimate() const {
  // With no counted drop the estimate is NaN, rather than a division by a zero whole sum.
  return {estimate_drops_ ? double(charge_sum_ / whole_sum_) : NAN, estimate_drops_, far_from_whole_, zero_,
          negative_};
}

std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows) {
  Drop_Table table;
  for (const Measurement& m : rows) table.add(m);
  return table.drops();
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
  // Sums afresh in double, so Drop_Table::estimate differs from this only by rounding.
  if (e.drops) e.e = charge / whole;
  return e;
}

std::string left_out_text(const E_Estimate& e) {
  std::string s;
  const auto part = [&s](int n, const char* why) {
    if (n == 0) return;
    // For example, far_from_whole 2 and zero 1 give "fora da estimativa: 2 gotas longe de um
    // inteiro, 1 gota com n = 0". A count of 0 adds nothing.
    s += (s.empty() ? "fora da estimativa: " : ", ") + std::to_string(n) + (n == 1 ? " gota " : " gotas ") + why;
  };
  part(e.far_from_whole, "longe de um inteiro");
  part(e.zero, "com n = 0");
  part(e.negative, "com carga negativa");
  return s;
}
