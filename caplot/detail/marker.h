// Internal to the library (not installed): used by its sources only.
// The point marker drawn at a pixel position, shared by Ca_Point (and the
// lines that borrow its drawing) and by the samples of Ca_Legend, and the
// bar shared by Ca_Bar and the legend's bar samples, so that a legend's
// sample is drawn call for call like what it stands for.
#ifndef CAPLOT_DETAIL_MARKER_H
#define CAPLOT_DETAIL_MARKER_H

#include <FL/Enumerations.H>

// Draws the marker of `style` and `size` (CA_MARK_*) centred on (px, py):
// the filled shape in `color`, then, with CA_MARK_BORDER, its outline in
// `border_color` and `border_width`. Sets the colour first, whatever the
// shape; a shape code above CA_MARK_DIAMOND draws nothing more.
void ca_draw_marker(double px, double py, int style, int size, Fl_Color color, Fl_Color border_color, int border_width);

// How far the marker reaches from its centre, in whole pixels, its outline
// included: what a box around it must leave free on every side.
int ca_marker_reach(int style, int size, int border_width);

// Draws a bar: the rectangle filled in `color`, then, when `border_width`
// is 0 or more, its outline in `border_color` with square caps; ends with
// the line style reset.
void ca_draw_bar(double left, double top, double width, double height, Fl_Color color, Fl_Color border_color,
                 int border_width);

#endif
