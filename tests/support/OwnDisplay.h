#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// An X server (Xvfb) for this process alone. Tests that move the display's real pointer
// run on one: on a display shared with tests running alongside, a window that another test
// opens can land under the pointer, and the framework then finds the mouse over that window.
class OwnDisplay
{
public:
    OwnDisplay() = default;
    OwnDisplay (const OwnDisplay&) = delete;
    OwnDisplay& operator= (const OwnDisplay&) = delete;

    ~OwnDisplay()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
        }
    }

    // Starts the server, which picks a free display number itself and writes it to a pipe,
    // and points DISPLAY at it. Returns whether the server is up.
    bool start()
    {
        int fds[2];
        if (pipe (fds) != 0)
            return false;

        pid = fork();
        if (pid == 0)
        {
            prctl (PR_SET_PDEATHSIG, SIGTERM); // never outlive a test that is killed
            close (fds[0]);
            std::freopen ("/dev/null", "w", stdout);
            std::freopen ("/dev/null", "w", stderr);
            const auto fd = std::to_string (fds[1]);
            execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                    "-nolisten", "tcp", (char*) nullptr);
            _exit (127);
        }

        close (fds[1]);
        std::string number;
        for (char c = 0; pid > 0 && c != '\n';)
        {
            pollfd p { fds[0], POLLIN, 0 };
            if (poll (&p, 1, 60000) <= 0 || read (fds[0], &c, 1) != 1)
                break;
            if (c >= '0' && c <= '9')
                number += c;
        }
        close (fds[0]);

        if (number.empty())
            return false;

        setenv ("DISPLAY", (":" + number).c_str(), 1);
        unsetenv ("XAUTHORITY"); // the server has no authority file: local clients may connect
        setenv ("MIRL_OWN_DISPLAY", "1", 1);
        return true;
    }

    static bool isInUse() { return std::getenv ("MIRL_OWN_DISPLAY") != nullptr; }

private:
    pid_t pid = -1;
};
