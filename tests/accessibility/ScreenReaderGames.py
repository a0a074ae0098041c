#!/usr/bin/python3
"""A fast game and a faultless game played by keys on a French keyboard and
read as a screen reader gets them: through AT-SPI events and names alone.

    ScreenReaderGames.py GAME GAME_FOLDER

The game folder's word list holds one word, PORTE, so every word drawn is
known. Run under its own session bus (dbus-run-session) on an X display with
the French layout. Its log says what a screen reader is given at each step.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SECRET = "PORTE"
ROLE_NAMES = {pyatspi.ROLE_FRAME: "window", pyatspi.ROLE_DIALOG: "dialog"}

game_path, folder = sys.argv[1], sys.argv[2]
events = []  # what the reader was told, in order
failures = []
context = GLib.MainContext.default()


def say(line):
    print(line, flush=True)


def fail(message):
    failures.append(message)
    say("FAIL: " + message)


def describe(source):
    try:
        return source.getRoleName(), source.name or "", source.description or ""
    except Exception:  # the object went while the event travelled
        return "?", "", ""


def heard(event):
    role, name, description = describe(event.source)
    kind = event.type
    if kind.startswith("object:state-changed:focused") and not event.detail1:
        return
    if kind.startswith("object:state-changed:showing") and (
            not event.detail1 or role != "notification"):
        return
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append({"type": kind, "role": role, "name": name, "description": description,
                   "data": data, "source": event.source})


for kind in ("window:activate", "object:state-changed:focused", "object:state-changed:showing",
             "object:property-change:accessible-description",
             "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(heard, kind)


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.005)


def wait_for(start, test, what, timeout=30.0):
    """The first event from `start` on that passes `test`."""
    end = time.time() + timeout
    seen = start
    while time.time() < end:
        while context.iteration(False):
            pass
        for index in range(seen, len(events)):
            if test(events[index]):
                return index
        seen = len(events)
        time.sleep(0.005)
    fail("no " + what + " within %d s; heard meanwhile: %s" % (
        timeout, "; ".join("%s %s \"%s\"" % (e["type"], e["role"], e["name"])
                           for e in events[start:])))
    raise SystemExit(report())


def told(start, end):
    """What a screen reader speaks of the events start..end: window
    activations, focus moves and notifications as they show."""
    lines = []
    for event in events[start:end]:
        if event["type"] == "window:activate":
            lines.append('window activated: %s "%s"' % (event["role"], event["name"]))
        elif event["type"].startswith("object:state-changed:focused"):
            lines.append('focus: %s "%s"' % (event["role"], event["name"]))
        elif event["type"].startswith("object:state-changed:showing"):
            lines.append('notification: "%s"' % event["name"])
    return lines


# Keys that a US layout lacks. Where the display keeps its US layout whatever
# setxkbmap asks (seen on Xvfb here), xdotool binds such a key to a spare
# keycode for its keystroke and unbinds it right after; a game that reads
# the changed keymap only after that (a loaded machine) never sees the key.
# The binding is held longer for them.
UNMAPPED_ON_US = {"eacute", "EuroSign", "dead_circumflex"}


def key(name, waits=None, what=""):
    """Presses a key (an X keysym name, on the French layout) and logs what
    follows; `waits` is the event that the key must bring, if any."""
    start = len(events)
    keys = name.split(" ")
    delay = ["--delay", "600"] if UNMAPPED_ON_US.intersection(keys) else []
    subprocess.run(["xdotool", "key"] + delay + keys, check=True)
    if waits is not None:
        wait_for(start, waits, what)
    pump(0.15)
    lines = told(start, len(events))
    say("key %-16s -> %s" % (name, "; ".join(lines) if lines else "(nothing)"))
    return start


FIRST_BOX = "Lettre 1 de la proposition"


def focus_is(name):
    """A focus event on `name`; the first box's name may lead with the last
    result."""
    return lambda e: e["type"].startswith("object:state-changed:focused") and (
        e["name"] == name or e["name"].endswith(" " + name))


def menu_item_is(name):
    """The focus on a menu's item: the menu is up, as a player sees it before
    pressing the item's key."""
    return lambda e: e["type"].startswith("object:state-changed:focused") and \
        e["role"] == "menu item" and e["name"] == name


