// Internal to the library (not installed): used by its sources only.
// The pen width handed to the toolkit for every line the library draws.
#ifndef CAPLOT_DETAIL_PEN_H
#define CAPLOT_DETAIL_PEN_H

// A width below 0 draws as 0, the toolkit's thin line: the X server reads
// the width as an unsigned 16-bit number, so -1 would be a pen 65535 pixels
// wide that floods the window.
inline int ca_pen_width(int width) { return width < 0 ? 0 : width; }

#endif
