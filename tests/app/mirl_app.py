"""Runs the real Mirl app for a test: its own X server (Xvfb), its own JACK server on the
dummy back end, a fresh HOME whose settings file unmutes the input and picks JACK, and
the app itself. Every process it starts is stopped again by process id, and dies with
the test if the test is killed.

Only the Python standard library is used.
"""

import array
import contextlib
import ctypes
import fcntl
import glob
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

SAMPLE_RATE = 48000
BLOCK_SIZE = 512
PORTS = ("Mirl:in_1", "Mirl:in_2", "Mirl:out_1", "Mirl:out_2")
SCREEN = "1920x1080x24"

# Generous limits for a loaded 2-core machine; every wait polls and returns early.
START_TIMEOUT = 60.0
QUIT_TIMEOUT = 20.0
LOCK_TIMEOUT = 300.0

# JACK 2 names a client's socket after the client alone (/dev/shm/jack_<client>_<uid>_0),
# whatever server it belongs to, so two apps - each a client "Mirl" - on two private
# servers still take each other's sockets. App tests therefore take turns across the
# whole machine, whichever build runs them.
LOCK_FILE = "/tmp/mirl-app-tests.lock"


class Failure(Exception):
    """A test failure, reported as one line."""


def fail(message):
    raise Failure(message)


class Skip(Exception):
    """What the test needs is missing on this machine; the reason is one line."""


SKIP_STATUS = 77   # CMakeLists.txt tells CTest so


# ----------------------------------------------------------------- JUCE's base-64 form

# MemoryBlock::toBase64Encoding: the byte count, a dot, then 6-bit groups taken from the
# least significant bit of the first byte upwards, with this alphabet.
_JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def juce_base64_encode(data):
    value = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return "%d.%s" % (len(data), "".join(_JUCE_BASE64[(value >> (6 * i)) & 63] for i in range(chars)))


def juce_base64_decode(text):
    size, _, body = text.partition(".")
    value = 0
    for i, c in enumerate(body):
        value |= _JUCE_BASE64.index(c) << (6 * i)
    return (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


# AudioProcessor::copyXmlToBinary: a magic number, the text's length, the text, a zero.
_XML_MAGIC = 0x21324356


def state_blob(xml_text):
    text = xml_text.encode("utf-8")
    return _XML_MAGIC.to_bytes(4, "little") + len(text).to_bytes(4, "little") + text + b"\0"


def state_xml(blob):
    if len(blob) < 9 or int.from_bytes(blob[:4], "little") != _XML_MAGIC:
        fail("the saved plug-in state is not an XML state blob")
    length = int.from_bytes(blob[4:8], "little")
    return ET.fromstring(blob[8:8 + length].decode("utf-8"))


# ----------------------------------------------------------------- the settings file

def write_settings(home, filter_state_xml=None, mute_input=False, last_state_file=None):
    """~/.config/Mirl.settings as the standalone wrapper writes it: input unmuted (unless
    mute_input: the wrapper's own default, which shows its notice), and the JACK server's
    own ports as the audio device, so JACK is used even where ALSA has a sound card.
    last_state_file is where the wrapper's save and load choosers open."""
    root = ET.Element("PROPERTIES")
    ET.SubElement(root, "VALUE", name="shouldMuteInput", val="1" if mute_input else "0")
    if last_state_file is not None:
        ET.SubElement(root, "VALUE", name="lastStateFile", val=last_state_file)
    audio = ET.SubElement(root, "VALUE", name="audioSetup")
    ET.SubElement(audio, "DEVICESETUP", deviceType="JACK",
                  audioOutputDeviceName="system", audioInputDeviceName="system",
                  audioDeviceRate=str(SAMPLE_RATE), audioDeviceBufferSize=str(BLOCK_SIZE))
    if filter_state_xml is not None:
        ET.SubElement(root, "VALUE", name="filterState",
                      val=juce_base64_encode(state_blob(filter_state_xml)))
    path = os.path.join(home, ".config", "Mirl.settings")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ET.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)
    return path


def read_settings(path):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        fail("cannot read the settings file %s: %s" % (path, e))
    values = {}
    for e in root.iter("VALUE"):
        child = next(iter(e), None)
        values[e.get("name")] = child if child is not None else e.get("val")
    return values


# ----------------------------------------------------------------- raw float files

def write_floats(path, samples):
    data = array.array("f", samples)
    if sys.byteorder != "little":
        data.byteswap()
    with open(path, "wb") as f:
        data.tofile(f)


def read_floats(path):
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    return data


