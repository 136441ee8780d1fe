#include "app/platform/desktop.h"

#include <cstdlib>

// Contents
//   - a Linux or other free Unix desktop: the executable from /proc, the XDG
//     base folders, documents opened by xdg-open (the freedesktop.org
//     opener, which asks the desktop which program shows the file)
//   - Windows: GetModuleFileNameW, %APPDATA%, ShellExecuteW

#ifndef _WIN32

// --- A free Unix desktop ----------------------------------------------------------

#include <cerrno>
#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string program_folder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
  if (n <= 0 || size_t(n) >= sizeof path) return "";  // none, or cut short
  const std::string exe(path, size_t(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

namespace {

// $VARIABLE/tolvane when the variable holds an absolute path, else
// $HOME/<fallback>/tolvane; relative values are ignored, as if unset.
std::string xdg_folder(const char* variable, const char* fallback) {
  const char* base = std::getenv(variable);
  if (base && base[0] == '/') return std::string(base) + "/tolvane";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/" + fallback + "/tolvane";
  return "";
}

}  // namespace

std::string user_data_folder() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }

std::string user_settings_folder() { return xdg_folder("XDG_CONFIG_HOME", ".config"); }

std::string machine_settings_folder() {
  // The list's first absolute entry: the one of highest precedence.
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  const std::string list = dirs ? dirs : "";
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    start = end + 1;
    if (entry.empty() || entry[0] != '/') continue;
    while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
    return (entry == "/" ? "" : entry) + "/tolvane";
  }
  return "/etc/xdg/tolvane";
}

std::string user_home_folder() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

namespace {

// The viewer's process is started by a go-between child that exits as soon
// as the viewer exists. The viewer then belongs to the system's init, which
// collects it when it ends, and this program waits only for the go-between,
// which lives as long as one spawn takes. Its exit status tells the parent
// whether the spawn worked.
const int STARTED = 0, NOT_FOUND = 127, NOT_STARTED = 126;

[[noreturn]] void start_viewer(char* const argv[]) {
  // Descriptors the program left open without close-on-exec (a toolkit's or
  // a library's) would live on in the viewer, a browser that may run for
  // hours: they are closed here, in the go-between, before the spawn.
  bool closed = false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  closed = ::close_range(3, ~0U, 0) == 0;  // fails on kernels older than 5.9
#endif
  if (!closed) {
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (limit > 0 && limit < 65536 ? limit : 65536); fd++) ::close(int(fd));
  }
  pid_t viewer;
  const int error = ::posix_spawnp(&viewer, argv[0], nullptr, nullptr, argv, environ);
  ::_exit(error == 0 ? STARTED : error == ENOENT ? NOT_FOUND : NOT_STARTED);
}

}  // namespace

bool open_with_desktop(const std::string& path, std::string& problem) {
  if (path.empty()) {
    problem = "nenhum arquivo foi indicado";
    return false;
  }
  // xdg-open reads an argument that begins with "-" as an option: a
  // relative path is given as "./path", which names the same file.
  const std::string file = path[0] == '/' ? path : "./" + path;
  // Made before the fork: the go-between only spawns and exits.
  char opener[] = "xdg-open";
  char* const argv[] = {opener, const_cast<char*>(file.c_str()), nullptr};

  const pid_t child = ::fork();
  if (child < 0) {
    problem = "o sistema não deixou criar um processo";
    return false;
  }
  if (child == 0) start_viewer(argv);

  int status = 0;
  pid_t waited;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited < 0) {
    // Only when the program had told the system to collect its children by
    // itself: the go-between ran, and its result is unknown.
    return true;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == STARTED) return true;
  problem = WIFEXITED(status) && WEXITSTATUS(status) == NOT_FOUND
                ? "o programa xdg-open, que abre documentos no navegador, não está instalado"
                : "o programa xdg-open não pôde ser iniciado";
  return false;
}

#else

// --- Windows ----------------------------------------------------------------------

#include "app/platform/utf16.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

std::string program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
    if (n == 0) return "";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return "";  // longer than any path can be
    path.resize(path.size() * 2);
  }
  const std::string exe = utf8_of(path);
  const size_t slash = exe.find_last_of("\\/");
  if (slash == std::string::npos) return "";
  // "C:\tolvane.exe": the folder is the drive's root, "C:\".
  return exe.substr(0, slash == 2 && exe[1] == ':' ? 3 : slash);
}

namespace {

// A folder named by an environment variable (%APPDATA%, %ProgramData%),
// read as UTF-16: getenv() would give the bytes of the system's code page,
// which spells a folder such as C:\Users\João otherwise. A value that is
// not an absolute path is ignored, and the system asked for its known
// folder instead.
std::string system_folder(const wchar_t* variable, REFKNOWNFOLDERID known_folder) {
  const wchar_t* value = _wgetenv(variable);
  const std::wstring named = value ? value : L"";
  const bool absolute = (named.size() >= 3 && named[1] == L':' && (named[2] == L'\\' || named[2] == L'/')) ||
                        named.compare(0, 2, L"\\\\") == 0;
  if (absolute) return utf8_of(named);
  PWSTR known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(known_folder, 0, nullptr, &known) == S_OK) folder = utf8_of(known);
  CoTaskMemFree(known);
  return folder;
}

std::string application_data() { return system_folder(L"APPDATA", FOLDERID_RoamingAppData); }

std::string in_folder(std::string folder, const char* name) {
  if (folder.empty()) return "";
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + name;
}

}  // namespace

std::string user_data_folder() { return in_folder(application_data(), "tolvane"); }

std::string machine_settings_folder() {
  return in_folder(system_folder(L"PROGRAMDATA", FOLDERID_ProgramData), "tolvane");
}

// One folder for everything, as Windows programs keep it.
std::string user_settings_folder() { return user_data_folder(); }

std::string user_home_folder() {
  const wchar_t* profile = _wgetenv(L"USERPROFILE");
  return profile ? utf8_of(profile) : "";
}

bool open_with_desktop(const std::string& path, std::string& problem) {
  if (path.empty()) {
    problem = "nenhum arquivo foi indicado";
    return false;
  }
  const std::wstring file = utf16_of(path);
  if (file.empty()) {
    problem = "o nome do arquivo não é um texto válido";
    return false;
  }
  // The shell starts the program registered for the file's kind and
  // returns; the file is its own argument, never parsed for options. The
  // toolkit has initialised COM on this thread, as the shell requires.
  const INT_PTR result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return true;
  switch (result) {
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      problem = "nenhum programa do Windows está associado a páginas HTML";
      break;
    case SE_ERR_FNF:
    case SE_ERR_PNF:
      problem = "o arquivo não foi encontrado";
      break;
    case SE_ERR_ACCESSDENIED:
      problem = "o Windows não deu permissão para abri-lo";
      break;
    default:
      problem = "o Windows não pôde abrir o navegador (erro " + std::to_string(result) + ")";
      break;
  }
  return false;
}

#endif
