/*
 * Keeps the program's zoom: zoom_keys steps it through STEPS with next_zoom or resets it to 1, and
 * set_zoom clamps it, stores it in Scaled_Window::zoom(), rearranges the windows on view and
 * writes the zoom file. load_zoom reads that file back at start; parse_zoom_file and
 * zoom_file_text are the two sides of its format.
 */
#include "app/zoom.h"

#include "app/widgets/scaled_window.h"
#include "app/settings/settings_file.h"
#include "app/window_layout.h"

#include <FL/Fl.H>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

const double STEPS[] = {0.7, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.25, 2.5};
const char KEY[] = "zoom=";

// Ctrl + "+", "-", "0", from the main keyboard or the keypad.
int zoom_keys(int event) {
  // The mask must be exactly Ctrl, so Ctrl+Alt or Ctrl+Meta are not taken, while Shift is ignored.
  // Returning 0 leaves the event to other handlers.
  if (event != FL_SHORTCUT || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) != FL_CTRL) return 0;
  const int key = Fl::event_key();
  if (key == '+' || key == '=' || key == FL_KP + '+')
    set_zoom(next_zoom(Scaled_Window::zoom(), +1));
  else if (key == '-' || key == FL_KP + '-')
    set_zoom(next_zoom(Scaled_Window::zoom(), -1));
  else if (key == '0' || key == FL_KP + '0')
    set_zoom(1);
  else
    return 0;
  return 1;
}

}  // namespace

double next_zoom(double zoom, int direction) {
  // A hair of tolerance: a zoom read back from the file is one of the steps.
  if (direction > 0) {
    // For example, from 1.2, which is not a step, +1 gives 1.25 and -1 gives 1.1; from 2.5, +1
    // finds nothing and returns 2.5.
    for (double s : STEPS)
      if (s > zoom + 1e-9) return s;
  } else {
    for (auto s = std::rbegin(STEPS); s != std::rend(STEPS); ++s)
      if (*s < zoom - 1e-9) return *s;
  }
  return zoom;
}

std::string zoom_file_path() { return settings_file_path("zoom.conf"); }

bool parse_zoom_file(const std::string& text, double& zoom) {
  // The last line that names a zoom in the window's range wins.
  bool found = false;
  for (const std::string& line : settings_lines(text)) {
    // sizeof KEY - 1 is the length of "zoom=" without its terminating null.
    if (line.compare(0, sizeof KEY - 1, KEY) != 0) continue;
    double z = 0;
    const char* first = line.data() + sizeof KEY - 1;
    const char* last = line.data() + line.size();
    const std::from_chars_result r = std::from_chars(first, last, z);
    // The number must fill the rest of the line, so "zoom=1.25 " is skipped. The negated
    // comparisons also reject NaN; the clamp then removes the tolerance.
    if (r.ec != std::errc() || r.ptr != last || !(z >= Scaled_Window::SMALLEST - 1e-9) ||
        !(z <= Scaled_Window::LARGEST + 1e-9))
      continue;
    zoom = std::min(Scaled_Window::LARGEST, std::max(Scaled_Window::SMALLEST, z));
    found = true;
  }
  return found;
}

std::string zoom_file_text(double zoom) {
  char number[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, in
  // the C locale: 1.25 gives "1.25".
  const std::to_chars_result r = std::to_chars(number, number + sizeof number, zoom);
  return "# Zoom das janelas do Experimento de Tolvane: Ctrl + \"+\", Ctrl + \"-\", Ctrl + \"0\".\n" +
         std::string(KEY) + std::string(number, r.ptr) + "\n";
}

void load_zoom() {
  double zoom = 1;
  std::string text, error;
  // An unreadable file, or one that names no usable zoom, leaves zoom at 1.
  if (read_settings_file(zoom_file_path(), text, error) == SETTINGS_READ) parse_zoom_file(text, zoom);
  Scaled_Window::zoom(zoom);
}

void set_zoom(double zoom) {
  zoom = std::min(Scaled_Window::LARGEST, std::max(Scaled_Window::SMALLEST, zoom));
  Scaled_Window::zoom(zoom);
  // The windows change before the file is written, so a failed write still leaves the zoom in
  // force.
  arrange_windows(zoom);

  const std::string path = zoom_file_path();
  // With no settings folder nothing is written, and nothing is reported.
  if (path.empty()) return;
  std::string error;
  if (!write_settings_file(path, zoom_file_text(zoom), error))
    std::fprintf(stderr, "tolvane: o zoom não foi guardado em %s: %s\n", path.c_str(), error.c_str());
}

void install_zoom_keys() {
#if FL_API_VERSION >= 10400
  // The toolkit's own scaling of every window would take the same keys.
  Fl::keyboard_screen_scaling(0);
#endif
  // Handlers see the keys that no widget took.
  Fl::remove_handler(zoom_keys);
  // Removing first keeps repeated calls from adding the handler twice.
  Fl::add_handler(zoom_keys);
}