def interleave(channels):
    frames = max(len(c) for c in channels)
    out = array.array("f", bytes(4 * frames * len(channels)))
    for index, channel in enumerate(channels):
        out[index:index + len(channel) * len(channels):len(channels)] = array.array("f", channel)
    return out


def deinterleave(samples, count):
    return [samples[i::count] for i in range(count)]


# ----------------------------------------------------------------- images

def image_size(path, env=None):
    result = subprocess.run(["identify", "-format", "%w %h", path], env=env, capture_output=True, timeout=60)
    if result.returncode != 0:
        fail("cannot read the image %s: %s" % (path, result.stderr.decode().strip()))
    width, height = result.stdout.decode().split()
    return int(width), int(height)


# ----------------------------------------------------------------- the window's layout

TITLE_BAR_HEIGHT = 26   # JUCE's DocumentWindow draws its own title bar this high
NOTICE_HEIGHT = 30      # the wrapper's notice that the input is muted, above the editor


def editor_area(window_width, window_height):
    """The editor's bounds inside the window. The window adds its title bar, the notice
    while the input is muted, and a border of 1 pixel, or 4 when it is resizable; the
    editor's height is 40 % of its width."""
    for border in (1, 4):
        for notice in (0, NOTICE_HEIGHT):
            width = window_width - 2 * border
            height = window_height - TITLE_BAR_HEIGHT - notice - 2 * border
            if height == int(0.4 * width):
                return border, TITLE_BAR_HEIGHT + notice + border, width, height
    return 1, TITLE_BAR_HEIGHT + 1, window_width - 2, window_height - TITLE_BAR_HEIGHT - 2


def theme_toggle_centre(area):
    """Where the editor's layout puts the centre of the theme toggle, in the window."""
    x, y, width, height = area
    b = int(min(0.03 * height, 0.03 * width))
    t = int(min(0.025 * height, 0.025 * width))
    e = int(min(0.05 * width, 0.05 * height))
    i = int(2.3 * b)
    return x + width - i - e - b - e + b // 2, y + t + b // 2


# ----------------------------------------------------------------- processes

def _die_with_parent():
    # PR_SET_PDEATHSIG: a server outlives nothing, not even a test killed by SIGKILL.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM, 0, 0, 0)


def wait_until(seconds, condition, interval=0.1):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


