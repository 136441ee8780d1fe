// The timed motion step that drives a run of the experiment.
#ifndef APP_EXPERIMENT_MOTION_H
#define APP_EXPERIMENT_MOTION_H

struct Drop;

// Timer callback, scheduled with no user data every 10 ms while a run is in
// progress. Empties the canvas; then either answers a stop request (and ends
// the run with the canvas empty) or moves every drop by one 0.01 s step of
// the model in force (model_options: with Brownian motion a drop also
// moves at random, sideways too, reflected at the sides of the region),
// stops the drops that are at or beyond the bottom (0 mm) or the top (5 mm),
// draws them all again and schedules itself once more, unless every drop was
// found at rest, which ends the run with the drops left on view. Then it
// publishes what it did (Run_Event::STEPPED).
void motion_step(void*);

// Puts the marker of one drop on the current canvas: a blue disc without
// outline, of radius 4 pixels at 100 % (times the window's scale), at the
// drop's position. The canvas owns it.
void mark_drop(const Drop& drop);

// Draws the drops on view again where they are, and publishes it
// (Run_Event::REDRAWN) for whatever the notebook adds to them: after a
// change of scale, or of the selected drop. Nothing when the canvas shows
// no drops.
void redraw_drops();

#endif