def open_menu(keys, first_item, what):
    """Opens a menu by its access key and waits until it is up with its first
    item focused, as a player sees it before pressing an item's key; the
    menu must stay open."""
    start = key(keys, menu_item_is(first_item), what)
    pump(0.3)
    focus = [e for e in events[start:] if e["type"].startswith("object:state-changed:focused")]
    if not focus or focus[-1]["role"] != "menu item":
        fail(what + " closed by itself")
        raise SystemExit(report())


def slow_reader(event):
    """A screen reader that takes its time over each key before it lets the
    game have it, as a busy machine's does."""
    time.sleep(0.3)
    return False


KEYS = (pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT)


def window_is(name):
    return lambda e: e["type"] == "window:activate" and e["name"] == name


def notification_is(name):
    return lambda e: e["type"].startswith("object:state-changed:showing") and \
        e["name"] == name


def name_is(name):
    return lambda e: e["type"].startswith("object:property-change:accessible-name") and \
        e["name"] == name


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Quintelle":
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window_named(name):
    for window in application():
        if window.name == name:
            return window
    fail('no window "%s"' % name)
    raise SystemExit(report())


def role_of(window):
    return ROLE_NAMES.get(window.getRole(), window.getRoleName())


def labels_of(window, role=pyatspi.ROLE_LABEL):
    """The names of the shown labels (or controls of another role) of a
    window, as a reader walks it."""
    names = []

    def walk(accessible):
        for child in accessible:
            if child is None or not showing(child):
                continue
            if child.getRole() == role:
                names.append(child.name or "")
            walk(child)
    walk(window)
    return names


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def focused_box():
    for window in application():
        for accessible in pyatspi.findAllDescendants(
                window, lambda a: a.getRole() == pyatspi.ROLE_TEXT):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return accessible
    return None


def expect(what, got, wanted):
    if got != wanted:
        fail('%s: "%s", expected "%s"' % (what, got, wanted))


def propose(letters, attempt, expected, fast):
    """Types a proposal key by key and checks what the reader is told of it:
    the focus moving box to box, then the result, then the next row ready."""
    say("-- attempt %d: %s" % (attempt, " ".join(letters)))
    for k, letter in enumerate(letters[:4]):
        key(letter, focus_is("Lettre %d de la proposition" % (k + 2)), "focus on box %d" % (k + 2))
    result = lambda e: e["type"].startswith("object:state-changed:showing")
    start = key(letters[4], result, "result of attempt %d" % attempt)
    index = wait_for(start, result, "result")
    expect("result", events[index]["name"], expected)
    return start


def ready_for(start, row):
    """The next row shows its hint: the game takes keys again."""
    wait_for(start, name_is("Ligne %d, case 1 : %s" % (row, SECRET[0])),
             "row %d prefilled" % row)


def result_text(letters, marks, tail):
    words = {"W": "bien placée", "P": "présente", "A": "absente"}
    shown = "".join(PLAIN.get(l, l.upper()) for l in letters)
    listed = ", ".join("%s %s" % (PLAIN.get(l, l.upper()), words[m]) for l, m in zip(letters, marks))
    return "%s : %s. %s" % (shown, listed, tail)


PLAIN = {"eacute": "E", "egrave": "E", "ecircumflex": "E", "agrave": "A", "ccedilla": "C"}


def found_text(letters, found):
    return "%s : toutes bien placées. Mot trouvé ! Mots trouvés : %d." % (
        "".join(PLAIN.get(l, l.upper()) for l in letters), found)


