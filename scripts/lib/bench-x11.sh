# Pieces shared by scripts/bench-startup and scripts/bench-screens: an Xvfb
# display, the client's skin pointed at a scripted server, waits for windows,
# the client's login, and the memory and CPU time of a process tree. Sourced
# from the repository's root, not run; the caller sets `scratch` and `build`
# (a release tree with bench/varnel-window-wait built) first.

# Processes to kill on exit.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}

# Says what did not happen and ends the run: a measure taken in the wrong
# state is worse than none.
fail() {
  echo "$bench_name: $*" >&2
  exit 1
}
bench_name="$(basename "$0")"

# Whether process $1 still runs (one that has ended but is not yet reaped
# does not).
alive() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  [ "${stat:0:1}" != Z ] && [ "${stat:0:1}" != X ]
}

# Ends process $1 and waits until it is gone.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 100); do alive "$1" || return 0; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
}

# The system's load averages over 1, 5 and 15 minutes.
load() { cut -d' ' -f1-3 /proc/loadavg; }

# Starts Xvfb on a display it picks itself, with a screen of $1 (WxH,
# 1280x1024 when not given), and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$scratch/display")"
}

# Until the display answers and something listens on 127.0.0.1:$1.
wait_ready() {
  for _ in $(seq 200); do
    xwininfo -root >/dev/null 2>&1 && (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# Prints a skin folder whose configuration points at ws://127.0.0.1:$1.
skin_for_port() {
  local skin="$scratch/skin-$1"
  mkdir -p "$skin"
  sed "s#ws://127.0.0.1:8765#ws://127.0.0.1:$1#" resources/skin-configuration.json >"$skin/skin-configuration.json"
  echo "$skin"
}

now_ms() { date +%s%3N; }

# The window watch: told by the X server when a window is mapped, with no
# process started per look (bench/startup/WindowWaitMain.cpp).
window_wait="$build/bench/varnel-window-wait"
# The window tiler: lays table windows out and checks each is shown
# (bench/screens/TileWindowsMain.cpp).
tile_windows="$build/bench/varnel-tile-windows"

# Waits until a window named $2 of process $1 is viewable (and $3, WxH, in
# size when given); fails at once when the process has ended.
wait_mapped() {
  "$window_wait" --pid "$1" --name "$2" ${3:+--size "$3"} >/dev/null
}

# Starts a program with its output dropped and waits for its window named
# $1; prints "PID MS", the milliseconds from its start to the window mapped.
#   launch_timed NAME PROGRAM [ARGS...]
launch_timed() {
  local name="$1"
  shift
  "$window_wait" --name "$name" --launch "$@"
}

# The main window's title: the skin's check-in name.
window_title="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("CheckInName") or "Varnel")' \
  resources/skin-configuration.json 2>/dev/null || echo Varnel)"

# Logs the client (process $1) in from its login screen and waits for the
# lobby: the main window at the lobby's 1024 x 800 (the login screen is 600
# wide, the sign-up form 1024 x 850).
log_in() {
  local wid
  wid=$(xdotool search --pid "$1" --name "^$window_title\$" | head -1)
  [ -n "$wid" ] || { echo "$bench_name: the client's window is not there to log in" >&2; return 1; }
  # The user name field, then Return to the password field and Return to
  # log in as its "Log in" button does.
  xdotool mousemove --window "$wid" 300 270 click 1 type --delay 0 erin &&
    xdotool key Return type --delay 0 pw &&
    xdotool key Return &&
    wait_mapped "$1" "$window_title" 1024x800
}

# The process $1 and all its descendants.
process_tree() {
  local all=("$1") queue=("$1") pid kids
  while [ "${#queue[@]}" -gt 0 ]; do
    pid="${queue[0]}"; queue=("${queue[@]:1}")
    kids=$(pgrep -P "$pid" || true)
    for k in $kids; do all+=("$k"); queue+=("$k"); done
  done
  echo "${all[@]}"
}

# "rss private_dirty" in KiB of a process and all its descendants; fails
# when the process has ended.
memory_of() {
  alive "$1" || { echo "$bench_name: process $1 ended before its memory was read" >&2; return 1; }
  for pid in $(process_tree "$1"); do cat "/proc/$pid/smaps_rollup" 2>/dev/null || true; done |
    awk '/^Rss:/ {r += $2} /^Private_Dirty:/ {d += $2} END {print r + 0, d + 0}'
}

# CPU time, user and system, in clock ticks, of a process and its descendants.
cpu_ticks_of() {
  alive "$1" || { echo "$bench_name: process $1 ended before its CPU time was read" >&2; return 1; }
  for pid in $(process_tree "$1"); do cat "/proc/$pid/stat" 2>/dev/null || true; done |
    awk '{sub(/^.*\) /, ""); t += $12 + $13} END {print t + 0}'
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else printf "%.0f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
