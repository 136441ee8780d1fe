// The zoom for projectors: Ctrl + "+", Ctrl + "-" and Ctrl + "0" enlarge,
// reduce and reset the contents of every window of the program, text
// included, from 70 % to 250 % (Scaled_Window::SMALLEST .. LARGEST), in
// steps. The windows grow and shrink with their contents, within the
// screen (window_layout.h). The choice is kept in a small file and applies
// at the next start.
//
// The file is zoom.conf in the settings folder (settings_file.h), the
// user's settings folder of the program: $XDG_CONFIG_HOME/tolvane, or
// ~/.config/tolvane when that variable is unset; %APPDATA%\tolvane on
// Windows, beside the notebook. It holds lines of "name=value" in the C
// locale ("zoom=1.25"); other lines are ignored. It is replaced as a whole
// and flushed to the disk at every change. A file
// that cannot be read, or holds no usable zoom, counts as 100 %; one that
// cannot be written is reported on the standard error, and the zoom still
// applies until the program ends.
#ifndef APP_ZOOM_H
#define APP_ZOOM_H

#include <string>

// The zoom steps: 0.7, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.25, 2.5.
// The next step above `zoom` (direction +1) or below it (-1); `zoom` itself
// at either end.
double next_zoom(double zoom, int direction);

// The zoom file's path from the environment; "" when it names no settings
// folder (neither XDG_CONFIG_HOME, an absolute path, nor HOME is set).
std::string zoom_file_path();

// The zoom that the text of a zoom file holds; false when it holds none
// between 70 % and 250 %.
bool parse_zoom_file(const std::string& text, double& zoom);
// The text of a zoom file holding `zoom`.
std::string zoom_file_text(double zoom);

// Reads the zoom file into Scaled_Window::zoom() (1 when there is none, or
// it cannot be used). The program calls it before it shows its first window.
void load_zoom();

// Makes `zoom` (kept between 70 % and 250 %) the program's zoom: every
// window on view takes it, and the zoom file is written.
void set_zoom(double zoom);

// Makes Ctrl + "+" (also Ctrl + "=", for keyboards where "+" needs Shift,
// and the keypad's +), Ctrl + "-" and Ctrl + "0" zoom in any window of the
// program, unless the focused widget uses the key. Once is enough.
void install_zoom_keys();

#endif
