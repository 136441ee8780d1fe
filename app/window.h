// The experiment window.
#ifndef APP_WINDOW_H
#define APP_WINDOW_H

class Fl_Double_Window;

// Builds the window with its inputs, buttons, frame, canvas and axes, wires
// the buttons and stores everything in the application state. Does not show
// the window, so tests can build it without a display.
Fl_Double_Window* build_window();

#endif
