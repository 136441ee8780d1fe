/*
 * Builds the teacher's dialog, fills its form from a Model_Options and reads it back with checks,
 * and on "Salvar" hands the result to apply_model_settings. open() refills the form from
 * model_options and sets read_only_, which save() and offer_slip_from_temperature() consult. The
 * free callbacks find the dialog as their widget's window and call its members. confirming_ holds
 * a form with out-of-range numbers between two presses of "Salvar"; refilling the form or
 * cancelling clears it.
 */
#include "app/settings/settings_window.h"

#include "app/experiment/experiment_state.h"
#include "app/widgets/decimal_input.h"
#include "app/widgets/fitted_button.h"
#include "app/settings/model_settings.h"
#include "app/model/decimal.h"
#include "app/model/drop_model.h"
#include "app/model/model_limits.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <charconv>
#include <string>
#include <vector>

namespace {

const int WIDTH = 560, HEIGHT = 450;
const Fl_Color PROBLEM_COLOR = fl_rgb_color(190, 0, 0);
const Fl_Color NOTE_COLOR = fl_rgb_color(0, 100, 0);

// The cast holds only for widgets placed directly in a Settings_Window, as every button with these
// callbacks is.
Settings_Window* owner(Fl_Widget* w) { return static_cast<Settings_Window*>(w->window()); }
void save_cb(Fl_Widget* w, void*) { owner(w)->save(); }
void cancel_cb(Fl_Widget* w, void*) { owner(w)->cancel(); }
void restore_cb(Fl_Widget* w, void*) { owner(w)->restore(); }
void slip_cb(Fl_Widget* w, void*) { owner(w)->slip_from_temperature(); }
// The window's own callback: Escape and the close button.
void close_cb(Fl_Widget* w, void*) { static_cast<Settings_Window*>(w)->cancel(); }

Fl_Check_Button* check(int x, int y, const char* label) {
  // Each check box reaches to 15 pixels before the right edge, whatever its x.
  Fl_Check_Button* b = new Fl_Check_Button(x, y, WIDTH - 15 - x, 24, label);
  b->down_box(FL_DOWN_BOX);
  return b;
}

Decimal_Input* number(int x, int y, int w, const char* label) {
  Decimal_Input* in = new Decimal_Input(x, y, w, 24, label);
  in->align(FL_ALIGN_LEFT);
  return in;
}

// A number as the form shows it: with a decimal comma, exactly.
void show_number(Decimal_Input* in, double v) {
  in->value(v);
  // The input's text is replaced with decimal_text(v), so the form shows that form of the number.
  in->input.value(decimal_text(v).c_str());
}

// The number typed, with a comma or a point; false when the text is none.
bool read_number(const Decimal_Input* in, double& v) {
  if (!in->reads_as_number()) return false;
  v = in->value();
  return true;
}

// A button of the dialog: pressed by a click only. None takes the keyboard
// focus, so neither the Space bar (the stopwatch's key) nor Enter ever
// saves or restores by accident.
Fl_Button* button(int x, int y, int w, const char* label, Fl_Callback* cb) {
  Fl_Button* b = new Fitted_Button(x, y, w, 25, label);
  b->callback(cb);
  b->clear_visible_focus();
  return b;
}

}  // namespace

// This sits outside the anonymous namespace because the class names it as a friend, which lets it
// call the private offer_slip_from_temperature.
void sutherland_cb(Fl_Widget* w, void*) { owner(w)->offer_slip_from_temperature(); }

