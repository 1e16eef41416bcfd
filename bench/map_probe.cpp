// Starts a command and prints how many milliseconds pass until it maps a top-level window on
// the X display, then ends it. The clock starts just before the command is started, so the
// figure holds everything a person waits for: loading, set-up and the window appearing.
// With --answer, it waits on until the window answers the window manager's ping, which the
// program's event loop does once the start's own work no longer holds it: what a person
// waits for before a key does something.
//
// usage: map_probe [--answer] COMMAND [ARG ...]

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return found;
}

void ping(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t pingAtom)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = pingAtom;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

int main(int argc, char **argv)
{
    const bool untilAnswer = argc > 1 && std::strcmp(argv[1], "--answer") == 0;
    if (untilAnswer) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_probe [--answer] COMMAND [ARG ...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_probe: no X display\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server watches before the command starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t pingAtom = atom(connection, "_NET_WM_PING");
    const auto since = [started] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    double mapped = -1;
    double answered = -1;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (untilAnswer ? answered < 0 : mapped < 0) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const auto type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && mapped < 0 &&
                !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect) {
                mapped = since();
                if (untilAnswer) // the answer comes to the root window, which is watched
                    ping(connection, reinterpret_cast<xcb_map_notify_event_t *>(event)->window, protocols,
                         pingAtom);
            } else if (type == XCB_CLIENT_MESSAGE &&
                       reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[0] == pingAtom) {
                answered = since();
            }
            free(event);
        }
        if ((untilAnswer ? answered < 0 : mapped < 0) && poll(&watch, 1, 20000) <= 0)
            break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (mapped < 0 || (untilAnswer && answered < 0)) {
        std::fprintf(stderr, "map_probe: %s %s\n", argv[1],
                     mapped < 0 ? "mapped no window" : "never answered");
        return 1;
    }
    std::printf("%.3f\n", untilAnswer ? answered : mapped);
    return 0;
}
