// Ca_GraphicsDriver.h: the toolkit's graphics-driver interface, from either
// series of the toolkit (FLTK 1.3 or 1.4).
//
// A graphics driver receives every fl_* drawing call while its surface is
// current; Ca_SvgDriver is one, and a program may write its own (one that
// records calls, say). The two series declare the driver in different
// headers (1.3: FL/Fl_Device.H; 1.4: FL/Fl_Graphics_Driver.H) and name the
// image calls differently (1.3: draw(Fl_RGB_Image*, ...) and
// draw(Fl_Pixmap*, ...); 1.4: draw_rgb() and draw_pixmap()); everything else
// a driver overrides is alike. This header brings Fl_Graphics_Driver and
// Fl_Surface_Device from whichever series is installed, and CA_FLTK_1_4
// tells which, for the few declarations that differ: a driver declares
// draw_rgb(Fl_RGB_Image* img, int x, int y, int w, int h, int cx, int cy)
// when CA_FLTK_1_4 is 1, and draw(Fl_RGB_Image* img, ...) with the same
// parameters when it is 0 (Ca_SvgDriver.h does so).
#ifndef CA_GRAPHICSDRIVER_H
#define CA_GRAPHICSDRIVER_H

#include <FL/Enumerations.H>

// 1 when the toolkit is of the 1.4 series or later, 0 on the 1.3 series.
#define CA_FLTK_1_4 (FL_MAJOR_VERSION > 1 || (FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION >= 4))

#include <FL/Fl_Device.H>
#if CA_FLTK_1_4
#include <FL/Fl_Graphics_Driver.H>
#endif

#endif
