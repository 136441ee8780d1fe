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

#include <string>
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

#endif
