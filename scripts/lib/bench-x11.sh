# Pieces shared by scripts/bench-startup and scripts/bench-screens: an Xvfb
# display, the client's skin pointed at a scripted server, waits for windows,
# the client's login, and the memory and CPU time of a process tree. Sourced
# from the repository's root, not run; the caller sets `scratch` first.

command -v xdotool >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q xdotool >/dev/null

# Processes to kill on exit.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}

# Starts Xvfb on a display it picks itself and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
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

# Waits until a window named $2 of process $1 is viewable (and $3 wide, when
# given); gives up at once when the process has ended.
wait_mapped() {
  local pid="$1" name="$2" width="${3:-}" info
  for _ in $(seq 4000); do
    kill -0 "$pid" 2>/dev/null || return 1
    if info="$(xwininfo -name "$name" 2>/dev/null)" && grep -q "IsViewable" <<<"$info"; then
      [ -z "$width" ] || grep -q "Width: $width\$" <<<"$info" && return 0
    fi
    sleep 0.005
  done
  return 1
}

# The main window's title: the skin's check-in name.
window_title="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("CheckInName") or "Varnel")' \
  resources/skin-configuration.json 2>/dev/null || echo Varnel)"

# Logs the client (process $1) in from its login screen and waits for the
# lobby: the main window at 1024 wide.
log_in() {
  local wid
  wid=$(xdotool search --name "^$window_title\$" | head -1)
  # The login screen's fields, then its "Log in" button.
  xdotool mousemove --window "$wid" 300 270 click 1 type --delay 0 erin
  xdotool mousemove --window "$wid" 300 318 click 1 type --delay 0 pw
  xdotool mousemove --window "$wid" 300 415 click 1
  wait_mapped "$1" "$window_title" 1024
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

# "rss private_dirty" in KiB of a process and all its descendants.
memory_of() {
  for pid in $(process_tree "$1"); do cat "/proc/$pid/smaps_rollup" 2>/dev/null || true; done |
    awk '/^Rss:/ {r += $2} /^Private_Dirty:/ {d += $2} END {print r + 0, d + 0}'
}

# CPU time, user and system, in clock ticks, of a process and its descendants.
cpu_ticks_of() {
  for pid in $(process_tree "$1"); do cat "/proc/$pid/stat" 2>/dev/null || true; done |
    awk '{sub(/^.*\) /, ""); t += $12 + $13} END {print t + 0}'
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else printf "%.0f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
