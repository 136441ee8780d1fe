#include "app/widgets/confirm_dialog.h"

#include "app/widgets/scaled_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <string>

namespace {

const int WIDTH = 440, MARGIN = 15, BUTTON_H = 28, TEXT_SIZE = 14;

class Question : public Scaled_Window {
public:
  Question(int w, int h, const char* title) : Scaled_Window(w, h, title) {}
  bool confirmed = false;

  // Callbacks of the buttons, and of the window (Escape, close).
  static void confirm_cb(Fl_Widget* w, void*) { answer(w, true); }
  static void cancel_cb(Fl_Widget* w, void*) { answer(w, false); }

private:
  static void answer(Fl_Widget* w, bool yes) {
    Question* q = static_cast<Question*>(w->top_window());
    q->confirmed = yes;
    q->hide();
  }
};

}  // namespace

bool confirm_action(const char* title, const char* question, const char* action, Fl_Window* over) {
  // The question's height, wrapped to the dialog's width.
  fl_font(FL_HELVETICA, TEXT_SIZE);
  int text_w = WIDTH - 2 * MARGIN, text_h = 0;
  fl_measure(question, text_w, text_h, 0);
  text_h = std::max(text_h, 2 * TEXT_SIZE);
  const int buttons_y = MARGIN + text_h + MARGIN;

  Question dialog(WIDTH, buttons_y + BUTTON_H + MARGIN, title);
  dialog.callback(Question::cancel_cb);
  Fl_Box* text = new Fl_Box(MARGIN, MARGIN, WIDTH - 2 * MARGIN, text_h, question);
  text->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  text->labelsize(TEXT_SIZE);

  Fl_Button* cancel = new Fl_Return_Button(WIDTH - MARGIN - 120, buttons_y, 120, BUTTON_H, "Cancelar");
  cancel->callback(Question::cancel_cb);
  // "&" marks the letter key; one that is part of the text is doubled.
  std::string label = "&";
  for (const char* c = action; *c; c++) label += *c == '&' ? std::string("&&") : std::string(1, *c);
  int action_w = 0, action_h = 0;
  fl_measure(action, action_w, action_h, 0);
  action_w = std::max(120, action_w + 30);
  Fl_Button* act = new Fl_Button(cancel->x() - 10 - action_w, buttons_y, action_w, BUTTON_H);
  act->copy_label(label.c_str());
  act->callback(Question::confirm_cb);
  // Neither button can hold the focus: the Space bar presses neither.
  cancel->clear_visible_focus();
  act->clear_visible_focus();
  dialog.end();
  dialog.set_modal();

  dialog.scale_to(Scaled_Window::zoom());
  if (over && over->shown())
    dialog.position(over->x() + (over->w() - dialog.w()) / 2, over->y() + (over->h() - dialog.h()) / 2);
  else
    dialog.position((Fl::w() - dialog.w()) / 2, (Fl::h() - dialog.h()) / 2);
  dialog.show();
  // Keys go to the dialog itself, not to a widget of the window below.
  Fl::focus(&dialog);
  while (dialog.shown()) Fl::wait();
  return dialog.confirmed;
}
