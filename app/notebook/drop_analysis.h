// From the notebook's rows to each drop's radius and charge.
//
// Rows are paired by drop: the same group, session, spray and drop number,
// at the same density and voltage. (The group keeps apart the drops of two
// computers whose programs happened to start in the same second.) A drop
// with at least one row timed with the field off and one with the field on
// is analysed with the program's own model (drop_radius and drop_charge in
// app/physics.h): the radius from the mean of its field-off velocities,
// then the charge from each kind of field-on row (up, down) against that
// mean, weighted by the number of rows of the kind, so that the charge is
// the mean over the field-on rows.
#ifndef APP_NOTEBOOK_DROP_ANALYSIS_H
#define APP_NOTEBOOK_DROP_ANALYSIS_H

#include "app/notebook/measurement.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// How far q / e may be from its whole number for the drop to count in the
// class's estimate; a drop further off was most likely timed wrongly.
const double FAR_FROM_WHOLE = 0.25;

struct Drop_Analysis {
  std::string group;    // the drop, as its rows name it: group ("" on the computer that recorded it),
  std::string session;  // session,
  int spray;            // spray,
  int drop;             // number within the spray,
  double density;       // and the run's density, g/cm^3,
  double voltage;       // and voltage, V
  int off_rows;    // rows timed with the field off
  int up_rows;     // ... with the field up
  int down_rows;   // ... with the field down
  double radius;   // m; not a number unless analysed
  double charge;   // C; not a number unless analysed
  long whole;      // the whole number nearest to charge / e; 0 unless analysed
  const char* note;  // why it is not analysed (Portuguese), or "" when it is
  // Why an analysed drop is left out of the class's estimate of e; COUNTED
  // when it is not (and for a drop not analysed).
  enum Left_Out { COUNTED, FAR_FROM_A_WHOLE, WHOLE_ZERO, CHARGE_NEGATIVE } left_out;

  bool analysed() const { return !*note; }
  // Whether it is part of the class's estimate of e.
  bool counted() const { return analysed() && left_out == COUNTED; }
  // Why it is left out, as the table says it ("longe de um inteiro: meça de
  // novo", ...), or "" when it counts.
  const char* left_out_note() const;
  // The charge in elementary charges, q / e.
  double charge_ratio() const;
};

// One entry per drop, in the order in which each drop first appears.
std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows);

// The class's estimate of the elementary charge: the sum of the charges over
// the sum of their whole numbers, from the analysed drops that count (see
// Drop_Analysis::left_out). `e` is not a number when there is none.
struct E_Estimate {
  double e;   // C
  int drops;  // how many drops it rests on
  // The analysed drops left out, by reason.
  int far_from_whole;  // q / e far from a whole number
  int zero;            // whole number 0
  int negative;        // negative charge

  int left_out() const { return far_from_whole + zero + negative; }
};
E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops);

// The drops an estimate leaves out, in the words the table uses for them
// ("fora da estimativa: 2 gotas longe de um inteiro, 1 gota com n = 0");
// "" when it leaves none out.
std::string left_out_text(const E_Estimate& e);

// The same analysis kept up to date one row at a time, so that recording a
// row costs the same in a notebook of ten rows and of a quarter of a
// million: only the drop of the new row is analysed again.
class Drop_Table {
public:
  // Takes one more row. Returns the index in drops() of its drop, which is
  // drops().size() - 1 when the row is the drop's first.
  size_t add(const Measurement& row);
  // Forgets every row.
  void clear();
  // As analyse_drops() gives them for the rows added so far.
  const std::vector<Drop_Analysis>& drops() const { return drops_; }
  // As estimate_e(drops()) gives it (to within rounding: its sums are kept
  // as drops change, not summed again).
  E_Estimate estimate() const;

private:
  // The sums of one drop's velocities, by field state.
  struct Sums {
    double off = 0, up = 0, down = 0;
  };
  using Key = std::tuple<std::string, std::string, int, int, uint64_t, uint64_t>;

  // Adds a drop's part in the estimate (sign +1), or takes it away (-1).
  void tally(const Drop_Analysis& d, int sign);

  std::vector<Drop_Analysis> drops_;
  std::vector<Sums> sums_;
  std::map<Key, size_t> index_;
  // The sums of the estimate over the drops it rests on, and the drops it
  // leaves out.
  long double charge_sum_ = 0;
  long whole_sum_ = 0;
  int estimate_drops_ = 0;
  int far_from_whole_ = 0, zero_ = 0, negative_ = 0;
};

#endif
