#include "app/guide.h"

#include "app/platform/desktop.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <filesystem>

namespace {

const char* const PAGE = "guia-do-professor.html";

// Set by the build (cmake/Guide.cmake): the installed pages' folder relative
// to the program's ("../share/doc/tolvane"), and the build's copy beside
// the program ("guia").
#if !defined(TOLVANE_GUIDE_INSTALLED) || !defined(TOLVANE_GUIDE_BUILT)
#error "TOLVANE_GUIDE_INSTALLED and TOLVANE_GUIDE_BUILT come from cmake/Guide.cmake"
#endif

// "/usr/bin" -> "/usr/share/doc/tolvane/guia-do-professor.html": the ".."
// taken out, so the browser and the messages show the plain path. Paths are
// UTF-8 (u8path): a plain path would read them in Windows' code page.
std::string page_in(const std::string& program_folder, const char* folder) {
  return (std::filesystem::u8path(program_folder) / folder / PAGE).lexically_normal().u8string();
}

bool is_file(const std::string& path) {
  std::error_code unreadable;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), unreadable);
}

int guide_key(int event) {
  if (event != FL_SHORTCUT || Fl::event_key() != FL_F + 1 ||
      (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))
    return 0;
  // A question of the notebook, or the guide's own message, is answered first.
  if (Fl::modal()) return 0;
  open_guide(program_folder());
  return 1;
}

}  // namespace

bool (*open_document)(const std::string&, std::string&) = open_with_desktop;
void (*tell_user)(const char*) = alert_with_dialog;

std::string find_guide(const std::string& program_folder) {
  if (program_folder.empty()) return "";
  for (const char* folder : {TOLVANE_GUIDE_INSTALLED, TOLVANE_GUIDE_BUILT}) {
    const std::string page = page_in(program_folder, folder);
    if (is_file(page)) return page;
  }
  return "";
}

void open_guide(const std::string& program_folder) {
  const std::string page = find_guide(program_folder);
  if (page.empty()) {
    const std::string where = program_folder.empty() ? std::string("share/doc/tolvane/") + PAGE
                                                     : page_in(program_folder, TOLVANE_GUIDE_INSTALLED);
    tell_user(("O guia do professor não foi encontrado. Ele é instalado junto com o programa, em\n" + where +
               "\nReinstale o programa para tê-lo de volta.")
                  .c_str());
    return;
  }
  std::string problem;
  if (!open_document(page, problem))
    tell_user(("Não foi possível abrir o guia do professor no navegador: " + problem +
               ".\nO guia está em\n" + page + "\nAbra esse arquivo no navegador.")
                  .c_str());
}

void install_guide_key() {
  // Handlers see the keys that no widget took: F1 reaches this one from any
  // window, as a shortcut, once the inputs and buttons have passed it on.
  Fl::remove_handler(guide_key);
  Fl::add_handler(guide_key);
}

void alert_with_dialog(const char* message) {
  fl_message_title("Guia do professor");
  fl_close = "Fechar";
  fl_alert("%s", message);
}
