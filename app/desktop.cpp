// The desktop of a Linux or other free Unix system: the executable from
// /proc, documents opened by xdg-open (the freedesktop.org opener, which
// asks the desktop which program shows the file).
#include "app/desktop.h"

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
