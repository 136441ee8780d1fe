// "Configurações do professor": the teacher's options (app/model/model_options.h)
// in a dialog of the notebook.
//
// One check box per option, the numbers they read (temperature, pressure,
// the slip constant b, the two X-ray probabilities, the seed) in inputs
// that take a decimal comma or a point (Decimal_Input), and three buttons
// that only a click presses (Enter and the Space bar press none): "Salvar"
// puts the options in force and keeps them in the settings file
// (apply_model_settings), but first asks, when a number lies outside the
// range where the model holds (app/model/model_limits.h), naming the likely
// mistake ("20 K: queria dizer 20 °C = 293,15 K?"): a second "Salvar" of
// the same form saves it as it is; "Cancelar" (also Escape and the close button)
// leaves everything as it was; "Restaurar o modelo original" fills the form
// with the clean model, which "Salvar" then puts in force. With
// Sutherland's viscosity on, "b pela temperatura" fills b for the
// temperature typed (slip_constant_at in app/model/drop_model.h, from
// 8,2 × 10⁻³ Pa·m at 20 °C). The dialog is
// modal: while it is open the class's windows take no keys or clicks, and
// the experiment runs on.
//
// When the school sets the model (model_set_by_school, model_settings.h),
// the dialog shows it read-only: every option greyed, "Salvar" and
// "Restaurar o modelo original" too, and a line that says where the
// school's file is; "Cancelar" closes it.
//
// Made by the notebook's window the first time it is asked for, at the
// program's zoom, and then only hidden and shown again. Its contents scale
// with it (Scaled_Window).
#ifndef APP_SETTINGS_SETTINGS_WINDOW_H
#define APP_SETTINGS_SETTINGS_WINDOW_H

#include "app/model/model_options.h"
#include "app/widgets/scaled_window.h"

#include <optional>
#include <string>

class Decimal_Input;
class Fl_Box;
class Fl_Button;
class Fl_Widget;
class Fl_Check_Button;
class Fl_Input;

class Settings_Window : public Scaled_Window {
public:
  // Builds the dialog, not shown. After the options are saved, `saved` is
  // called with `data` and what the saving said ("" when the file was
  // written, else why the options hold only until the program ends).
  Settings_Window(void (*saved)(const std::string& message, void* data), void* data);

  // Shows the options in force (model_options), over `over` when it is on
  // view.
  void open(Fl_Window* over);

  // Swallows Enter, which would otherwise move the focus (see the .cpp).
  int handle(int event) override;

  // The buttons, as they do it.
  void save();     // "Salvar"; a form that does not read stays open, with a message
  void restore();  // "Restaurar o modelo original": the form only
  void cancel();   // "Cancelar"
  void slip_from_temperature();  // "b pela temperatura"; the form only

  // The form: filled from options, and read back. False with the problem
  // (Portuguese) when a number does not read or is out of its range.
  void fill_form(const Model_Options& options);
  bool read_form(Model_Options& options, std::string& problem) const;

  // Whether the form is read-only (the school sets the model).
  bool read_only() const { return read_only_; }

  // The message on view ("" mostly).
  const char* message() const { return message_text_.c_str(); }

private:
  void show_message(const std::string& text, bool problem);
  // "b pela temperatura" is offered while Sutherland's viscosity is ticked.
  void offer_slip_from_temperature();
  friend void sutherland_cb(Fl_Widget*, void*);

  void (*saved_)(const std::string&, void*);
  void* saved_data_;
  Fl_Check_Button* brownian_;
  Fl_Check_Button* continuous_;
  Fl_Check_Button* seeded_;
  Fl_Input* seed_;
  Fl_Check_Button* buoyancy_;
  Fl_Check_Button* slip_;
  Fl_Check_Button* sutherland_;
  Fl_Check_Button* neutral_;
  Fl_Check_Button* hide_e_;
  Decimal_Input* temperature_;
  Decimal_Input* pressure_;
  Decimal_Input* slip_constant_;
  Decimal_Input* xray_one_;
  Decimal_Input* xray_two_;
  Fl_Button* slip_from_temperature_;
  Fl_Box* message_;
  Fl_Button* restore_button_;
  Fl_Button* cancel_button_;
  Fl_Button* save_button_;
  bool read_only_ = false;
  std::string message_text_;
  // The form last saved with numbers out of range, awaiting the "Salvar"
  // that confirms them.
  std::optional<Model_Options> confirming_;
};

#endif