def play_misses(fast, proposed):
    """Five wrong proposals: the word is missed and said."""
    misses = [("patte", "WAAWW"), ("trope", "PPPPW"), ("perte", "WAWWW"), ("porta", "WWWWA"),
              ("ports", "WWWWA")]
    for attempt, (word, marks) in enumerate(misses, 1):
        letters = list(word)
        left = 5 - attempt
        tail = ("Mot manqué, il fallait trouver : %s. Mots proposés : %d." % (SECRET, proposed)) \
            if left == 0 else \
            "Il reste %d essai%s." % (left, "s" if left > 1 else "")
        start = propose(letters, attempt, result_text(letters, marks, tail), fast)
        if left:
            ready_for(start, attempt + 1)
        elif fast:
            ready_for(start, 1)
        else:
            return start


def read_row_hint(row, fast):
    window = window_named("Quintelle : partie rapide" if fast else
                          "Quintelle : partie sans faute")
    expect("role of the game window", role_of(window), "window")
    names = [n for n in labels_of(window) if n.startswith("Ligne %d," % row)]
    say("read row %d: %s" % (row, "; ".join(names)))
    expect("hint of case 1", names[0], "Ligne %d, case 1 : P" % row)
    expect("hint of case 4", names[3], "Ligne %d, case 4 : %s" % (row, "T" if fast else "vide"))


def counters(fast):
    window = window_named("Quintelle : partie rapide" if fast else
                          "Quintelle : partie sans faute")
    wanted = ("Mots Trouvés : ", "Mots Proposés : ", "Temps Malus : ", "Record : ")
    names = [n for n in labels_of(window) if n.startswith(wanted) and not n.endswith(":")]
    say("read counters: " + "; ".join(names))
    return names


def enter_record(start, name_keys, name):
    """The record's name box, typed on the French keyboard."""
    shown = wait_for(start, window_is("Meilleur score"), "the record's name box")
    box = wait_for(shown, lambda e: e["type"].startswith("object:state-changed:focused")
                   and e["role"] == "text", "the focus in the record's name box")
    say("the game gives: " + "; ".join(told(shown, box + 1)))
    # Each letter is seen in the box before the next key, as a player types.
    for count, k in enumerate(name_keys, 1):
        key(k)
        end = time.time() + 10
        while text_of(events[box]["source"]) != name[:count] and time.time() < end:
            pump(0.05)
    box_text = text_of(events[box]["source"])
    expect("name typed", box_text, name)


def sheet_shown(title):
    """Return in the record's name box: the score sheet takes the keyboard,
    its button the focus."""
    start = key("Return", window_is(title), "the score sheet")
    wait_for(start, focus_is("Menu"), "the score sheet's button")
    return start


def read_sheet(title, wanted):
    """A dialog's shown labels, as a reader walks it: none empty."""
    sheet = window_named(title)
    expect("role of " + title, role_of(sheet), "dialog")
    names = labels_of(sheet)
    say('read sheet "%s": %s' % (title, "; ".join(names)))
    if "" in names:
        fail("an empty label is shown to the reader")
    for name in wanted:
        if name not in names:
            fail('the sheet has no "%s"' % name)
    return names


def main():
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    errors = open(os.path.join(folder, "..", "game-stderr.txt"), "w")
    game = subprocess.Popen([game_path], cwd=folder, env=env, stderr=errors)
    try:
        play(game)
    finally:
        if game.poll() is None:
            game.terminate()
            game.wait(10)
            fail("the game did not end by its own command")
        elif game.returncode != 0:
            fail("the game ended with status %d" % game.returncode)
    errors.close()
    print(open(os.path.join(folder, "..", "game-stderr.txt")).read(), end="")
    return report()


