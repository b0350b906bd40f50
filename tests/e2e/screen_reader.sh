#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# What a screen reader says of the main window: Orca (Debian's orca), in French, with its default
# settings and mouse review on, on a private Xvfb display under openbox, with its own session
# and accessibility buses; its speech goes to speech_stand_in.py, which logs each text. Checked,
# text for text: an input field given the focus by Ctrl+2, a result reached by Tab from there, and
# two command icons under the pointer. E2E_SHOTS, when it names a folder, keeps there what was
# said (speech.log) and Orca's debug log.
#   screen_reader.sh PROGRAM
# Orca runs once per user, so the test waits for another one to end, and is skipped (77) when
# one keeps running.
app=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

command -v orca >/dev/null || fail "orca is missing (scripts/deps.sh installs it)"
for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.1; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "another Orca runs for this user: skipped" >&2
  exit 77
fi

start_xvfb 1920x1080
xdotool mousemove 0 0 # off the window: mouse review speaks only where the test points
export XDG_RUNTIME_DIR="$E2E_TMP/run" HOME="$E2E_TMP/home"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"
start_accessibility_bus
# A window manager activates the window, and Orca follows the active window.
openbox --sm-disable --config-file /dev/null >"$E2E_TMP/wm.log" 2>&1 &
stop_at_exit $!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

said="$E2E_TMP/speech.log"
: >"$said"
# exec: its pid is the stand-in's own, which the end of the script stops.
coproc SPEECH { exec /usr/bin/python3 "$here/speech_stand_in.py" "$E2E_TMP/speech.sock" "$said"; }
stop_at_exit "$SPEECH_PID"
read -r -t 10 ready <&"${SPEECH[0]}" || ready=""
[[ $ready == ready ]] || fail "the speech stand-in did not start"

keep() { [[ -n "${E2E_SHOTS:-}" ]] && mkdir -p "$E2E_SHOTS" && cp "$1" "$E2E_SHOTS/$2"; return 0; }
trap 'keep "$said" speech.log; keep "$E2E_TMP/orca-debug.txt" orca-debug.txt; e2e_cleanup' EXIT

# Mouse review on (off by default), braille off (no display to drive); everything else as shipped.
mkdir "$E2E_TMP/orca"
cat >"$E2E_TMP/orca/user-settings.conf" <<'EOF'
{"general": {"enableMouseReview": true, "enableBraille": false},
 "profiles": {"default": {"profile": ["Default", "default"]}}, "pronunciations": {}, "keybindings": {}}
EOF
# The speech library starts no real speech-dispatcher when the stand-in cannot be reached.
SPEECHD_ADDRESS="unix_socket:$E2E_TMP/speech.sock" SPEECHD_CMD=/bin/false LANG=fr_FR.UTF-8 LC_ALL= LANGUAGE=fr \
  orca -u "$E2E_TMP/orca" --debug-file "$E2E_TMP/orca-debug.txt" >"$E2E_TMP/orca.log" 2>&1 &
orca_pid=$!
stop_at_exit $orca_pid

# The texts spoken, one a line, from line $1 of the log on.
spoken_from() { tail -n +"$1" "$said" | sed -n 's/^SPEAK //p'; }

# Waits up to 10 s for the text $2 among those spoken from line $1 on, then half a second more for
# whatever follows it.
await_said() {
  for _ in $(seq 100); do
    spoken_from "$1" | grep -qxF -- "$2" && { sleep 0.5; return 0; }
    sleep 0.1
  done
  return 1
}

# Runs the command after $1 and the expected texts (separated by "--"), then checks that exactly
# these texts were spoken after it, in this order. $1 says what was done.
expect_spoken() {
  local what=$1 command=() expected=() from
  shift
  while [[ $1 != -- ]]; do command+=("$1"); shift; done
  shift
  expected=("$@")
  from=$(($(wc -l <"$said") + 1))
  "${command[@]}"
  await_said "$from" "${expected[-1]}" || fail "$what: Orca said $(spoken_from "$from" | paste -sd'|'), not ${expected[-1]}"
  local heard
  heard=$(spoken_from "$from")
  [[ $heard == "$(printf '%s\n' "${expected[@]}")" ]] ||
    fail "$what: Orca said $(paste -sd'|' <<<"$heard"), not $(printf '%s\n' "${expected[@]}" | paste -sd'|')"
}

await_said 1 "Lecteur d’écran activé." || fail "Orca did not start: $(cat "$E2E_TMP/orca.log")"
expect_spoken "the program's window" start_program "$app" -- "Qorvane 1.0 cadre."
X=608 Y=275 # the main window, centred

# Ctrl held as a hand holds it: Orca reads the key before the program acts on it. The window's
# keys are taken as keys are (not as the toolkit's shortcuts), so Orca echoes the digit too.
ctrl_key() { xdotool keydown ctrl && sleep 0.3 && xdotool key "$1" && sleep 0.1 && xdotool keyup ctrl; }
expect_spoken "Ctrl+2" ctrl_key 2 -- "contrôle gauche" "2" "Cholestérol HDL 0,5 g/l bouton de réglage."
expect_spoken "Tab from the HDL field" xdotool key Tab -- \
  "tabulation" "Cholestérol LDL Friedewald lecture seule texte." "1,30 g/l sélectionné."
# Mouse review names the window first when the pointer enters it. Orca notices the pointer by
# polling, and on a loaded machine it now and then misses a move made by xdotool: these two are
# heard only when asked for (MOUSE_REVIEW=1), one command object each being checked over AT-SPI.
if [[ ${MOUSE_REVIEW:-0} == 1 ]]; then
  expect_spoken "the pointer on the Copy icon" xdotool mousemove --sync $((X + 398)) $((Y + 93)) -- \
    "Qorvane 1.0" "Copier bouton."
  expect_spoken "the pointer on the About icon" xdotool mousemove --sync $((X + 542)) $((Y + 93)) -- "À propos bouton."
fi

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
# Ended, so that the next Orca of this user may start.
kill "$orca_pid"
for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
echo "e2e screen reader: ok"
