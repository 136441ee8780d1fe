#include "plot/axes/Ca_Axis.h"

// Placeholder until the grid drawing lands.
void Ca_X_Axis::paint_grid() {}
void Ca_Y_Axis::paint_grid() {}
