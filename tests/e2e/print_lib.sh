# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Shared by the printing end-to-end scripts: a print server of their own (cupsd with its own
# folder and socket, never the system's, and no network port, so that parallel tests never meet),
# its queues, and the program pointed at it. Needs lib.sh first.

for tool in cupsd lpadmin lpstat cupsreject cupsdisable ipptool pdftoppm; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] ||
    fail "$tool is missing (scripts/deps.sh installs it)"
done
PATH=$PATH:/usr/sbin

CUPS_DIR="$E2E_TMP/cups"
CUPSD_PID=""
PDF_INSTANCE="" # the cups-pdf instance whose settings we wrote, removed at the end
PDF_OUT="$CUPS_DIR/out"

print_cleanup() {
  if [[ -n "$CUPSD_PID" ]]; then
    kill -CONT "$CUPSD_PID" 2>/dev/null || true
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  [[ -n "$PDF_INSTANCE" ]] && rm -f "/etc/cups/cups-pdf-$PDF_INSTANCE.conf"
  e2e_cleanup
}
trap print_cleanup EXIT

# The client side of every command below and of the program: our server, our settings only
# (no system or user lpoptions, no client.conf of the machine).
export CUPS_SERVER="$CUPS_DIR/cups.sock"
export CUPS_SERVERROOT="$CUPS_DIR/etc"

# The server as the host part of an ipp: URI (ipptool), its socket's path encoded.
cups_uri_host() {
  local path=$CUPS_SERVER out="" c i
  for ((i = 0; i < ${#path}; i++)); do
    c=${path:i:1}
    [[ $c == [A-Za-z0-9._~-] ]] && out+=$c || out+=$(printf '%%%02X' "'$c")
  done
  echo "$out"
}

# Writes the server's settings and starts it in the foreground (its pid in CUPSD_PID); waits
# until it answers. With $1 (a size for mount, "2m"), the server's spool is a file system of that
# size, mounted where only the server sees it (a mount namespace of its own, gone with it), so
# that a test can fill it; SPOOL_SIZE then says the size, and is empty when no file system could
# be mounted here.
SPOOL_SIZE=""
start_cupsd() {
  local spool_size=${1:-}
  mkdir -p "$CUPS_DIR"/{etc/ppd,spool/tmp,cache,state,log} "$PDF_OUT"
  # The filters run as the server's own user, which must reach the spool and the queue's PPD.
  chmod 0711 "$E2E_TMP"
  chmod 0755 "$CUPS_DIR" "$CUPS_DIR"/*
  chgrp lp "$CUPS_DIR/spool" "$CUPS_DIR/spool/tmp" 2>/dev/null || true
  chmod 0710 "$CUPS_DIR/spool"
  chmod 1770 "$CUPS_DIR/spool/tmp"
  cat >"$CUPS_DIR/etc/cupsd.conf" <<EOF
Listen $CUPS_DIR/cups.sock
ServerName localhost
Browsing No
LogLevel warn
WebInterface No
DefaultAuthType None
IdleExitTimeout 0
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$CUPS_DIR/etc/cups-files.conf" <<EOF
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
SystemGroup root
FileDevice No
EOF
  local cupsd=(cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf")
  # The same process becomes the server (unshare and sh exec it), so that CUPSD_PID stays its pid.
  if [[ -n $spool_size ]] &&
    unshare --mount --propagation private mount -t tmpfs -o size=1m qorvane-probe "$CUPS_DIR/spool" 2>/dev/null; then
    SPOOL_SIZE=$spool_size
    unshare --mount --propagation private sh -c '
      mount -t tmpfs -o "size=$1,mode=0710,gid=lp" qorvane-spool "$2" &&
        mkdir -m 1770 "$2/tmp" && chgrp lp "$2/tmp" && shift 2 && exec "$@"' sh "$spool_size" "$CUPS_DIR/spool" \
      "${cupsd[@]}" >"$CUPS_DIR/log/cupsd.out" 2>&1 &
  else
    "${cupsd[@]}" >"$CUPS_DIR/log/cupsd.out" 2>&1 &
  fi
  CUPSD_PID=$!
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && return 0
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "the print server did not start: $(cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" 2>/dev/null)"
}

# Adds the cups-pdf queue $1, its paper a PDF file in PDF_OUT named after the job's title, and
# makes it the server's default.
add_pdf_queue() {
  PDF_INSTANCE="qorvane-e2e-$$"
  # cups-pdf reads the settings of the instance named in its device URI from /etc/cups only.
  printf 'Out %s\nTitlePref 1\n' "$PDF_OUT" >"/etc/cups/cups-pdf-$PDF_INSTANCE.conf"
  lpadmin -p "$1" -E -v "cups-pdf:/$PDF_INSTANCE" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o TitlePref=1 2>/dev/null ||
    fail "could not add the queue $1: $(tail -n 5 "$CUPS_DIR/log/error_log" 2>/dev/null)"
  lpadmin -d "$1" || fail "could not make $1 the default"
}

# Adds the queue $1 described by the PPD $2, its paper a PDF file in PDF_OUT as add_pdf_queue's
# (which must have run first).
add_ppd_queue() {
  lpadmin -p "$1" -E -v "cups-pdf:/$PDF_INSTANCE" -P "$2" -o TitlePref=1 2>/dev/null ||
    fail "could not add the queue $1: $(tail -n 5 "$CUPS_DIR/log/error_log" 2>/dev/null)"
}

# The jobs of every state the server knows, one line each.
all_jobs() {
  lpstat -W all -o 2>/dev/null || true
}
