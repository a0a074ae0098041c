#!/usr/bin/python3
"""Letters typed through an input method (IBus, with the test engine of
InputMethodEngine.py), and the boxes read as a screen reader gets them.

    InputMethodGame.py GAME GAME_FOLDER

Run under its own session bus (dbus-run-session) on an X display with a
window manager. F2 ("Effacer la zone d'entrée") while a composition is
unfinished in the third box empties every box: the composition is not
committed into the box the game moves away from."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

game_path, folder = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
context = GLib.MainContext.default()


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def boxes():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Quintelle":
            continue
        for window in app:
            if window.name == "Quintelle : partie rapide":
                found = pyatspi.findAllDescendants(
                    window, lambda a: a.getRole() == pyatspi.ROLE_TEXT)
                return [b.queryText().getText(0, -1) for b in found]
    return None


def wait_for(test, what, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        value = test()
        if value:
            return value
        pump(0.1)
    print("FAIL: " + what)
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "150"] + list(names), check=True)
    pump(0.5)


def main():
    daemon = subprocess.Popen(["ibus-daemon", "--xim=false", "--panel=disable",
                               "--emoji-extension=disable", "--replace"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    engine = None
    game = None
    try:
        engine = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "InputMethodEngine.py")],
                                  stdout=subprocess.PIPE, text=True)
        said = engine.stdout.readline().strip()
        if said != "ready":
            print("FAIL: the test engine did not start: " + said)
            return 1
        env = dict(os.environ, QT_IM_MODULE="ibus", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        game = subprocess.Popen([game_path], cwd=folder, env=env)
        pump(2)
        key("Return")  # "Le plus Rapide" has the focus
        if not wait_for(boxes, "no game window"):
            return 1
        key("z", "z")
        if wait_for(lambda: boxes()[:2] == ["Z", "Z"], "typed letters not in the boxes") is None:
            return 1
        key("F6", "F2", "z")
        pump(1)
        shown = boxes()
        print("the boxes after F2 during a composition, then z: %s" % shown)
        if shown != ["Z", "", "", "", ""]:
            print('FAIL: the boxes read %s, not ["Z", "", "", "", ""]' % shown)
            return 1
        print("an unfinished composition is dropped by F2")
        return 0
    finally:
        for process in (game, engine, daemon):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait(10)


sys.exit(main())
