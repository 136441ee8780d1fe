// The experiment window.
#ifndef APP_WINDOW_H
#define APP_WINDOW_H

class Fl_Double_Window;

// Builds the window with its inputs, buttons, frame, canvas and axes, wires
// the buttons, subscribes the notebook and the X-ray button to the run's
// events and stores everything in the application state. Does not show
// the window, so tests can build it without a display. The window is a
// Scaled_Window: its contents, the drops' markers included, scale with it.
Fl_Double_Window* build_window();

#endif
