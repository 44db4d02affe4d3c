#!/usr/bin/python3
"""What the Orca screen reader says while a new player wins a level 1 round by keyboard.

Usage: scripts/orca-level1.py [tallaroo binary] [content folder] [output folder]
(defaults: build/release/src/tallaroo, data/, build/orca).

Runs the real program on a private Xvfb desktop with a window manager, the accessibility bus
and Orca, whose speech goes to a text log instead of a sound card. The player signs in, opens
level 1 and matches each name card to the picture whose spoken description fits it, waiting
for Orca to fall quiet before every key, then answers the zany question with the answer the
question's focus is on and goes on to the review. Writes the utterances in order to OUTPUT/level1-orca.txt and Orca's debug log beside
it. Takes about a minute. Needs, beyond the test packages: orca, speech-dispatcher, openbox
(apt-get install orca speech-dispatcher openbox); a manual check, not part of the test suite.
"""

import os
import re
import subprocess
import sys
import time

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import atspi_stack  # noqa: E402
import test_keyboard_journeys as journeys  # noqa: E402


def configure_speech(env, spoken_file):
    """Orca's debug log flushed line by line; speech-dispatcher writing text, not sound."""
    orca_folder = os.path.join(env["XDG_DATA_HOME"], "orca")
    os.makedirs(orca_folder, exist_ok=True)
    with open(os.path.join(orca_folder, "orca-customizations.py"), "w") as f:
        f.write("import orca.debug\n"
                "if orca.debug.debugFile: orca.debug.debugFile.reconfigure(line_buffering=True)\n")
    speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(os.path.join(speechd, "modules"), exist_ok=True)
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                'AddModule "textlog" "sd_generic" "textlog.conf"\nDefaultModule textlog\n')
    with open(os.path.join(speechd, "modules", "textlog.conf"), "w") as f:
        f.write("GenericExecuteSynth \"echo '$DATA' >> %s\"\nAddVoice \"en\" \"MALE1\" \"en-us\"\n"
                % spoken_file)


def utterances(debug_file):
    said = []
    with open(debug_file, errors="replace") as log:
        for line in log:
            if "SPEECH OUTPUT:" in line:
                m = re.search(r"SPEECH OUTPUT: '(.*?)'(?: ?\{|$)", line)
                said.append((m.group(1) if m else line.split("SPEECH OUTPUT:")[1]).strip().rstrip("'"))
    return said


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "release", "src", "tallaroo"))
    data = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, "data"))
    out = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else os.path.join(REPO, "build", "orca"))
    os.makedirs(out, exist_ok=True)
    journeys.BINARY, journeys.DATA = binary, data
    pictures = journeys.picture_names()
    debug_file = os.path.join(out, "orca-debug.txt")
    if os.path.exists(debug_file):
        os.remove(debug_file)
    with atspi_stack.Stack(binary, data) as stack:
        env = dict(stack.env)
        configure_speech(env, os.path.join(out, "speech-dispatcher.txt"))
        helpers = [subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        helpers.append(subprocess.Popen(["/usr/bin/orca", "--debug-file=" + debug_file], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        try:
            atspi_stack._wait_for("Orca", lambda: os.path.exists(debug_file) and "Starting ATSPI registry"
                                  in open(debug_file, errors="replace").read(), 30)

            def quiet(seconds=1.0):
                """Waits until Orca has said nothing new for a while (at most 20 s)."""
                last, still, waited = -1, 0.0, 0.0
                while waited < 20:
                    count = len(utterances(debug_file))
                    still = still + 0.25 if count == last else 0.0
                    if still >= seconds:
                        return
                    last = count
                    time.sleep(0.25)
                    waited += 0.25

            def tab_to(name):
                for _ in range(40):
                    if stack.focus_name() == name:
                        return
                    stack.key("Tab")
                    time.sleep(0.2)
                    quiet()
                raise atspi_stack.StackError("Tab never reached " + name)

            quiet(2)
            stack.window("Tallaroo")
            stack.wait_focus("Your name")
            stack.type("Kim Lee")
            stack.key("Return")
            stack.window(" Welcome to Tallaroo !")
            quiet()
            tab_to("Play Tallaroo Game (Level One)")
            stack.key("space")
            game = stack.window_titled(lambda t: "Level 1" in t)
            quiet(2.5)
            for name in [n for n in stack.showing_names(game) if journeys.is_state_name(n)]:
                tab_to(name)
                stack.key("space")
                quiet()
                tab_to(pictures[name])
                stack.key("space")
                quiet(1.5)
            stack.wait_named(game, lambda n: n == "Zany Bonus Question:", role="notification", timeout=20)
            quiet(2)
            # The question takes the keyboard to its first answer: Enter gives that answer.
            if not journeys.is_state_name(stack.focus_name()):
                raise atspi_stack.StackError("the zany question left the focus on "
                                             + repr(stack.focus_name()))
            stack.key("Return")
            quiet(2)
            stack.wait_focus("Continue", timeout=10)
            stack.key("Return")
            quiet(3)
        finally:
            for helper in reversed(helpers):
                helper.terminate()
                try:
                    helper.wait(10)
                except subprocess.TimeoutExpired:
                    helper.kill()
    said = utterances(debug_file)
    with open(os.path.join(out, "level1-orca.txt"), "w") as f:
        f.write("\n".join(said) + "\n")
    print("%d utterances in %s" % (len(said), os.path.join(out, "level1-orca.txt")))


if __name__ == "__main__":
    main()
