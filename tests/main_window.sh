# Sourced by the real-window tests: the id of the program's main window, found by its caption
# (the quiz's unless another is given) within 15 s; empty when it never shows.
main_window_id() {
    local id="" caption=${1:-Torvikソフトウェア}
    for _ in $(seq 150); do
        id=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    printf %s "$id"
}