def play(game):
    say("== start")
    start_index = wait_for(0, focus_is("Le plus Rapide"), "the main window's first button")
    say("the game gives: " + "; ".join(told(0, start_index + 1)))
    expect("role of the main window", role_of(window_named("Quintelle : menu principal")),
           "window")

    say("== help")
    key("F1", focus_is("Aide"), "the help window taking the focus")
    help_window = [e for e in events if e["type"] == "window:activate"][-1]
    expect("name of the help window", help_window["name"], "Aide")
    # Tab goes from link to link of the page, and the reader is told each.
    links = []
    for keys in ("Tab", "Tab", "shift+Tab"):
        start = key(keys, lambda e: e["type"].startswith("object:state-changed:showing") and
                    e["name"].startswith("Lien : "), "a link told")
        links.append([e["name"] for e in events[start:]
                      if e["type"].startswith("object:state-changed:showing")][-1])
    expect("first link of the help", links[0], "Lien : Comment jouer")
    if links[1] == links[0] or links[2] != links[0]:
        fail("Tab and Shift+Tab did not move between links: %s" % links)
    key("Escape", focus_is("Le plus Rapide"), "the main window again")

    say("== menus with a reader slow to answer keys")
    # Qt's bridge holds each key until the reader answers, but the menu bar
    # and the access keys act on it as it is made: the held Alt used to
    # reach the menu that its letter had opened, and close it, or turn the
    # menu bar off again after Alt alone.
    pyatspi.Registry.registerKeystrokeListener(slow_reader, mask=pyatspi.allModifiers(),
                                               kind=KEYS, synchronous=True)
    # Alt pressed with the menu open still closes it.
    for _ in range(3):
        open_menu("alt+j", "Le plus Rapide", "the games menu, the reader slow")
        key("alt", focus_is("Le plus Rapide"), "the main window, the menu closed by Alt")
    key("alt", menu_item_is("Jeux"), "the menu bar by Alt alone, the reader slow")
    open_menu("j", "Le plus Rapide", "the games menu from the menu bar, the reader slow")
    key("alt", focus_is("Le plus Rapide"), "the main window, the menu closed by Alt")
    pyatspi.Registry.deregisterKeystrokeListener(slow_reader, mask=pyatspi.allModifiers(),
                                                 kind=KEYS)

    say("== colour window and about box")
    open_menu("alt+o", "Sons", "the options menu")
    key("c", window_is("Choix des Couleurs"), "the colour window")
    read_sheet("Choix des Couleurs", [])
    # The swatches and "Définir.." are buttons to press, named for a reader.
    buttons = labels_of(window_named("Choix des Couleurs"), pyatspi.ROLE_PUSH_BUTTON)
    say("buttons: " + "; ".join(buttons))
    for name in ("Rouge", "Jaune", "Bleu marine", "Définir une couleur"):
        if name not in buttons:
            fail('the colour window has no button "%s"' % name)
    if any(name.startswith("Couleur ") and name[-1].isdigit() for name in buttons):
        fail("a swatch is named by its number")
    # The text made orange: the reader is told what the preview shows now.
    key("Down")
    key("Down", focus_is("Texte"), "the target Texte")
    key("space")
    for _ in range(4):
        key("Tab")
    key("Tab", focus_is("Couleur des fenêtres"), "the first swatch")
    key("Right")
    key("Down", focus_is("Orange"), "the orange swatch")
    key("space", notification_is("Aperçu : écran de jeu Gris clair, texte Orange sur Blanc"),
        "the preview told")
    # A reader's own press of a swatch does what a click does.
    blue = pyatspi.findDescendant(window_named("Choix des Couleurs"), lambda a: a.getRole(
    ) == pyatspi.ROLE_PUSH_BUTTON and a.name == "Bleu")
    start = len(events)
    blue.queryAction().doAction(0)
    wait_for(start, notification_is("Aperçu : écran de jeu Gris clair, texte Bleu sur Blanc"),
             "the preview told after the reader pressed the blue swatch")
    key("alt+a", focus_is("Le plus Rapide"), "the main window")
    open_menu("alt+question", "Aide", "the help menu")
    key("p", window_is("A Propos..."), "the about box")
    read_sheet("A Propos...", [])
    key("Return", focus_is("Le plus Rapide"), "the main window")

    say("== fast game")
    key("alt+r", focus_is("Lettre 1 de la proposition"), "the game window's first box")
    read_row_hint(1, True)
    start = len(events)
    key("5")
    key("EuroSign")
    box = focused_box()
    expect("focused box after a digit", box.name if box else None, "Lettre 1 de la proposition")
    expect("text of the box after a digit", text_of(box), "")
    if any(e["type"].startswith("object:state-changed:focused") for e in events[start:]):
        fail("a digit moved the focus")
    play_misses(True, 1)
    expect("counters after a missed word", counters(True),
           ["Mots Trouvés : 0", "Mots Proposés : 1", "Temps Malus : 0 s"])

    say("-- read the last result again: F3 in a box")
    last = result_text(list("ports"), "WWWWA",
                       "Mot manqué, il fallait trouver : PORTE. Mots proposés : 1.")
    again = key("F3", lambda e: e["type"].startswith("object:state-changed:showing"),
                "the result told again")
    told_again = [e for e in events[again:] if e["type"].startswith("object:state-changed:showing")]
    expect("the result told again", told_again[0]["name"], last)
    tab = key("Tab", focus_is(FIRST_BOX), "the focus back")
    focus = [e for e in events[tab:] if e["type"].startswith("object:state-changed:focused")]
    expect("the box the focus ends on", focus[-1]["name"], FIRST_BOX)

    # Ten words found, typed in the ways a French keyboard gives them: é for
    # the final E (the AZERTY case: E well placed), ê by its dead key, plain
    # and capital letters.
    ways = [["p", "o", "r", "t", "eacute"], ["p", "o", "r", "t", "e"],
            ["P", "O", "R", "T", "E"], ["p", "o", "r", "t", "dead_circumflex e"]]
    for word in range(1, 11):
        letters = ways[(word - 1) % len(ways)]
        start = propose(letters, 1, found_text([l.split(" ")[-1] for l in letters], word), True)
        if word < 10:
            ready_for(start, 1)
            expect("words found", counters(True)[0], "Mots Trouvés : %d" % word)
    enter_record(start, ["L", "eacute", "a", "space", "5"], "Léa 5")
    start = sheet_shown("Scores de la partie rapide")
    names = read_sheet("Scores de la partie rapide",
                       ["Nombre de mots Trouvés : 400", "Nombre d'erreurs : 0",
                        "Record 1 : Léa 5"])
    total = [n for n in names if n.startswith("Score Total : ")]
    record = [n for n in names if n.startswith("Score du record 1 : ")]
    if not total or not record or record[0].split(": ", 1)[1] != total[0].split(": ", 1)[1]:
        fail("the sheet's total is not the new record: %s / %s" % (total, record))
    key("Return", focus_is("Le plus Rapide"), "the main window")

    say("== faultless game")
    key("alt+f", focus_is("Lettre 1 de la proposition"), "the game window's first box")
    read_row_hint(1, False)
    for word in range(1, 3):
        letters = ["p", "o", "r", "t", "e"]
        start = propose(letters, 1, found_text(letters, word), False)
        ready_for(start, 1)
    expect("counters", counters(False)[0], "Mots Trouvés : 2")
    start = play_misses(False, 3)
    enter_record(start, ["B", "o", "b"], "Bob")
    sheet_shown("Scores de la partie sans faute")
    read_sheet("Scores de la partie sans faute",
               ["Nombre de mots Trouvés : 2", "Record 1 : Bob", "Score du record 1 : 2"])
    key("Return", focus_is("Le plus Rapide"), "the main window")

    say("== quit")
    open_menu("alt+j", "Le plus Rapide", "the games menu")
    # Quitter ends the game on the key's press. Its release comes after the
    # game has gone: Qt's bridge holds each key until the screen readers have
    # seen it, and a release still held at the end is reported as a leak of
    # Qt's under the sanitizers.
    subprocess.run(["xdotool", "keydown", "q"], check=True)
    try:
        game.wait(20)
    except subprocess.TimeoutExpired:
        pass
    subprocess.run(["xdotool", "keyup", "q"], check=True)


def report():
    if failures:
        say("%d failure(s)" % len(failures))
        return 1
    say("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
