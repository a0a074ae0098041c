#!/usr/bin/python3
"""An IBus engine for the input-method test: F6 leaves the composition "ab"
unfinished in the box with the focus, as a composing input method does
(the letter "a" waiting for an accent, say); every other key passes through.
Once registered and chosen as the session's engine it prints "ready"."""

import sys
import time

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402


class ComposingEngine(IBus.Engine):
    __gtype_name__ = "ComposingEngine"

    def do_process_key_event(self, keyval, keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK or keyval != IBus.KEY_F6:
            return False
        self.update_preedit_text(IBus.Text.new_from_string("ab"), 2, True)
        return True


IBus.init()
# The daemon may still be starting on a slow machine. The bus is one object
# for the process: when the daemon is not up yet, it connects once the
# daemon's address file appears, which it hears of through the main loop.
bus = IBus.Bus()
context = GLib.MainContext.default()
deadline = time.monotonic() + 30
while not bus.is_connected() and time.monotonic() < deadline:
    context.iteration(False)
    time.sleep(0.05)
if not bus.is_connected():
    print("no IBus daemon")
    sys.exit(1)
factory = IBus.Factory.new(bus.get_connection())
factory.add_engine("composing", GObject.type_from_name("ComposingEngine"))
component = IBus.Component.new("org.freedesktop.IBus.QuintelleTest", "test engine", "1",
                               "GPL", "quintelle", "", "", "quintelle-test")
component.add_engine(IBus.EngineDesc.new("composing", "composing", "test", "fr", "GPL",
                                         "quintelle", "", "fr"))
bus.register_component(component)
loop = GLib.MainLoop()


# The daemon asks this process for the engine while it chooses it, so the
# choice is made without waiting for it here.
def chosen(source, result):
    try:
        bus.set_global_engine_async_finish(result)
        print("ready", flush=True)
    except GLib.Error as error:
        print("the engine cannot be chosen: " + error.message, flush=True)
        loop.quit()


bus.set_global_engine_async("composing", -1, None, chosen)
loop.run()
