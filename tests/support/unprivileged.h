// Runs part of a test as an ordinary user, for the cases that depend on
// file permissions: the superuser (as tests often run in containers) may
// read and write whatever the permissions say.
#ifndef TESTS_SUPPORT_UNPRIVILEGED_H
#define TESTS_SUPPORT_UNPRIVILEGED_H

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` and returns what it returns. As the superuser, it runs in a
// child process with the user and group "nobody" (65534), which owns
// `folder` (and what is in it) first; the child's text comes back through a
// pipe, and a child that fails to drop its privileges or dies returns a
// text starting with "unprivileged:". The body must not use the test
// framework's assertions, which would be lost with the child: it returns
// what the test then checks.
inline std::string as_unprivileged(const std::string& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  const uid_t NOBODY = 65534;
  if (::chown(folder.c_str(), NOBODY, NOBODY) != 0) return "unprivileged: cannot hand the folder over";
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "unprivileged: no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "unprivileged: no child";
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::string result = ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0 && ::geteuid() == NOBODY
                             ? body()
                             : "unprivileged: cannot drop privileges";
    for (size_t written = 0; written < result.size();) {
      const ssize_t w = ::write(pipe_ends[1], result.data() + written, result.size() - written);
      if (w <= 0) break;
      written += size_t(w);
    }
    ::_exit(0);  // no leak check, no destructors of the test's objects
  }
  ::close(pipe_ends[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t r; (r = ::read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (r < 0) break;
    result.append(buffer, size_t(r));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "unprivileged: the child died";
  return result;
}

#endif
