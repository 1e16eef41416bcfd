# Sourced by the real-window tests: the id of the program's main window, found by its caption
# within 15 s; empty when it never shows.
main_window_id() {
    local id=""
    for _ in $(seq 150); do
        id=$(xdotool search --name "^Torvikソフトウェア$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    printf %s "$id"
}
