#include "app/model/drop_analysis.h"

#include "app/model/drop_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

double Drop_Analysis::charge_ratio() const { return charge / ELEMENTARY_CHARGE; }

double Drop_Analysis::change_ratio() const { return change / ELEMENTARY_CHARGE; }

bool Drop_Analysis::change_far_from_whole() const {
  return has_change() && std::fabs(change_ratio() - change_whole) > FAR_FROM_WHOLE;
}

bool Drop_Analysis::change_counted() const {
  return has_change() && change_whole != 0 && !change_far_from_whole();
}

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

// The analysis of one charge state from the sums of its drop's field-off
// velocities and of its own field-on ones.
void analyse(Drop_Analysis& d, double off_sum, double up_sum, double down_sum) {
  d.radius = d.charge = d.change = NAN;
  d.whole = d.change_whole = 0;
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
  if (!(off > 0)) {
    d.note = "sem campo não cai: sem raio";
    return;
  }
  const double radius = drop_radius(off, d.density, d.model);
  // A fall so fast, or an oil so light, that no radius the computer can
  // hold gives it.
  if (!std::isfinite(radius)) {
    d.note = "raio sem sentido";
    return;
  }
  double weighted = 0;
  if (d.up_rows) weighted += d.up_rows * drop_charge(radius, off, up_sum / d.up_rows, d.voltage, -1, d.model);
  if (d.down_rows)
    weighted += d.down_rows * drop_charge(radius, off, down_sum / d.down_rows, d.voltage, +1, d.model);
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

// The changes of a drop's charge, from each analysed state to the next
// (`states` in increasing order of pulses). Charges are at most 1e9 e, so
// the whole number of a change fits a long.
template <class Entry_Of>
void find_changes(const std::vector<size_t>& states, Entry_Of entry) {
  const Drop_Analysis* before = nullptr;
  for (size_t i : states) {
    Drop_Analysis& d = entry(i);
    if (!d.analysed()) continue;
    if (before) {
      d.change = d.charge - before->charge;
      d.change_whole = std::lround(d.change / ELEMENTARY_CHARGE);
    }
    before = &d;
  }
}

}  // namespace

size_t Drop_Table::add(const Measurement& m) {
  const Model_Options model = velocity_model(m.model);
  const auto found = index_.emplace(Key(m.group, m.session, m.spray, m.drop, key_bits(m.density),
                                        key_bits(m.voltage), model_options_text(model)),
                                    rows_.size());
  const size_t k = found.first->second;
  if (found.second) rows_.emplace_back();
  // Its part in the estimates goes, to come back as its new analysis says
  // (a new drop has none yet).
  tally(rows_[k], -1);

  const double v = m.velocity();
  size_t at;
  if (m.field == 0) {
    Drop_Rows& d = rows_[k];
    d.off_rows++;
    d.off_sum += v;
    at = d.entries.empty() ? state_entry(k, m) : d.entries.front();
    for (size_t i : rows_[k].entries)
      if (drops_[i].pulses == m.pulses) at = i;
  } else {
    at = state_entry(k, m);
    Drop_Analysis& e = drops_[at];
    State_Sums& s = sums_[at];
    if (m.field < 0) {
      e.up_rows++;
      s.up += v;
    } else {
      e.down_rows++;
      s.down += v;
    }
  }

  Drop_Rows& d = rows_[k];
  for (size_t i : d.entries) {
    drops_[i].off_rows = d.off_rows;
    analyse(drops_[i], d.off_sum, sums_[i].up, sums_[i].down);
  }
  find_changes(d.entries, [this](size_t i) -> Drop_Analysis& { return drops_[i]; });
  tally(d, +1);

  changed_ = d.entries;
  std::sort(changed_.begin(), changed_.end());
  return at;
}

