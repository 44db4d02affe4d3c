"""A private desktop for driving the real Tallaroo binary through its accessibility tree.

Starts Xvfb on a free display, a D-Bus session bus of its own and the AT-SPI bus, then the
program in a play folder of its own; every process it starts is stopped again on exit, in
reverse order. Input goes through the keyboard only (XTEST key events from xdotool).
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

# Imported once the stack's environment is in place (Atspi reads it on first use).
Atspi = None

SETTLE_TIMEOUT = 10.0
POLL = 0.02


class StackError(RuntimeError):
    pass


def _pump():
    # libatspi learns of new windows and changed names from D-Bus signals, which arrive
    # through the GLib main context.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def _wait_for(what, predicate, timeout=SETTLE_TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        _pump()
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StackError(f"timed out waiting for {what}")
        time.sleep(POLL)


class Stack:
    """Xvfb + session bus + accessibility bus + the program, as a context manager."""

    def __init__(self, binary, data_folder, history=None, extra_env=None, args=(), screen="800x600", zoom=None):
        # A screen other than 800 x 600 asks the start-up display question first, answered Yes;
        # a zoom is the player's remembered choice ("2.00"), as the zoom keys leave it.
        self.screen = screen
        self.zoom = zoom
        self.extra_env = extra_env or {}
        self.args = list(args)
        self.binary = binary
        self.data_folder = data_folder
        self.history = history
        self.processes = []  # (name, Popen) in start order
        self.registry_pid = None
        self.root = tempfile.mkdtemp(prefix="tallaroo-e2e-")
        self.play = os.path.join(self.root, "play")
        self.app = None
        self.program = None
        # Seconds between key presses: 0 at machine speed, more at a person's pace.
        self.pace = 0.0

    # -- start and stop ---------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _spawn(self, name, argv, env, **kwargs):
        process = subprocess.Popen(
            argv,
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=kwargs.pop("stdout", subprocess.DEVNULL),
            stderr=kwargs.pop("stderr", subprocess.DEVNULL),
            start_new_session=True,
            **kwargs,
        )
        self.processes.append((name, process))
        return process

    def _start(self):
        global Atspi
        runtime = os.path.join(self.root, "runtime")
        home = os.path.join(self.root, "home")
        for folder in (runtime, home, self.play):
            os.makedirs(folder, mode=0o700)
        # Xvfb picks a free display itself and tells its number once it is ready, so stacks
        # started side by side never share a display.
        read_end, write_end = os.pipe()
        self._spawn(
            "Xvfb",
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24", "-nolisten", "tcp", "-noreset"],
            dict(os.environ),
            pass_fds=(write_end,),
        )
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            raise StackError("Xvfb did not start")
        self.display = f":{number}"
        # The caller's Qt settings (an offscreen platform under ctest, say) must not reach the
        # program, which runs on the private X display.
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(
            {
                "HOME": home,
                "XDG_RUNTIME_DIR": runtime,
                "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "DISPLAY": self.display,
                "LANG": "C.UTF-8",
            }
        )

        bus_path = os.path.join(runtime, "session-bus")
        dbus = self._spawn(
            "dbus-daemon",
            ["dbus-daemon", "--session", "--nofork", "--print-address=1", f"--address=unix:path={bus_path}"],
            env,
            stdout=subprocess.PIPE,
        )
        address = dbus.stdout.readline().decode().strip()
        if not address:
            raise StackError("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        self._spawn("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)

        def a11y_address():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=env,
                capture_output=True,
                text=True,
            )
            return result.stdout.strip() if result.returncode == 0 else None

        env["AT_SPI_BUS_ADDRESS"] = _wait_for("the accessibility bus", a11y_address)
        self.env = env
        # Atspi connects on first use with the driver's own environment.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = env[key]
        from gi.repository import Atspi as atspi_module

        Atspi = atspi_module
        Atspi.init()
        # The registry must be up before the program starts, or the program's registration is lost.
        Atspi.get_desktop(0).get_child_count()

        for name in os.listdir(self.data_folder):
            source = os.path.join(self.data_folder, name)
            if os.path.isfile(source) and name != "tallaroo.txt":
                shutil.copy(source, self.play)
        if self.history is not None:
            with open(os.path.join(self.play, "tallaroo.txt"), "wb") as history:
                history.write(self.history)

        # Qt finds the accessibility bus through the session bus; given AT_SPI_BUS_ADDRESS as
        # well, it never registers with the registry.
        program_env = {k: v for k, v in env.items() if k != "AT_SPI_BUS_ADDRESS"}
        program_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        program_env.update(self.extra_env)
        self.log = open(os.path.join(self.root, "program.log"), "wb")
        if self.zoom:
            config = os.path.join(env["XDG_CONFIG_HOME"], "tallaroo")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "tallaroo.conf"), "w") as settings:
                settings.write(f"[display]\nzoom={self.zoom}\n")
        self.program = self._spawn("tallaroo", [self.binary, *self.args], program_env, cwd=self.play, stdout=self.log, stderr=self.log)
        if self.screen != "800x600":
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Please Change Screen Resolution$"],
                           env=env, capture_output=True, timeout=SETTLE_TIMEOUT)
            subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
        self.app = _wait_for("the program in the accessibility tree", self._find_app)
        # The focus is followed through its events: walking the tree for it is slow.
        self.last_focus = None
        self._focus_listener = Atspi.EventListener.new(self._on_focus)
        self._focus_listener.register("object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1 == 1:
            self.last_focus = event.source

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            if child is not None and child.get_name() in ("tallaroo", "Tallaroo"):
                return child
        return None

    def _registry_pid(self):
        result = subprocess.run(
            ["dbus-send", f"--bus={self.env['AT_SPI_BUS_ADDRESS']}", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.a11y.atspi.Registry"],
            capture_output=True,
            text=True,
        )
        words = result.stdout.split()
        return int(words[-1]) if result.returncode == 0 and words else None

    def close(self):
        if getattr(self, "env", None) and "AT_SPI_BUS_ADDRESS" in self.env:
            try:
                self.registry_pid = self._registry_pid()
            except OSError:
                self.registry_pid = None
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            if process.stdout:
                process.stdout.close()
        if self.registry_pid:
            try:
                os.kill(self.registry_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.processes.clear()
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)

    # -- the program ------------------------------------------------------------------------

    def program_exit_code(self, timeout=SETTLE_TIMEOUT):
        return self.program.wait(timeout=timeout)

    def read_history(self):
        path = os.path.join(self.play, "tallaroo.txt")
        with open(path, "rb") as history:
            return history.read()

    def program_output(self):
        self.log.flush()
        with open(os.path.join(self.root, "program.log"), "rb") as log:
            return log.read().decode("utf-8", "replace")

    # -- keyboard ---------------------------------------------------------------------------

    def key(self, *keys):
        if self.pace <= 0:
            subprocess.run(["xdotool", "key", "--delay", "15", *keys], env=self.env, check=True)
            return
        for key in keys:
            time.sleep(self.pace)
            subprocess.run(["xdotool", "key", key], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "15", text], env=self.env, check=True)

    # -- the accessibility tree -------------------------------------------------------------

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def window(self, title, timeout=SETTLE_TIMEOUT):
        """The showing top-level window with this title."""

        def find():
            for window in self.windows():
                if window is not None and window.get_name() == title and _showing(window):
                    return window
            return None

        return _wait_for(f"the window {title!r}", find, timeout)

    def window_titled(self, predicate, timeout=SETTLE_TIMEOUT):
        """The showing top-level window whose title satisfies the predicate."""

        def find():
            for window in self.windows():
                if window is not None and _showing(window) and predicate(window.get_name() or ""):
                    return window
            return None

        return _wait_for("a window with the title wanted", find, timeout)

    def wait_named(self, root, predicate, role="push button", timeout=SETTLE_TIMEOUT):
        """Waits for a showing control of the role whose name satisfies the predicate."""

        def find():
            node = _find(
                root,
                lambda n: n.get_role_name() == role and _showing(n) and predicate(n.get_name() or ""),
            )
            return node.get_name() if node is not None else None

        return _wait_for("a control with the name wanted", find, timeout)

    def showing_names(self, root, role="push button"):
        return [
            n.get_name()
            for n in self.find_all(root, lambda n: n.get_role_name() == role and _showing(n))
        ]

    def focused(self, timeout=SETTLE_TIMEOUT):
        """The accessible object that has the keyboard focus."""

        def find():
            for window in self.windows():
                found = _find(window, lambda node: node.get_state_set().contains(Atspi.StateType.FOCUSED))
                if found:
                    return found
            return None

        return _wait_for("a focused control", find, timeout)

    def focus_name(self):
        """The accessible name of the control that has the focus now, or None."""
        _pump()
        node = self.last_focus
        # The game reuses its card controls from round to round under new names, so the last
        # control that took the focus may since have lost it without an event read yet, and
        # be named like the control wanted: it counts only while it still holds the focus.
        try:
            if node is not None and not node.get_state_set().contains(Atspi.StateType.FOCUSED):
                node = None
        except Exception:  # the control went away with its window
            node = None
        if node is None:
            try:
                node = self.focused(timeout=0.5)
            except StackError:
                return None
        try:
            return node.get_name()
        except Exception:
            return None

    def wait_focus(self, name, timeout=SETTLE_TIMEOUT):
        """Waits until the focused control has this accessible name; returns its name."""
        try:
            return _wait_for(f"the focus on {name!r}", lambda: self.focus_name() == name and name, timeout)
        except StackError as error:
            raise StackError(f"{error}; it is on {self.focus_name()!r}") from None

    def tab_to(self, predicate, limit=60, backwards=False):
        """Presses Tab until the focused control's name satisfies the predicate; gives it."""
        for _ in range(limit):
            name = self.focus_name()
            if name is not None and predicate(name):
                return name
            before = self.last_focus
            self.key("shift+Tab" if backwards else "Tab")
            try:
                _wait_for("the focus to move", lambda: self.last_focus is not before, 2.0)
            except StackError:
                pass  # a single focus stop: the focus stays where it is
        raise StackError("Tab never reached the control wanted")

    def find(self, root, role=None, name=None, showing=True, timeout=SETTLE_TIMEOUT):
        def match(node):
            return (
                (role is None or node.get_role_name() == role)
                and (name is None or node.get_name() == name)
                and (not showing or _showing(node))
            )

        return _wait_for(f"{role or 'a control'} {name!r}", lambda: _find(root, match), timeout)

    def find_all(self, root, predicate):
        found = []
        _walk(root, lambda node: found.append(node) if predicate(node) else None)
        return found


def _showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def _walk(node, visit, depth=0):
    if node is None or depth > 40:
        return
    visit(node)
    for i in range(node.get_child_count()):
        _walk(node.get_child_at_index(i), visit, depth + 1)


def _find(root, predicate):
    result = []

    def visit(node):
        if not result and predicate(node):
            result.append(node)

    _walk(root, visit)
    return result[0] if result else None
