// The question asked before an action that cannot be undone, with the safe
// answer as its default.
//
// "Cancelar" answers Enter, Escape and the window's close button. The
// action's own button answers only a click, or the key of the action's
// first letter, which its label underlines. The Space bar presses nothing:
// a student who presses it to stop the stopwatch never confirms anything.
// No button takes the keyboard focus, so Tab cannot bring the action within
// reach of the Space bar or Enter either.
#ifndef APP_WIDGETS_CONFIRM_DIALOG_H
#define APP_WIDGETS_CONFIRM_DIALOG_H

class Fl_Window;

// Asks `question` in a modal window titled `title`, centred over `over`
// when it is on view (else on the screen), at the program's zoom, and
// waits for the answer: true when `action` (the button's text, as
// "Apagar") was chosen.
bool confirm_action(const char* title, const char* question, const char* action, Fl_Window* over);

#endif
