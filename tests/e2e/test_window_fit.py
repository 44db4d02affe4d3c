"""Whether the real program's windows open whole on today's screens, frames included.

For each screen of the table a private X server (Xvfb) with a window manager (openbox, which
draws the frames and keeps the work area), then the program: the start-up message answered
Yes, a new player signed in, the welcome screen, level one's board, full screen and back.
Every window, with its frame, must lie inside the work area, and the board must fill at least
60 % of the screen's height on full HD and 4K. Prints the fit table. Then, on full HD, the
start-up message put away with "Do not show this again" must not show at the next start.

Usage: test_window_fit.py TALLAROO DATA_FOLDER [--quick]
With --quick only the screens most likely to go wrong: a small laptop with a panel, full HD at
scale 2 and full HD at 120 dpi (each run waits out the splash screen's three seconds).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREENS = [
    # (name, width, height, QT_SCALE_FACTOR, Xft.dpi, smallest share of the height for the
    # board, height of a panel along the bottom)
    ("1280 x 720", 1280, 720, None, None, None, 0),
    ("1366 x 768", 1366, 768, None, None, None, 0),
    ("1366 x 768 with a 40-pixel panel", 1366, 768, None, None, None, 40),
    ("1920 x 1080", 1920, 1080, None, None, 0.6, 0),
    ("1920 x 1080 with a 40-pixel panel", 1920, 1080, None, None, 0.6, 40),
    ("3840 x 2160", 3840, 2160, None, None, 0.6, 0),
    ("1920 x 1080, QT_SCALE_FACTOR=2", 1920, 1080, "2", None, 0.6, 0),
    ("3840 x 2160, QT_SCALE_FACTOR=2", 3840, 2160, "2", None, 0.6, 0),
    ("1920 x 1080 at 120 dpi", 1920, 1080, None, 120, 0.6, 0),
]

TIMEOUT = 20.0
BOARD_TITLE = "Level 1 +All States$"


class FitError(AssertionError):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise FitError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Desktop:
    def __init__(self, width, height, dpi):
        self.width, self.height, self.dpi = width, height, dpi
        self.root = tempfile.mkdtemp(prefix="tallaroo-fit-")
        self.processes = []

    def spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, start_new_session=True,
                                   stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL), **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(home, mode=0o700)
        os.makedirs(runtime, mode=0o700)
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                    "-nolisten", "tcp", "-noreset"], dict(os.environ), pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise FitError("Xvfb did not start")
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update({"DISPLAY": f":{number}", "HOME": home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "LANG": "C.UTF-8"})
        self.env = env
        if self.dpi:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n", text=True, env=env, check=True)
        self.spawn(["openbox", "--sm-disable"], env)
        self.work_area = wait_for("the window manager's work area", self.read_work_area)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def run(self, *argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True)

    def read_work_area(self):
        out = self.run("xprop", "-root", "_NET_WORKAREA").stdout
        if "=" not in out:
            return None
        x, y, w, h = (int(v) for v in out.split("=", 1)[1].replace(",", " ").split()[:4])
        return (x, y, w, h)

    def window(self, title):
        """The id of the visible window whose title matches the pattern."""
        def find():
            out = self.run("xdotool", "search", "--onlyvisible", "--name", title).stdout.split()
            return out[-1] if out else None
        return wait_for(f"the window '{title}'", find)

    def outer(self, window):
        """The window's rectangle with its frame, once the window manager has framed it."""
        def framed():
            extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
            if "=" not in extents:
                return None
            left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].replace(",", " ").split())
            info = self.run("xwininfo", "-id", window).stdout
            fields = {}
            for line in info.splitlines():
                key, _, value = line.strip().partition(":")
                fields[key] = value.strip()
            x = int(fields["Absolute upper-left X"])
            y = int(fields["Absolute upper-left Y"])
            w, h = int(fields["Width"]), int(fields["Height"])
            return (x - left, y - top, w + left + right, h + top + bottom), (w, h)
        return wait_for("the window's frame", framed)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def add_panel(desk, height):
    """A window that keeps a strip along the bottom for itself, as a task bar does."""
    desk.spawn(["xmessage", "-name", "tallaroo-test-panel", "-geometry",
                f"{desk.width}x{height}+0+{desk.height - height}", "panel"], desk.env)
    panel = wait_for("the panel", lambda: (desk.run("xdotool", "search", "--classname",
                                                    "tallaroo-test-panel").stdout.split() or [None])[-1])
    strut = f"0,0,0,{height},0,0,0,0,0,0,0,{desk.width - 1}"
    desk.run("xprop", "-id", panel, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL", strut)
    desk.work_area = wait_for("the work area without the panel",
                              lambda: (lambda a: a if a and a[3] == desk.height - height else None)(desk.read_work_area()))


def check_screen(binary, data, name, width, height, scale, dpi, board_share, panel):
    rows = []
    with Desktop(width, height, dpi) as desk:
        if panel:
            add_panel(desk, panel)
        env = dict(desk.env)
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        play = os.path.join(desk.root, "play")
        os.makedirs(play)
        log = open(os.path.join(desk.root, "program.log"), "w")
        program = desk.spawn([binary, "--content", data, "--play", play], env, stdout=log, stderr=log)

        # Any display but 800 pixels wide asks first; Yes goes on.
        message = desk.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                           "^Please Change Screen Resolution$").stdout.split()
        if message:
            desk.key("Return")
        # A second message (the font check, at 120 dpi) may follow the first.
        time.sleep(0.5)
        more = desk.run("xdotool", "search", "--onlyvisible", "--name", "^Please Change Screen Resolution$").stdout.split()
        if more:
            desk.key("Return")

        def measure(title, label):
            window = desk.window(title)
            rect, client = desk.outer(window)
            fits = inside(rect, desk.work_area)
            rows.append((name, label, client, rect, fits))
            return window, rect, fits

        measure("^Tallaroo$", "sign-in")
        desk.type("Fit Tester")
        desk.key("Return")
        measure("^ Welcome to Tallaroo !$", "welcome")
        # The second choice is level one.
        desk.key("Tab", "Return")
        board, rect, _ = measure(BOARD_TITLE, "board")
        share = rect[3] / height if not scale else rect[3] / (height / float(scale))
        if board_share is not None and share < board_share:
            rows.append((name, f"board fills only {share:.0%} of the height", None, rect, False))
        # Full screen and back.
        desk.key("F11")
        time.sleep(0.6)
        info = desk.run("xwininfo", "-id", board).stdout
        full_screen = f"Width: {width}" in info and f"Height: {height}" in info
        rows.append((name, "board, F11", None, None, full_screen))
        desk.key("F11")
        time.sleep(0.6)
        measure(BOARD_TITLE, "board, F11 again")
        program.terminate()
    return rows


