// What the experiment tells the notebook, and the keys and clicks the
// notebook takes from both windows.
//
// The spray, the restart and the motion step call the first three; nothing
// else in the experiment knows the notebook.
#ifndef APP_NOTEBOOK_EXPERIMENT_EVENTS_H
#define APP_NOTEBOOK_EXPERIMENT_EVENTS_H

// A spray made a new population: it gets the next spray number, and the
// selection (a drop of the old population) is forgotten.
void notebook_spray();

// "Reiniciar" emptied the view: the selection is forgotten.
void notebook_restart();

// A motion step has drawn the drops. `moved`: it moved them, so the
// stopwatch counts 0.01 s under these conditions; false for the step that
// found every drop at rest and ended the run. Either way the stopwatch sees
// where the selected drop went. Draws the selection's ring.
void notebook_step(bool moved, int field, double density, double voltage);

// The drops have just been drawn again where they were (redraw_drops):
// draws the selection's ring again.
void notebook_drops_redrawn();

// Routes the toolkit's events through the notebook first: while the
// notebook is open, the Space bar starts and stops the stopwatch in either
// window (and then presses no focused button), and a click on the
// experiment's canvas picks the drop under it, or none.
void route_notebook_events();

#endif