class AppSession:
    """Xvfb + jackd + the app. Use as a context manager; see start()."""

    def __init__(self, app, work_dir, tools_dir, filter_state_xml=None, mute_input=False, last_state_file=None):
        self.app = app
        self.work_dir = work_dir
        self.tools_dir = tools_dir
        self.settings = dict(filter_state_xml=filter_state_xml, mute_input=mute_input,
                             last_state_file=last_state_file)
        self.processes = []  # (name, Popen), stopped in reverse order
        self.app_process = None
        self.window = None
        self.env = None
        self.server_name = None
        self.lock = None

    # ---- lifetime

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop_all()
        return False

    def _spawn(self, name, args, **kwargs):
        log = open(os.path.join(self.work_dir, name + ".log"), "wb")
        try:
            process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, env=self.env,
                                       preexec_fn=_die_with_parent, **kwargs)
        except OSError as e:
            fail("cannot start %s (%s): %s" % (name, args[0], e))
        finally:
            log.close()
        self.processes.append((name, process))
        return process

    def log_tail(self, name, lines=15):
        path = os.path.join(self.work_dir, name + ".log")
        with contextlib.suppress(OSError), open(path, "rb") as f:
            return "\n".join(f.read().decode("utf-8", "replace").splitlines()[-lines:])
        return ""

    def stop_all(self):
        """Stops what is still running, newest first: the app gets SIGINT first, on
        which JUCE quits normally and leaves the JACK server cleanly; a server that
        loses a client abruptly waits seconds for it."""
        for name, process in reversed(self.processes):
            signals = [signal.SIGINT, signal.SIGTERM] if name == "app" else [signal.SIGTERM]
            for number in signals:
                if process.poll() is None:
                    process.send_signal(number)
                    with contextlib.suppress(subprocess.TimeoutExpired):
                        process.wait(10)
            if process.poll() is None:
                process.kill()
                process.wait()
        self.processes.clear()
        if self.lock is not None:
            self.lock.close()
            self.lock = None
        # A JACK server that was killed leaves its shared memory behind; the name is ours.
        if self.server_name:
            for entry in glob.glob("/dev/shm/jack*_%s_*" % self.server_name):
                with contextlib.suppress(OSError):
                    os.remove(entry)

    # ---- start

    def _take_turn(self):
        self.lock = open(LOCK_FILE, "a")
        def taken():
            try:
                fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False
        if not wait_until(LOCK_TIMEOUT, taken, 0.5):
            fail("another app test kept %s locked for %d s" % (LOCK_FILE, LOCK_TIMEOUT))

    def start(self):
        self._take_turn()
        if os.path.isdir(self.work_dir):
            shutil.rmtree(self.work_dir)
        self.home = os.path.join(self.work_dir, "home")
        os.makedirs(self.home)
        self.settings_path = write_settings(self.home, **self.settings)

        self.server_name = "mirl-test-%d" % os.getpid()
        self.env = dict(os.environ)
        for key in ("XAUTHORITY", "JACK_PROMISCUOUS_SERVER"):
            self.env.pop(key, None)
        self.env.update(HOME=self.home, JACK_DEFAULT_SERVER=self.server_name,
                        JACK_NO_START_SERVER="1", LC_ALL="C")

        self._start_xvfb()
        self._start_jack()
        self._start_app()

    def _start_xvfb(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        text = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                text += chunk
        os.close(read_end)
        if not text.strip().isdigit():
            fail("Xvfb did not start: " + self.log_tail("xvfb", 3).replace("\n", " | "))
        self.env["DISPLAY"] = ":" + text.strip().decode()
        # The atoms a window manager would have made (see close_window.cpp), and -noreset
        # keeps them while no client is connected.
        result = subprocess.run([os.path.join(self.tools_dir, "mirl_close_window"), "--prepare"],
                                env=self.env, capture_output=True, timeout=60)
        if result.returncode != 0:
            fail(result.stderr.decode().strip() or "cannot prepare the X display")

    def _server_ports(self):
        try:
            result = subprocess.run(["jack_lsp"], env=self.env, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            return None
        if result.returncode != 0:
            return None
        return result.stdout.decode().split()

    def _start_jack(self):
        jackd = self._spawn("jackd", ["jackd", "-n", self.server_name, "--no-realtime", "--sync", "--timeout", "5000",
                                      "-d", "dummy", "-r", str(SAMPLE_RATE), "-p", str(BLOCK_SIZE)])
        ports = wait_until(START_TIMEOUT, lambda: jackd.poll() is not None or self._server_ports(), 0.2)
        if jackd.poll() is not None or not ports:
            fail("the JACK server did not start: " + self.log_tail("jackd", 3).replace("\n", " | "))

    def _start_app(self):
        self.app_process = self._spawn("app", [self.app])

    def app_exited(self):
        return self.app_process.poll() is not None

    def _check_alive(self, what):
        if self.app_exited():
            fail("the app exited (status %s) before %s; its output ends: %s"
                 % (self.app_process.returncode, what, self.log_tail("app", 5).replace("\n", " | ")))

    # ---- what the app shows and registers

    def mirl_ports(self):
        ports = self._server_ports() or []
        return sorted(p for p in ports if p.startswith("Mirl:"))

    def wait_for_ports(self):
        def ready():
            self._check_alive("registering its JACK ports")
            ports = self.mirl_ports()
            return ports if set(PORTS) <= set(ports) else None

        ports = wait_until(START_TIMEOUT, ready, 0.2)
        if ports is None:
            fail("the app did not register %s within %d s (it has: %s) - did it open JACK?"
                 % (", ".join(PORTS), START_TIMEOUT, ", ".join(self.mirl_ports()) or "none"))
        if ports != sorted(PORTS):
            fail("the app registered other ports than %s: %s" % (", ".join(PORTS), ", ".join(ports)))
        return ports

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, timeout=20)
        return result.returncode, result.stdout.decode()

    def visible_windows(self, title):
        code, out = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
        return out.split() if code == 0 else []

    def visible_titles(self):
        code, out = self.xdotool("search", "--onlyvisible", "--name", "")
        titles = [self.xdotool("getwindowname", w)[1].strip() for w in out.split()] if code == 0 else []
        return ", ".join('"%s"' % t for t in titles if t) or "none"

    def screenshot_screen(self):
        return self.screenshot(os.path.join(self.work_dir, "screen.png"), "root")

    def nudge_pointer(self):
        """Moves the pointer a pixel and back. JUCE's event loop on Linux sleeps on the X
        connection's socket, but events that Xlib has already read into its queue - while
        the app asked the server something else, as an open popup menu does 20 times a
        second - do not wake it: a click, a release or a key can wait there until the next
        event comes. A user's pointer is never that still; the tests make that next event
        wherever they wait for what an input does."""
        self.xdotool("mousemove_relative", "--", "1", "0")
        self.xdotool("mousemove_relative", "--", "-1", "0")

    def wait_for_window(self, title="Mirl", main=True):
        """Waits for the one visible window with this title and returns its id. The main
        window becomes the one that geometry, screenshots and pointer moves refer to by
        default; a dialog (main=False) is named explicitly."""
        def found():
            self._check_alive("showing its window")
            self.nudge_pointer()
            return self.visible_windows(title)

        windows = wait_until(START_TIMEOUT, found, 0.2)
        if windows is None:
            fail('no visible window titled "%s" appeared within %d s (the visible ones: %s; the screen in %s)'
                 % (title, START_TIMEOUT, self.visible_titles(), self.screenshot_screen()))
        if len(windows) != 1:
            fail('%d visible windows are titled "%s", expected one' % (len(windows), title))
        if main:
            self.window = windows[0]
        return windows[0]

    def wait_for_window_to_close(self, window, title):
        def closed():
            self.nudge_pointer()
            return window not in self.visible_windows(title)

        if wait_until(START_TIMEOUT, closed, 0.2) is None:
            fail('the window "%s" stayed open for %d s (the screen in %s)' % (title, START_TIMEOUT, self.screenshot_screen()))

    def window_geometry(self, window=None):
        window = window or self.window
        code, out = self.xdotool("getwindowgeometry", "--shell", window)
        if code != 0:
            fail("cannot read the geometry of window %s" % window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, path, window=None):
        result = subprocess.run(["import", "-window", window or self.window, path], env=self.env,
                                capture_output=True, timeout=60)
        if result.returncode != 0 or not os.path.isfile(path):
            fail("cannot take a screenshot of the window: " + result.stderr.decode().strip())
        return path

    def move_pointer(self, x, y, window=None):
        """Moves the pointer to (x, y) in the window's coordinates."""
        self.xdotool("mousemove", "--window", window or self.window, str(x), str(y))

    # ---- JACK I/O

    def run_jack_io(self, play=None, to=(), record=None, frm=(), seconds=1.0, started=None):
        """Plays and records through the test's JACK client; returns when the run ends.
        `started` is called once playback has begun (while the client still runs)."""
        args = [os.path.join(self.tools_dir, "mirl_jack_io"), "--rate", str(SAMPLE_RATE),
                "--seconds", str(seconds), "--wait", str(START_TIMEOUT)]
        if play:
            args += ["--play", play, "--to", *to]
        if record:
            args += ["--record", record, "--from", *frm]
        process = subprocess.Popen(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   preexec_fn=_die_with_parent)
        try:
            line = process.stdout.readline().decode().strip()
            if line == "started" and started is not None:
                started()
            _, err = process.communicate(timeout=seconds + 2 * START_TIMEOUT + 20)
        except BaseException:
            process.kill()
            process.wait()
            raise
        if process.returncode != 0:
            fail(err.decode().strip().splitlines()[-1] if err.strip() else
                 "the JACK client failed with status %d" % process.returncode)

    # ---- quitting

    def close_window(self):
        """Closes the window as a window manager's close button does, and returns the
        app's exit status once it has gone."""
        self._check_alive("being asked to quit")
        result = subprocess.run([os.path.join(self.tools_dir, "mirl_close_window"), self.window],
                                env=self.env, capture_output=True, timeout=20)
        if result.returncode != 0:
            fail(result.stderr.decode().strip() or "cannot close the window")
        if wait_until(QUIT_TIMEOUT, self.app_exited, 0.1) is None:
            fail("the app did not quit within %d s of its window being closed" % QUIT_TIMEOUT)
        return self.app_process.returncode


def main(scenario, options=None):
    """Runs scenario(args) and turns its outcome into an exit status and one line.
    options: further required command-line options, name to help text."""
    import argparse

    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True, help="the standalone binary")
    parser.add_argument("--tools", required=True, help="folder holding mirl_jack_io and mirl_close_window")
    parser.add_argument("--work-dir", required=True, help="folder for logs, recordings and screenshots")
    parser.add_argument("--time-limit", type=float, default=600, help="seconds before the test gives up")
    for name, help_text in (options or {}).items():
        parser.add_argument(name, required=True, help=help_text)
    args, extra = parser.parse_known_args()

    def on_signal(number, _frame):
        raise Failure("stopped by signal %d" % number)

    def on_alarm(_number, _frame):
        raise Failure("the test did not finish within %d s" % args.time_limit)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(int(args.time_limit))

    try:
        scenario(args, extra)
    except Failure as e:
        print("FAIL: %s (logs in %s)" % (e, args.work_dir), file=sys.stderr)
        return 1
    except Skip as e:
        print("SKIP: %s" % e)
        return SKIP_STATUS
    finally:
        signal.alarm(0)
    return 0