size_t Drop_Table::state_entry(size_t k, const Measurement& m) {
  Drop_Rows& d = rows_[k];
  for (size_t i : d.entries)
    if (drops_[i].pulses == m.pulses) return i;
  // A drop timed with the field off only has one entry, with no state yet:
  // its first field-on row gives it one.
  if (m.field != 0 && d.entries.size() == 1 && !drops_[d.entries[0]].up_rows && !drops_[d.entries[0]].down_rows) {
    drops_[d.entries[0]].pulses = m.pulses;
    return d.entries[0];
  }
  const size_t i = drops_.size();
  drops_.push_back({m.group, m.session, m.spray, m.drop, m.density, m.voltage, velocity_model(m.model), m.pulses, 0,
                    0, 0, NAN, NAN, 0, "", Drop_Analysis::COUNTED, NAN, 0});
  sums_.push_back({});
  const auto place = std::upper_bound(d.entries.begin(), d.entries.end(), m.pulses,
                                      [this](int pulses, size_t e) { return pulses < drops_[e].pulses; });
  d.entries.insert(place, i);
  return i;
}

void Drop_Table::tally(Drop_Rows& d, int sign) {
  if (d.counted > 0) estimate_drops_ -= 1;
  for (size_t i : d.entries) {
    const Drop_Analysis& e = drops_[i];
    if (e.change_counted()) {
      change_sum_ += sign * std::fabs((long double)e.change);
      change_whole_sum_ += sign * std::labs(e.change_whole);
      changes_ += sign;
    } else if (e.change_far_from_whole()) {
      changes_far_ += sign;
    }
    if (!e.analysed()) continue;
    switch (e.left_out) {
      case Drop_Analysis::FAR_FROM_A_WHOLE: far_from_whole_ += sign; break;
      case Drop_Analysis::WHOLE_ZERO: zero_ += sign; break;
      case Drop_Analysis::CHARGE_NEGATIVE: negative_ += sign; break;
      case Drop_Analysis::COUNTED:
        charge_sum_ += sign * (long double)e.charge;
        whole_sum_ += sign * e.whole;
        estimate_charges_ += sign;
        d.counted += sign;
        break;
    }
  }
  if (d.counted > 0) estimate_drops_ += 1;
}

void Drop_Table::clear() { *this = Drop_Table(); }

E_Estimate Drop_Table::estimate() const {
  return {estimate_charges_ ? double(charge_sum_ / whole_sum_) : NAN,
          estimate_drops_,
          estimate_charges_,
          far_from_whole_,
          zero_,
          negative_,
          changes_ ? double(change_sum_ / change_whole_sum_) : NAN,
          changes_,
          changes_far_};
}

std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows) {
  Drop_Table table;
  for (const Measurement& m : rows) table.add(m);
  return table.drops();
}

E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops) {
  double charge = 0, change = 0;
  long whole = 0, change_whole = 0;
  E_Estimate e{NAN, 0, 0, 0, 0, 0, NAN, 0, 0};
  std::set<std::tuple<std::string, std::string, int, int, uint64_t, uint64_t, std::string>> counted_drops;
  for (const Drop_Analysis& d : drops) {
    if (d.change_counted()) {
      change += std::fabs(d.change);
      change_whole += std::labs(d.change_whole);
      e.changes++;
    } else if (d.change_far_from_whole()) {
      e.changes_far_from_whole++;
    }
    if (!d.analysed()) continue;
    switch (d.left_out) {
      case Drop_Analysis::FAR_FROM_A_WHOLE: e.far_from_whole++; break;
      case Drop_Analysis::WHOLE_ZERO: e.zero++; break;
      case Drop_Analysis::CHARGE_NEGATIVE: e.negative++; break;
      case Drop_Analysis::COUNTED:
        charge += d.charge;
        whole += d.whole;
        e.charges++;
        counted_drops.emplace(d.group, d.session, d.spray, d.drop, key_bits(d.density), key_bits(d.voltage),
                              model_options_text(d.model));
        break;
    }
  }
  e.drops = int(counted_drops.size());
  if (e.charges) e.e = charge / whole;
  if (e.changes) e.change_e = change / change_whole;
  return e;
}

std::string left_out_text(const E_Estimate& e) {
  std::string s;
  const auto part = [&s](int n, const char* one, const char* many, const char* why) {
    if (n == 0) return;
    s += (s.empty() ? "fora da estimativa: " : ", ") + std::to_string(n) + (n == 1 ? one : many) + why;
  };
  part(e.far_from_whole, " gota ", " gotas ", "longe de um inteiro");
  part(e.zero, " gota ", " gotas ", "com n = 0");
  part(e.negative, " gota ", " gotas ", "com carga negativa");
  part(e.changes_far_from_whole, " diferença ", " diferenças ", "longe de um inteiro");
  return s;
}
