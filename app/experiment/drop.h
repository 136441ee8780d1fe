// One oil drop of the experiment.
#ifndef APP_EXPERIMENT_DROP_H
#define APP_EXPERIMENT_DROP_H

struct Drop {
  double radius;  // metres: 3e-7, 6e-7 or 9e-7
  double charge;  // coulombs: 1, 2 or 3 elementary charges
  double x;       // mm from the left edge of the region, fixed for the drop's life
  double y;       // mm above the bottom of the region; the only field that changes

  Drop(double radius_, double charge_, double x_, double y_) : radius(radius_), charge(charge_), x(x_), y(y_) {}
};

#endif
