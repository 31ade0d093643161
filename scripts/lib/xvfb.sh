# Sourced by the measuring scripts: a private Xvfb desktop for the rest of the script.
#   xvfb_start SIZE   (WIDTHxHEIGHTxDEPTH)
# Xvfb picks a free display itself and names it once it takes connections; this waits for that
# for at most 30 seconds, then exports DISPLAY and sets xvfb_pid. xvfb_stop ends the server
# (the caller's EXIT trap calls it).

xvfb_pid=

xvfb_start() {
  local ready number
  ready=$(mktemp -d)
  mkfifo "$ready/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$ready/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  # The fifo opens once Xvfb holds its other end, and says nothing more if Xvfb ends first.
  if ! read -r -t 30 number <"$ready/display" || [ -z "$number" ]; then
    rm -rf "$ready"
    echo "Xvfb did not come up (it ended, or named no display within 30 s)" >&2
    return 1
  fi
  rm -rf "$ready"
  export DISPLAY=:$number
}

xvfb_stop() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  return 0
}
