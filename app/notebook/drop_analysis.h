// From the notebook's rows to each drop's radius and charge.
//
// Rows are paired by drop: the same session, spray and drop number, at the
// same density and voltage. A drop with at least one row timed with the
// field off and one with the field on is analysed with the program's own
// model (drop_radius and drop_charge in app/physics.h): the radius from the
// mean of its field-off velocities, then the charge from each kind of
// field-on row (up, down) against that mean, weighted by the number of rows
// of the kind, so that the charge is the mean over the field-on rows.
#ifndef APP_NOTEBOOK_DROP_ANALYSIS_H
#define APP_NOTEBOOK_DROP_ANALYSIS_H

#include "app/notebook/measurement.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct Drop_Analysis {
  std::string session;  // the drop, as its rows name it: session,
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

  bool analysed() const { return !*note; }
  // The charge in elementary charges, q / e.
  double charge_ratio() const;
};

// One entry per drop, in the order in which each drop first appears.
std::vector<Drop_Analysis> analyse_drops(const std::vector<Measurement>& rows);

// The class's estimate of the elementary charge: the sum of the charges over
// the sum of their whole numbers, from the analysed drops whose whole number
// is at least 1. `e` is not a number when there is none.
struct E_Estimate {
  double e;   // C
  int drops;  // how many drops it rests on
};
E_Estimate estimate_e(const std::vector<Drop_Analysis>& drops);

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
  using Key = std::tuple<std::string, int, int, uint64_t, uint64_t>;

  std::vector<Drop_Analysis> drops_;
  std::vector<Sums> sums_;
  std::map<Key, size_t> index_;
  // The sums of the estimate over the drops it rests on.
  long double charge_sum_ = 0;
  long whole_sum_ = 0;
  int estimate_drops_ = 0;
};

#endif