Settings_Window::Settings_Window(void (*saved)(const std::string&, void*), void* data)
    : Scaled_Window(WIDTH, HEIGHT, "Configurações do professor"), saved_(saved), saved_data_(data) {
  begin();
  Fl_Box* intro = new Fl_Box(15, 8, WIDTH - 30, 32,
                             "O que a simulação acrescenta ao modelo original. Vale a partir do próximo passo "
                             "(tamanhos e cargas: da próxima borrifada) e fica anotado em cada medida.");
  intro->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  intro->labelsize(12);

  brownian_ = check(15, 44, "Movimento browniano: as gotas tremem, também para os lados");
  continuous_ = check(15, 70, "Tamanhos e cargas contínuos: raios de 0,2 a 1,2 µm, de 1 a 10 cargas");
  seeded_ = check(40, 96, "Semente fixa (as borrifadas se repetem):");
  // check() gave the box the full width; it is narrowed so the seed input fits beside it at x 375.
  seeded_->resize(40, 96, 330, 24);
  seed_ = new Fl_Int_Input(375, 96, 170, 24);
  buoyancy_ = check(15, 122, "Empuxo do ar");
  slip_ = check(15, 148, "Correção de deslizamento (Cunningham)");
  sutherland_ = check(15, 174, "Viscosidade do ar pela temperatura (Sutherland)");
  sutherland_->callback(sutherland_cb);
  neutral_ = check(15, 200, "Gotas neutras: um pulso pode deixar uma gota sem carga");
  hide_e_ = check(15, 226, "Ocultar e: o caderno não mostra q/e, n nem a estimativa de e");

  temperature_ = number(190, 262, 90, "Temperatura do ar (K):");
  pressure_ = number(440, 262, 100, "Pressão do ar (Pa):");
  slip_constant_ = number(285, 292, 100, "Constante b do deslizamento (Pa·m):");
  slip_from_temperature_ = button(395, 292, 150, "b pela temperatura", slip_cb);
  xray_one_ = number(350, 322, 70, "Raios X, por pulso: chance de ±1 carga:");
  xray_two_ = number(490, 322, 50, "de ±2:");

  // Room for three lines: the numbers out of range are named one by one.
  message_ = new Fl_Box(15, 352, WIDTH - 30, 58);
  message_->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  message_->labelsize(12);

  restore_button_ = button(15, 415, 230, "Restaurar o modelo original", restore_cb);
  cancel_button_ = button(330, 415, 100, "Cancelar", cancel_cb);
  save_button_ = button(440, 415, 100, "Salvar", save_cb);
  end();
  callback(close_cb);
  set_modal();
}

int Settings_Window::handle(int event) {
  // Enter does nothing here. Left to the toolkit, an Enter that no field
  // takes moves the focus on to a check box, which the Space bar (the
  // stopwatch's key) would then tick or clear.
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
    return 1;
  return Scaled_Window::handle(event);
}

void Settings_Window::open(Fl_Window* over) {
  fill_form(model_options);
  // The school's model is shown as it is, and nothing in the form changes it.
  read_only_ = model_set_by_school;
  // Every child except the text boxes and "Cancelar" follows read_only_, in both directions, since
  // the same dialog is shown again and again.
  for (int i = 0; i < children(); i++) {
    Fl_Widget* c = child(i);
    if (dynamic_cast<Fl_Box*>(c) || c == cancel_button_) continue;  // the texts, and "Cancelar"
    if (read_only_)
      c->deactivate();
    else
      c->activate();
  }
  // "b pela temperatura" only with Sutherland's viscosity, and never on the
  // school's model.
  if (!read_only_) offer_slip_from_temperature();
  // A notice from loading takes precedence over the read-only line. For example, a damaged school
  // file shows its notice in the problem colour, not the line naming the file.
  if (read_only_ && model_notice.empty())
    show_message("Configurações definidas pela escola (" + machine_model_settings_path() +
                     "): só o administrador do computador pode mudá-las.",
                 false);
  else
    show_message(model_notice, true);
  // Scaling and placing happen only when the dialog is not already on view, so reopening an open
  // dialog does not move it.
  if (!shown()) {
    scale_to(Scaled_Window::zoom());
    if (over && over->shown())
      position(over->x() + (over->w() - w()) / 2, over->y() + (over->h() - h()) / 2);
    fit_work_area();
  }
  show();
}

void Settings_Window::fill_form(const Model_Options& o) {
  brownian_->value(o.brownian);
  continuous_->value(o.continuous);
  seeded_->value(bool(o.seed));
  // An unset seed leaves the input empty; read_form only reads it when the box is ticked.
  seed_->value(o.seed ? std::to_string(*o.seed).c_str() : "");
  buoyancy_->value(o.buoyancy);
  slip_->value(o.slip);
  sutherland_->value(o.sutherland);
  neutral_->value(o.neutral_drops);
  hide_e_->value(o.hide_e);
  show_number(temperature_, o.temperature);
  show_number(pressure_, o.pressure);
  show_number(slip_constant_, o.slip_constant);
  show_number(xray_one_, o.xray_one);
  show_number(xray_two_, o.xray_two);
  offer_slip_from_temperature();
  // A refilled form must be confirmed anew, even if it equals one that was awaiting a second
  // "Salvar".
  confirming_.reset();
}

