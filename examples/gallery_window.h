// The gallery: one window of panels, each showing one feature of the
// plotting library at work. Every panel is a titled Ca_Canvas with its two
// axes; its code in gallery_window.cpp is meant to be copied.
#ifndef GALLERY_WINDOW_H
#define GALLERY_WINDOW_H

#include <FL/Enumerations.H>

class Fl_Double_Window;

// Builds the gallery's window, not yet shown. Call it once per process: the
// panels draw from static data arrays.
Fl_Double_Window* build_gallery();

// Stops the scrolling of the million-point panel, which otherwise moves on
// 25 times a second: for pictures that must hold still.
void stop_gallery_scrolling();

// The gallery's colours, as fl_rgb_color(r, g, b) values.
namespace gallery {
const Fl_Color BLUE = 0x1F77B400;
const Fl_Color ORANGE = 0xFF7F0E00;
const Fl_Color GREEN = 0x2CA02C00;
const Fl_Color RED = 0xD6272800;
const Fl_Color PURPLE = 0x9467BD00;
const Fl_Color BROWN = 0x8C564B00;
const Fl_Color INK = 0x33333300;         // texts, outlines, scales
const Fl_Color GRID = 0xD0D0D000;        // grid lines behind the data
const Fl_Color PAPER = 0xF4F4F000;       // the window behind the panels
const Fl_Color HIGHLIGHT = 0xFFF3C400;   // the text alignment box
}  // namespace gallery

#endif
