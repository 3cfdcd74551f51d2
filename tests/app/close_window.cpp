// Asks an X11 window to close the way a window manager does when its close button is
// pressed: a WM_DELETE_WINDOW message under WM_PROTOCOLS. The test's X server runs no
// window manager, so the message is sent directly.
//
//   close_window WINDOW_ID
//   close_window --prepare
//
// JUCE looks its window-manager atoms up only if they already exist, when it creates a
// window; on a desktop the window manager has made them long before. On a bare X server
// nobody has, so --prepare makes them, before the app starts, as a window manager would.
//
// Exits non-zero with one line on stderr when the display or the window is missing or
// the window does not take part in WM_DELETE_WINDOW.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

const char* const windowManagerAtoms[] = { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" };

bool supportsDelete (Display* display, Window window, Atom deleteWindow)
{
    Atom* protocols = nullptr;
    int count = 0;

    if (XGetWMProtocols (display, window, &protocols, &count) == 0)
        return false;

    bool found = false;

    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteWindow;

    XFree (protocols);
    return found;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: close_window WINDOW_ID | --prepare\n");
        return 1;
    }

    if (std::string (argv[1]) == "--prepare")
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
        {
            std::fprintf (stderr, "close_window: cannot open the X display\n");
            return 1;
        }

        for (const auto* name : windowManagerAtoms)
            XInternAtom (display, name, False);

        XSync (display, False);
        XCloseDisplay (display);
        return 0;
    }

    char* end = nullptr;
    const auto window = (Window) std::strtoul (argv[1], &end, 0);

    if (end == argv[1] || *end != '\0' || window == 0)
    {
        std::fprintf (stderr, "close_window: bad window id %s\n", argv[1]);
        return 1;
    }

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "close_window: cannot open the X display\n");
        return 1;
    }

    XSetErrorHandler (ignoreErrors);

    const auto wmProtocols = XInternAtom (display, "WM_PROTOCOLS", False);
    const auto deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);

    if (! supportsDelete (display, window, deleteWindow))
    {
        std::fprintf (stderr, "close_window: window %s does not accept WM_DELETE_WINDOW (or is gone)\n", argv[1]);
        XCloseDisplay (display);
        return 1;
    }

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) deleteWindow;
    event.xclient.data.l[1] = CurrentTime;

    const auto sent = XSendEvent (display, window, False, NoEventMask, &event) != 0;
    XSync (display, False);
    XCloseDisplay (display);

    if (! sent)
    {
        std::fprintf (stderr, "close_window: the X server refused the message\n");
        return 1;
    }

    return 0;
}