bool Settings_Window::read_form(Model_Options& options, std::string& problem) const {
  Model_Options o;
  o.brownian = brownian_->value();
  o.continuous = continuous_->value();
  o.buoyancy = buoyancy_->value();
  o.slip = slip_->value();
  o.sutherland = sutherland_->value();
  o.neutral_drops = neutral_->value();
  o.hide_e = hide_e_->value();
  if (seeded_->value()) {
    const std::string text = seed_->value();
    std::uint64_t seed = 0;
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), seed);
    // This refuses an empty text, a sign or other non-digit, a value past 2^64−1 (from_chars
    // reports it out of range), and trailing characters such as "12a".
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
      problem = "A semente deve ser um número inteiro, de 0 a 18446744073709551615, por exemplo 2026.";
      return false;
    }
    o.seed = seed;
  }
  // The comparison is written negated, so a NaN also fails, since every comparison with NaN is
  // false.
  if (!read_number(temperature_, o.temperature) || !(o.temperature > 0)) {
    problem = "A temperatura deve ser um número maior que 0, em kelvin: por exemplo 293,15 (20 °C).";
    return false;
  }
  if (!read_number(pressure_, o.pressure) || !(o.pressure > 0)) {
    problem = "A pressão deve ser um número maior que 0, em pascal: por exemplo 101325.";
    return false;
  }
  if (!read_number(slip_constant_, o.slip_constant) || !(o.slip_constant >= 0)) {
    problem = "A constante b deve ser um número, 0 ou maior, em Pa·m: por exemplo 0,0082.";
    return false;
  }
  // The two X-ray chances are read before valid_model_options judges the whole options. The checks
  // above run first, so their own messages are the ones shown.
  if (!read_number(xray_one_, o.xray_one) || !read_number(xray_two_, o.xray_two) || !valid_model_options(o)) {
    problem = "As chances dos raios X devem ser números de 0 a 1, que somados não passem de 1: por exemplo 0,25 e "
              "0,05.";
    return false;
  }
  options = o;
  return true;
}

void Settings_Window::save() {
  // The buttons are greyed when read-only, but save() can still be called directly, and the guard
  // keeps the school's model unchanged.
  if (read_only_) return;
  Model_Options o;
  std::string problem;
  if (!read_form(o, problem)) {
    show_message(problem, true);
    return;
  }
  // Numbers outside the range where the model holds are saved only when the
  // same form is saved again: most are a unit mistaken, which the message
  // names.
  const std::vector<std::string> warnings = model_range_warnings(o);
  // An empty confirming_ compares unequal to any form, so the first press with warnings stores the
  // form and stops. A second press of the identical form passes. Changing any field warns again;
  // for example, 20 K warns on the first press and saves on the second.
  if (!warnings.empty() && confirming_ != o) {
    std::string text;
    for (const std::string& w : warnings) text += w + " ";
    show_message(text + "Para usar assim mesmo, clique em Salvar de novo.", true);
    confirming_ = o;
    return;
  }
  confirming_.reset();
  // The result of apply_model_settings (a refusal, a failed write, or "") is passed to saved_
  // rather than shown here, because the dialog hides.
  const std::string said = apply_model_settings(o);
  show_message("", false);
  hide();
  if (saved_) saved_(said, saved_data_);
}

void Settings_Window::restore() {
  fill_form(Model_Options());
  show_message("O formulário mostra o modelo original: clique em Salvar para usá-lo.", false);
}

void Settings_Window::cancel() {
  show_message("", false);
  confirming_.reset();
  hide();
}

void Settings_Window::offer_slip_from_temperature() {
  if (sutherland_->value() && !read_only_)
    slip_from_temperature_->activate();
  else
    slip_from_temperature_->deactivate();
}

void Settings_Window::slip_from_temperature() {
  double t = 0;
  if (!read_number(temperature_, t) || !(t >= TEMPERATURE_LOWEST && t <= TEMPERATURE_HIGHEST)) {
    show_message("b pela temperatura: escreva uma temperatura de 200 a 400 K.", true);
    return;
  }
  // Three significant digits: b is known to about two.
  char digits[32];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, slip_constant_at(t, SLIP_CONSTANT_USUAL), std::chars_format::general, 3);
  double b = 0;
  std::from_chars(digits, r.ptr, b);
  show_number(slip_constant_, b);
  show_message("b a " + decimal_text(t) + " K, a partir de 0,0082 Pa·m a 20 °C: clique em Salvar para usá-lo.", false);
}

void Settings_Window::show_message(const std::string& text, bool problem) {
  message_text_ = text;
  // The label keeps only the pointer, so the text is held in message_text_, which outlives this
  // call.
  message_->label(message_text_.c_str());
  message_->labelcolor(problem ? PROBLEM_COLOR : NOTE_COLOR);
  message_->redraw();
}
