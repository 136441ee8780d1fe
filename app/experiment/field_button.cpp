/*
 * Field buttons show the direction in force as a pressed state in a colour of their own.
 */
#include "app/experiment/field_button.h"

#include "app/experiment/experiment_state.h"

#include <FL/Fl_Group.H>

const Fl_Color Field_Button::IN_FORCE_COLOR = fl_rgb_color(255, 205, 80);

Field_Button::Field_Button(int x, int y, int w, int h, const char* label, int direction)
    : Fitted_Button(x, y, w, h, label), direction_(direction) {
  selection_color(IN_FORCE_COLOR);
  // Correct only at construction; show_field_direction keeps the look in step afterwards.
  value(field_direction == direction);
}

void show_field_direction(Fl_Group* g) {
  // Only direct children of g are checked, and the cast skips any child that is not a field
  // button.
  for (int i = 0; i < g->children(); i++)
    if (Field_Button* b = dynamic_cast<Field_Button*>(g->child(i))) b->value(field_direction == b->direction());
}
