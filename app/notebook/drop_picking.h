// Picking a drop on the experiment's canvas to time it, with the mouse or
// the keyboard, and showing which drop is picked: a red ring round it with
// four ticks standing out of it, drawn on the canvas as a line object, the
// other drops unchanged.
#ifndef APP_NOTEBOOK_DROP_PICKING_H
#define APP_NOTEBOOK_DROP_PICKING_H

#include "app/notebook/stopwatch.h"

// How far from a drop's centre a click still picks it, in pixels at 100 %
// (times the window's scale); also the radius of the ring.
const int PICK_RADIUS = 8;

// The drop whose centre is nearest to the window point (x, y), within
// PICK_RADIUS pixels, as an index into drops; -1 when there is none, or
// when the drops are not on view (after a restart the view is empty).
int drop_at(int x, int y);

// The drop next to drop `current` in the order the drops are seen, left to
// right: the next one when `step` > 0, the one before otherwise, round from
// the last to the first; with `current` -1, the first (or the last). -1 when
// no drop is on view. What the arrow keys pick.
int drop_beside(int current, int step);

// Makes drop `index` the selected one (-1: none), tells the stopwatch, and
// redraws the drops, with the ring round the selected drop.
void select_drop(int index);

// The selected drop as the stopwatch is told of it: its spray, its number
// and its height now (no drop when none is selected).
Drop_Sighting selected_sighting();

// Adds the ring and its ticks round the selected drop to the experiment's canvas, over
// its marker; nothing when no drop is selected. The motion step calls it
// after drawing the drops.
void mark_selection();

#endif
