// A number input for readers of decimal commas: an Fl_Value_Input that
// takes "1,065" as well as "1.065", and tells whether its text is a number.
//
// The toolkit's float input drops the comma key, so "1,065" became 1065.
// Here the text is kept as the student typed or pasted it, and value()
// follows it whenever it reads as a number (read_typed_number). While the
// text is not a number (empty, "1,2,3", "abc"), value() keeps the last
// number the input held and reads_as_number() is false: the program must
// not use it. A value the program sets (value(x)) is shown as the toolkit
// formats it, and is a number, whatever it is. The callback runs at every
// change of the text.
//
// Inactive, the input still shows its value readably: grey text on a
// light grey field, at a contrast above 4.5 : 1 (the toolkit greys both,
// to about 2.7 : 1), yet plainly not a field to type in.
#ifndef APP_WIDGETS_DECIMAL_INPUT_H
#define APP_WIDGETS_DECIMAL_INPUT_H

#include <FL/Fl_Value_Input.H>

class Decimal_Input : public Fl_Value_Input {
public:
  // The colours of the inactive input.
  static const Fl_Color INACTIVE_FIELD;
  static const Fl_Color INACTIVE_TEXT;

  Decimal_Input(int x, int y, int w, int h, const char* label = 0);

  // Whether the text is a number; value() is then that number.
  bool reads_as_number() const;

  int handle(int event) override;
  void draw() override;

private:
  static void text_changed_cb(Fl_Widget*, void* self);
};

// Whether the input's text is a number (read_typed_number), or the text the
// input itself shows for its value (which the program set).
bool shows_a_number(const Fl_Value_Input& in);

// The number that `text` writes: an optional sign, digits with at most one
// decimal separator (comma or point), an optional exponent ("1,065",
// " 299.5 ", "-3", "1e308", ",5"). A number beyond the range of doubles is
// infinite and one below it zero, as the toolkit's own reading gives them.
// False for anything else: empty, "1,2,3", "abc", "-", "1e", "inf", "nan".
bool read_typed_number(const char* text, double& value);

#endif
