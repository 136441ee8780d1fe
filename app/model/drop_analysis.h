// From the notebook's rows to each drop's radius, its charges and the
// changes of its charge.
//
// Rows are paired by drop: the same group, session, spray and drop number,
// at the same density and voltage, under the same model (the part of the
// teacher's options that the velocities depend on, velocity_model() in
// app/model/drop_model.h). (The group keeps apart the drops of two computers
// whose programs happened to start in the same second.) Each row is
// analysed with the model it was measured with (drop_radius and
// drop_charge in app/model/drop_model.h).
//
// X-ray pulses change a drop's charge, never its size. So a drop's radius
// comes from the mean of all its field-off velocities, and it has one
// charge per charge state: its field-on rows are grouped by their pulse
// count (Measurement::pulses), and each group's charge comes from each kind
// of field-on row (up, down) against the field-off mean, weighted by the
// number of rows of the kind, so that the charge is the mean over the
// state's field-on rows. Each state with a charge after the first also has
// the change from the state before it: a whole number of elementary
// charges, as the pulses add or take them away.
//
// One entry per drop and charge state: a drop that was never pulsed has
// one entry, as has a drop timed with the field off only.
#ifndef APP_MODEL_DROP_ANALYSIS_H
#define APP_MODEL_DROP_ANALYSIS_H

#include "app/model/model_options.h"
#include "app/model/measurement.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// How far q / e (or a change of the charge over e) may be from its whole
// number for the charge to count in the class's estimate; one further off
// was most likely timed wrongly.
const double FAR_FROM_WHOLE = 0.25;

struct Drop_Analysis {
  std::string group;    // the drop, as its rows name it: group ("" on the computer that recorded it),
  std::string session;  // session,
  int spray;            // spray,
  int drop;             // number within the spray,
  double density;       // the run's density, g/cm^3,
  double voltage;       // and voltage, V,
  Model_Options model;  // and the model it moved under (velocity_model() of its rows')
  int pulses;      // the charge state: the X-ray pulses before its field-on rows
                   // (before its first row while it has none)
  int off_rows;    // rows of the drop timed with the field off (all its states share them)
  int up_rows;     // rows of this state timed with the field up
  int down_rows;   // ... with the field down
  double radius;   // m; not a number unless analysed
  double charge;   // C; not a number unless analysed
  long whole;      // the whole number nearest to charge / e; 0 unless analysed
  const char* note;  // why it is not analysed (Portuguese), or "" when it is
  // Why an analysed charge is left out of the class's estimate of e;
  // COUNTED when it is not (and for an entry not analysed).
  enum Left_Out { COUNTED, FAR_FROM_A_WHOLE, WHOLE_ZERO, CHARGE_NEGATIVE } left_out;
  // The change of the charge since the drop's charge state before this one
  // (the one with the next fewer pulses that has a charge), C: not a number
  // for the drop's first charge, and unless analysed.
  double change;
  long change_whole;  // the whole number nearest to change / e; 0 without a change

  bool analysed() const { return !*note; }
  // Whether it is part of the class's estimate of e.
  bool counted() const { return analysed() && left_out == COUNTED; }
  // Why it is left out, as the table says it ("longe de um inteiro: meça de
  // novo", ...), or "" when it counts.
  const char* left_out_note() const;
  // The charge in elementary charges, q / e.
  double charge_ratio() const;

  // Whether it has a change: an analysed charge after an earlier one.
  bool has_change() const { return change == change; }
  // The change in elementary charges.
  double change_ratio() const;
  // Whether the change counts in the class's estimate of e from the
  // changes: it is a whole number of elementary charges, not 0.
  bool change_counted() const;
  // Whether the change is far from every whole number of elementary
  // charges (timed wrongly, most likely).
  bool change_far_from_whole() const;
};

// The entries of the rows, one per drop and charge state (see above), in
// the order in which each first appears.
std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows);

// The class's estimates of the elementary charge:
//   by the charges: the sum of the charges over the sum of their whole
//     numbers, from the analysed charges that count (see
//     Drop_Analysis::left_out), each charge state of each drop once;
//   by the changes: the sum of the sizes of the changes over the sum of the
//     sizes of their whole numbers, from the changes that count.
// Each is not a number when it rests on nothing.
struct E_Estimate {
  double e;     // C, by the charges
  int drops;    // how many drops it rests on
  int charges;  // how many charges: drops and their charge states
  // The analysed charges left out, by reason.
  int far_from_whole;  // q / e far from a whole number
  int zero;            // whole number 0
  int negative;        // negative charge
  double change_e;     // C, by the changes
  int changes;         // how many changes it rests on
  int changes_far_from_whole;  // changes left out: far from a whole number

  int left_out() const { return far_from_whole + zero + negative + changes_far_from_whole; }
};
E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops);

// What an estimate leaves out, in the words the table uses for it ("fora
// da estimativa: 2 gotas longe de um inteiro, 1 gota com n = 0, 1 diferença
// longe de um inteiro"); "" when it leaves nothing out.
std::string left_out_text(const E_Estimate& e);

// The same analysis kept up to date one row at a time, so that recording a
// row costs the same in a notebook of ten rows and of a quarter of a
// million: only the drop of the new row is analysed again.
class Drop_Table {
public:
  // Takes one more row. Returns the index in drops() of its entry (for a
  // field-off row, that of the drop's state with its pulses, else the
  // drop's first), which is drops().size() - 1 when the row makes a new
  // entry.
  size_t add(const Measurement& row);
  // The entries the last add() changed or made, in increasing order: every
  // entry of the row's drop (a field-off row changes the radius of all its
  // states, a field-on row the change of the state after its own). Made
  // ones are the last.
  const std::vector<size_t>& changed() const { return changed_; }
  // Forgets every row.
  void clear();
  // As analyse_drops() gives them for the rows added so far.
  const std::vector<Drop_Analysis>& drops() const { return drops_; }
  // As estimate_e(drops()) gives it (to within rounding: its sums are kept
  // as drops change, not summed again).
  E_Estimate estimate() const;

private:
  // One drop: its field-off velocities, and its entries.
  struct Drop_Rows {
    int off_rows = 0;
    double off_sum = 0;
    std::vector<size_t> entries;  // in increasing order of their pulses
    int counted = 0;              // its entries that count in the estimate
  };
  // The sums of one entry's field-on velocities.
  struct State_Sums {
    double up = 0, down = 0;
  };
  using Key = std::tuple<std::string, std::string, int, int, uint64_t, uint64_t, std::string>;

  // The entry of `drop` for the charge state of a field-on row with
  // `pulses`, made when there is none.
  size_t state_entry(size_t drop, const Measurement& row);
  // Adds a drop's part in the estimates (sign +1), or takes it away (-1).
  void tally(Drop_Rows& d, int sign);

  std::vector<Drop_Analysis> drops_;
  std::vector<State_Sums> sums_;  // per entry
  std::vector<Drop_Rows> rows_;   // per drop
  std::map<Key, size_t> index_;   // the drops, by what pairs their rows
  std::vector<size_t> changed_;
  // The sums of the estimates over what they rest on, and what they leave
  // out.
  long double charge_sum_ = 0;
  long whole_sum_ = 0;
  int estimate_drops_ = 0, estimate_charges_ = 0;
  int far_from_whole_ = 0, zero_ = 0, negative_ = 0;
  long double change_sum_ = 0;
  long change_whole_sum_ = 0;
  int changes_ = 0, changes_far_ = 0;
};

#endif
