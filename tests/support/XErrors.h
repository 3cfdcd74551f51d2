#pragma once

#include <dlfcn.h>

// Without a window manager, some window properties JUCE sets name atoms that nobody has
// created, and Xlib's default handler ends the process on the resulting errors. The
// standalone app has JUCE install a handler that ignores them; windows made by the tests
// need the same. Returns whether the handler is in place.
inline bool ignoreXErrors()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
                return (setHandler ([] (void*, void*) { return 0; }), true);

        return false;
    }();

    return installed;
}
