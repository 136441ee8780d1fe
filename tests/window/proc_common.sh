# Shared by the tests that drive the real program on an X server: sourced
# after `program` and `pid` are set. Every wait polls with a generous limit;
# none is a fixed sleep.

# fail MESSAGE: reports, stops the program if it still runs, and fails.
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# poll SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
poll() {
  local limit=$(( $1 * 10 )) i=0
  shift
  until "$@"; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
  done
}

# window_of TITLE: the id of the first visible window with exactly that
# title, waiting up to a minute for it to appear.
window_of() {
  timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# expect_exit_status_0 WHAT: waits for the program to end by itself, then
# checks its status; WHAT names the event that should have ended it.
expect_exit_status_0() {
  poll 60 eval '! kill -0 $pid 2>/dev/null' || fail "the program did not end $1"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
}

command -v xdotool >/dev/null || fail "xdotool is not installed"
[ -n "${DISPLAY:-}" ] || fail "no X server (run under scripts/with-xvfb)"
