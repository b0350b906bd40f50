# Shared by the end-to-end scripts: a private Xvfb display, screenshots, waiting.
set -euo pipefail

E2E_TMP=$(mktemp -d)
XVFB_PID=""
APP_PID=""

e2e_cleanup() {
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display it picks itself (so parallel tests never share one); exports DISPLAY.
start_xvfb() {
  local size=$1 n
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    n=$(cat "$E2E_TMP/display" 2>/dev/null || true)
    if [[ -n "$n" ]]; then
      export DISPLAY=":$n"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Prints the id of the visible window titled exactly $1, waiting up to 10 s.
find_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Saves the screen region W×H+X+Y as PNG file $2.
grab_region() {
  import -window root -crop "$1" +repage "$2"
}

same_image() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" == "0" ]]; }

# Waits up to 5 s for the program started as APP_PID to end, and fails unless it ended with
# status 0. $1 says after what ("after Quit").
expect_program_ends() {
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end $1"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [[ $status == 0 ]] || fail "the program ended with status $status $1"
}
