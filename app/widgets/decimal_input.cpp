#include "app/widgets/decimal_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <cctype>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Grey 100 on grey 235: 5.0 : 1, as inactive fields of common desktops are.
const Fl_Color Decimal_Input::INACTIVE_FIELD = fl_rgb_color(235, 235, 235);
const Fl_Color Decimal_Input::INACTIVE_TEXT = fl_rgb_color(100, 100, 100);

bool read_typed_number(const char* text, double& value) {
  if (!text) return false;
  std::string s(text);
  const size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  s = s.substr(begin, s.find_last_not_of(" \t\r\n") + 1 - begin);

  // The form itself, checked here: from_chars would read "1.2.3" as 1.2.
  size_t i = 0;
  const bool negative = s[i] == '-';
  if (s[i] == '+' || s[i] == '-') i++;
  std::string number = negative ? "-" : "";
  // The decimal exponent of the first significant digit, less one: the
  // digits before the separator from the first that is not 0, or minus
  // the zeros after the separator before the first that is not.
  int digits = 0;
  long order = 0;
  bool separator = false, significant = false;
  for (; i < s.size(); i++) {
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits++;
      if (c != '0') significant = true;
      if (!separator && significant) order++;
      if (separator && !significant) order--;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else {
      break;
    }
    number += c == ',' ? '.' : c;
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    number += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    int exponent_digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); i++, exponent_digits++) number += s[i];
    if (exponent_digits == 0) return false;
    // Saturates far beyond any double's exponent, which is all that matters below.
    const size_t e = number.find_last_of("eE") + 1;
    exponent = std::max(-100000L, std::min(100000L, std::strtol(number.c_str() + e, nullptr, 10)));
  }
  if (i != s.size()) return false;

  // Read in the C locale, whatever the process's.
  double v = 0;
  const std::from_chars_result r = std::from_chars(number.data(), number.data() + number.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the doubles: too large when its first significant digit
    // stands far above the point, else too small.
    const bool huge = order + exponent > 0;
    v = huge ? HUGE_VAL : 0.0;
    if (negative) v = -v;
  } else if (r.ec != std::errc() || r.ptr != number.data() + number.size()) {
    return false;
  }
  value = v;
  return true;
}

Decimal_Input::Decimal_Input(int x, int y, int w, int h, const char* label) : Fl_Value_Input(x, y, w, h, label) {
  // A plain text field: the float field's filter drops the comma key.
  input.type(FL_NORMAL_INPUT);
  input.callback(text_changed_cb, this);
}

bool shows_a_number(const Fl_Value_Input& in) {
  double v;
  if (read_typed_number(in.input.value(), v)) return true;
  // The toolkit's own text for the value; format() is not const, though
  // it changes nothing.
  char shown[128];
  const_cast<Fl_Value_Input&>(in).format(shown);
  return std::strcmp(shown, in.input.value()) == 0;
}

bool Decimal_Input::reads_as_number() const { return shows_a_number(*this); }

int Decimal_Input::handle(int event) {
  const int used = Fl_Value_Input::handle(event);
  // Fl_Value_Input makes its text field a float field again at most events.
  input.type(FL_NORMAL_INPUT);
  return used;
}

void Decimal_Input::text_changed_cb(Fl_Widget*, void* self) {
  Decimal_Input& d = *static_cast<Decimal_Input*>(self);
  double v;
  if (read_typed_number(d.input.value(), v)) d.set_value(v);
  d.set_changed();
  if (d.when()) d.do_callback();
}

void Decimal_Input::draw() {
  // Only an input deactivated itself is drawn this way; inside an inactive
  // group it is greyed as the toolkit does.
  if (active() || !parent() || !parent()->active_r()) {
    Fl_Value_Input::draw();
    return;
  }
  // The toolkit greys whatever an inactive widget draws; so the input is
  // drawn as an active one, in colours that look inactive.
  const Fl_Color field = color(), text = textcolor();
  color(INACTIVE_FIELD);
  textcolor(INACTIVE_TEXT);
  clear_flag(INACTIVE);
  Fl_Value_Input::draw();
  set_flag(INACTIVE);
  color(field);
  textcolor(text);
}
