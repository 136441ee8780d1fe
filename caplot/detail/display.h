// Internal to the library (not installed): used by its sources only.
// The display a saved figure is drawn with, opened with a message instead
// of the toolkit's exit when there is none: the X display (Xlib) on Linux
// and other Unix systems; on Windows there is always one.
#ifndef CAPLOT_DETAIL_DISPLAY_H
#define CAPLOT_DETAIL_DISPLAY_H

#include <string>

// Opens the toolkit's display when it is not open yet. False, with the
// library's message for the file `path` in `error` (when not null), when
// there is no display to open.
bool ca_display_ready(std::string* error, const char* path);

#endif
