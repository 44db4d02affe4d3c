"""The installed program: cmake --install into a temporary prefix, then the program started as
a menu entry starts it, from a folder of no content, with a home of its own.

Usage: install_test.py <build folder> <version> [test names]
"""

import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

BUILD = None
VERSION = None
APP_ID = "org.tallaroo.Tallaroo"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# A line as the end of a game appends it.
RECORD = b'"Kim Lee","12-20-2026",3,0,87\r\n'


def screens_until_sign_in(argv, cwd, env):
    """Starts the program and reads the screens it reports until the sign-in screen opens."""
    process = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    watchdog = threading.Timer(60, process.kill)
    watchdog.start()
    screens = []
    try:
        for line in process.stdout:
            screens.append(line.decode().strip())
            if screens[-1] == "name_form":
                break
    finally:
        watchdog.cancel()
        process.terminate()
        process.wait()
        process.stdout.close()
    return screens


def install(prefix):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)


class InstalledProgram(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tallaroo-install-")
        self.prefix = os.path.join(self.root, "prefix")
        self.home = os.path.join(self.root, "home")
        self.work = os.path.join(self.root, "work")
        self.runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.work, self.runtime):
            os.makedirs(folder)
        os.chmod(self.runtime, 0o700)
        install(self.prefix)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def env(self, **more):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "QT_QPA_PLATFORM": "offscreen",
        }
        env.update(more)
        return env

    def content(self, prefix=None):
        return os.path.join(prefix or self.prefix, "share", "tallaroo")

    def play_until_sign_in(self, program, *arguments, **env):
        """Starts the program and reads the screens it reports until the sign-in screen opens."""
        screens = screens_until_sign_in([program, "--report-screens", *arguments], self.work,
                                        self.env(**env))
        self.assertEqual(screens, ["startup_form", "name_form"])

    def test_plays_in_the_xdg_data_folder_and_keeps_the_history_through_a_reinstall(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        xdg = os.path.join(self.root, "xdg")
        play = os.path.join(xdg, "tallaroo")
        history = os.path.join(play, "tallaroo.txt")

        self.play_until_sign_in(program, XDG_DATA_HOME=xdg)
        self.assertEqual(os.listdir(self.work), [])
        self.assertEqual(os.path.getsize(history), 0)  # made by the start, empty
        # The content is read where it is installed: nothing of it is linked or copied in.
        self.assertEqual(os.listdir(play), ["tallaroo.txt"])

        with open(history, "ab") as file:
            file.write(RECORD)
        install(self.prefix)
        self.play_until_sign_in(program, XDG_DATA_HOME=xdg)
        with open(history, "rb") as file:
            self.assertEqual(file.read(), RECORD)
        self.assertEqual(os.listdir(self.work), [])
        self.assertEqual(os.listdir(play), ["tallaroo.txt"])

    def test_without_xdg_data_home_plays_in_the_home_folder(self):
        self.play_until_sign_in(os.path.join(self.prefix, "bin", "tallaroo"))
        play = os.path.join(self.home, ".local", "share", "tallaroo")
        self.assertEqual(os.listdir(play), ["tallaroo.txt"])
        self.assertTrue(os.path.isfile(os.path.join(play, "tallaroo.txt")))

    def test_the_links_earlier_editions_made_are_taken_away(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        play = os.path.join(self.home, ".local", "share", "tallaroo")
        os.makedirs(play)
        old_prefix = os.path.join(self.root, "old-prefix", "share", "tallaroo")
        for name in ("statesclu_numb.txt", "states1.txt", "1_lrd.bmp", "tada.wav"):
            os.symlink(os.path.join(self.content(), name), os.path.join(play, name))
        os.symlink(os.path.join(old_prefix, "states7.txt"), os.path.join(play, "states7.txt"))
        with open(os.path.join(play, "notes.txt"), "wb") as file:
            file.write(b"a teacher's notes\n")
        with open(os.path.join(play, "tallaroo.txt"), "wb") as file:
            file.write(RECORD)
        self.play_until_sign_in(program)
        self.assertEqual(sorted(os.listdir(play)), ["notes.txt", "tallaroo.txt"])

    def test_a_moved_prefix_finds_its_content(self):
        self.play_until_sign_in(os.path.join(self.prefix, "bin", "tallaroo"))
        moved = os.path.join(self.root, "moved")
        os.rename(self.prefix, moved)
        self.play_until_sign_in(os.path.join(moved, "bin", "tallaroo"))
        play = os.path.join(self.home, ".local", "share", "tallaroo")
        self.assertEqual(os.listdir(play), ["tallaroo.txt"])

    def test_a_content_folder_of_ones_own_comes_first(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        play = os.path.join(self.home, ".local", "share", "tallaroo")
        # Only the folder of one's own has a catalogue: reaching the sign-in shows it was read.
        installed = os.path.join(self.content(), "statesclu_numb.txt")
        for how in ("option", "environment"):
            own = os.path.join(self.root, f"class-{how}")
            os.makedirs(own)
            shutil.copy(installed, own)
        os.remove(installed)
        self.play_until_sign_in(program, "--content", os.path.join(self.root, "class-option"))
        self.play_until_sign_in(program, TALLAROO_CONTENT=os.path.join(self.root, "class-environment"))
        self.assertEqual(os.listdir(play), ["tallaroo.txt"])

    def test_a_class_folder_is_played_in_when_named_or_started_from(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        user_folder = os.path.join(self.home, ".local", "share", "tallaroo")
        for how in ("option", "environment", "started there"):
            share = os.path.join(self.root, f"share-{how}")
            os.makedirs(share)
            if how == "option":
                self.play_until_sign_in(program, "--play", share)
            elif how == "environment":
                self.play_until_sign_in(program, TALLAROO_PLAY=share)
            else:
                with open(os.path.join(share, "tallaroo.txt"), "wb") as file:
                    file.write(RECORD)
                screens = screens_until_sign_in([program, "--report-screens"], share, self.env())
                self.assertEqual(screens, ["startup_form", "name_form"])
            self.assertEqual(os.listdir(share), ["tallaroo.txt"], how)
        self.assertFalse(os.path.exists(user_folder))

    def test_help_and_version_need_no_display(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        # The X11 platform without a display: anything that made the application object
        # before reading the options would abort here.
        env = self.env(QT_QPA_PLATFORM="xcb")
        help_run = subprocess.run([program, "--help"], env=env, capture_output=True, timeout=30)
        self.assertEqual(help_run.returncode, 0, help_run.stderr)
        self.assertTrue(help_run.stdout.startswith(b"Usage: tallaroo [options]\n"))
        self.assertIn(b"--content <folder>", help_run.stdout)
        version_run = subprocess.run([program, "--version"], env=env, capture_output=True, timeout=30)
        self.assertEqual(version_run.returncode, 0, version_run.stderr)
        self.assertEqual(version_run.stdout.splitlines()[0], f"tallaroo {VERSION}".encode())
        wrong = subprocess.run([program, "--no-such-option"], env=env, capture_output=True, timeout=30)
        self.assertEqual(wrong.returncode, 2)
        self.assertIn(b"--help", wrong.stderr)

    def test_installs_the_content_and_what_a_desktop_needs(self):
        content = sorted(os.listdir(self.content()))
        expected = sorted(["statesclu_numb.txt", "capital4.bmp", "picture_descriptions.txt"]
                          + [f"states{n}.txt" for n in range(1, 51)]
                          + [f"{n}_lrd.bmp" for n in range(1, 51)]
                          + [f"{n}_srd.bmp" for n in range(1, 51)]
                          + [f"{name}@{factor}x.png" for name in ["capital4"] + [f"{n}_{kind}" for n in range(1, 51)
                                                                                for kind in ("lrd", "srd")]
                             for factor in (2, 3)]
                          + ["tada.wav", "good.wav", "excellent.wav", "yes2.wav", "greatjob.wav",
                             "M_Error.wav", "5applaus.wav", "Musica.wav"])
        self.assertEqual(content, expected)
        share = os.path.join(self.prefix, "share")
        # The game's icon and the class report's variant of it.
        for icon_id in (APP_ID, APP_ID + ".Report"):
            for size in ICON_SIZES:
                with open(os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", f"{icon_id}.png"), "rb") as icon:
                    head = icon.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))
            self.assertTrue(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", f"{icon_id}.svg")))
        with gzip.open(os.path.join(share, "man", "man6", "tallaroo.6.gz")) as page:
            manual = page.read().decode()
        self.assertIn("TALLAROO_CONTENT", manual)
        self.assertIn("pupil,level,subject,games,first_played,last_played,best,average_last_10,rank",
                      manual.replace("\\", ""))
        self.assertIn(f'"tallaroo {VERSION}"', manual)
        for key in ("Ctrl+Plus", "Ctrl+Minus", "Ctrl+0", "F11", "Do not show this again"):
            self.assertIn(key, manual)
        with open(os.path.join(share, "doc", "tallaroo", "copyright")) as copyright_file:
            self.assertTrue(copyright_file.readline().startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))

    def test_desktop_entry_and_appstream_metadata_validate(self):
        share = os.path.join(self.prefix, "share")
        desktop = os.path.join(share, "applications", f"{APP_ID}.desktop")
        entry = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        self.assertEqual(entry.returncode, 0, entry.stdout + entry.stderr)
        self.assertNotIn("error:", entry.stdout)
        metainfo = os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml")
        appstream = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain", metainfo],
                                   capture_output=True, text=True)
        self.assertEqual(appstream.returncode, 0, appstream.stdout + appstream.stderr)
        with open(desktop) as file:
            lines = file.read().splitlines()
        self.assertIn("Exec=tallaroo", lines)
        self.assertIn(f"Icon={APP_ID}", lines)
        self.assertIn("Categories=Education;Geography;Game;KidsGame;", lines)

        report = os.path.join(share, "applications", f"{APP_ID}.Report.desktop")
        entry = subprocess.run(["desktop-file-validate", report], capture_output=True, text=True)
        self.assertEqual(entry.returncode, 0, entry.stdout + entry.stderr)
        self.assertNotIn("error:", entry.stdout)
        with open(report) as file:
            lines = file.read().splitlines()
        self.assertIn("Name=Tallaroo Class Report", lines)
        self.assertIn("Exec=tallaroo --report", lines)
        self.assertIn(f"Icon={APP_ID}.Report", lines)


def main():
    global BUILD, VERSION
    BUILD, VERSION = os.path.abspath(sys.argv[1]), sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
