// The three buttons that switch the electric field, each showing whether
// its direction is the one in force.
//
// The button of the field in force ("Desligar campo" at start) is drawn
// pressed, in a colour of its own, so the field's state reads from across
// the room; the others are raised. Positions and labels are the ordinary
// buttons'. The callbacks of the field (callbacks.h) keep the look in step.
#ifndef APP_EXPERIMENT_FIELD_BUTTON_H
#define APP_EXPERIMENT_FIELD_BUTTON_H

#include "app/widgets/fitted_button.h"

class Fl_Group;

class Field_Button : public Fitted_Button {
public:
  // The colour of the button in force.
  static const Fl_Color IN_FORCE_COLOR;

  // `direction`: the value of field_direction this button sets (-1, 0, +1).
  // Drawn pressed when the field already points this way.
  Field_Button(int x, int y, int w, int h, const char* label, int direction);

  int direction() const { return direction_; }

private:
  int direction_;
};

// Shows the field in force on the field buttons among the children of `g`:
// the button of field_direction pressed, the others raised.
void show_field_direction(Fl_Group* g);

#endif
