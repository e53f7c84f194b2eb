#!/usr/bin/python3
# An input method for the desktop tests: each digit typed is given to the program as the
# full-width digit an East Asian input method gives ("1" as "１"); other keys pass through.
# Registers itself with the running ibus daemon, makes itself the input method of the
# session, prints "ready" and serves until ended.
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus


class FullWidthDigits(IBus.Engine):
    __gtype_name__ = "FullWidthDigits"

    def do_process_key_event(self, keyval, keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK or state & IBus.ModifierType.CONTROL_MASK:
            return False
        if ord("0") <= keyval <= ord("9"):
            self.commit_text(IBus.Text.new_from_string(chr(0xFF10 + keyval - ord("0"))))
            return True
        return False


IBus.init()
bus = IBus.Bus()
if not bus.is_connected():
    sys.exit("no ibus daemon to register with")
factory = IBus.Factory.new(bus.get_connection())
factory.add_engine("full-width-digits", GObject.type_from_name("FullWidthDigits"))
component = IBus.Component.new("org.ardeval.FullWidthDigits", "full-width digits", "1", "GPL",
                               "tests", "", "", "tests")
component.add_engine(IBus.EngineDesc.new("full-width-digits", "Full-width digits",
                                         "digits typed come out full width", "en", "GPL",
                                         "tests", "", "us"))
bus.register_component(component)
loop = GLib.MainLoop()


def engine_set(source, result):
    # The daemon asks the factory for the engine while this call is under way: the answer
    # comes through the main loop.
    if not bus.set_global_engine_async_finish(result):
        print("the engine could not be made the session's input method", file=sys.stderr)
        loop.quit()
        return
    print("ready", flush=True)


bus.set_global_engine_async("full-width-digits", -1, None, engine_set)
loop.run()
sys.exit(1)
