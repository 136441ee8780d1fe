// The experiment window.
#ifndef APP_WINDOW_H
#define APP_WINDOW_H

class Fl_Double_Window;

// Builds the window with its inputs, buttons, frame, canvas and axes, wires
// the buttons and stores everything in the application state. Does not show
// the window, so tests can build it without a display. The window is a
// Scaled_Window: its contents, the drops' markers included, scale with it.
Fl_Double_Window* build_window();

// Whether the texts of both inputs are numbers. When one is not, a short
// message below the inputs says so (the first such message makes its box);
// it goes when both are numbers again.
bool inputs_are_numbers();

#endif