def check_put_away(binary, data):
    """On full HD the display message shows once; ticked "Do not show this again" and answered
    Yes, the next start goes straight to the splash and sign-in."""
    with Desktop(1920, 1080, None) as desk:
        play = os.path.join(desk.root, "play")
        os.makedirs(play)
        program = desk.spawn([binary, "--content", data, "--play", play], desk.env)
        desk.window("^Please Change Screen Resolution$")
        time.sleep(0.3)
        # The check box stands before the buttons; Return then answers with the default, Yes.
        desk.key("shift+Tab", "space", "Return")
        desk.window("^Tallaroo$")
        program.terminate()
        program.wait()
        program = desk.spawn([binary, "--content", data, "--play", play], desk.env)
        desk.window("^Tallaroo$")
        asked = desk.run("xdotool", "search", "--onlyvisible", "--name",
                         "^Please Change Screen Resolution$").stdout.split()
        program.terminate()
        program.wait()
        return not asked


QUICK = ("1366 x 768 with a 40-pixel panel", "1920 x 1080, QT_SCALE_FACTOR=2", "1920 x 1080 at 120 dpi")


def main():
    binary, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    screens = [s for s in SCREENS if "--quick" not in sys.argv[3:] or s[0] in QUICK]
    failures = 0
    print("| screen | window | client (w x h) | with frame | fits |")
    print("|---|---|---|---|---|")
    for screen in screens:
        try:
            rows = check_screen(binary, data, *screen)
        except FitError as error:
            print(f"| {screen[0]} | {error} | | | no |")
            failures += 1
            continue
        for name, label, client, rect, fits in rows:
            client_text = f"{client[0]} x {client[1]}" if client else ""
            rect_text = f"{rect[2]} x {rect[3]} at {rect[0]}, {rect[1]}" if rect else ""
            print(f"| {name} | {label} | {client_text} | {rect_text} | {'yes' if fits else 'NO'} |")
            failures += 0 if fits else 1
    try:
        put_away = check_put_away(binary, data)
    except FitError as error:
        print(f"| 1920 x 1080 | start-up message put away: {error} | | | NO |")
        put_away = False
    else:
        print(f"| 1920 x 1080 | start-up message, put away, not shown again | | | {'yes' if put_away else 'NO'} |")
    failures += 0 if put_away else 1
    sys.stdout.flush()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
