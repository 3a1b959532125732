"""A stand-in for the desktop's notification daemon on a private session bus.

It owns org.freedesktop.Notifications, answers as a daemon would, and writes
each notice it is given to a file as one JSON object a line, so that a test can
read what the desktop would have seen. "ready" goes to stdout once it owns the name.
"""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Daemon(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, PATH)
        self.log = log
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body", "icon-static"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "milfos tests", "1.0", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        notice = {
            "app_name": str(app_name),
            "app_icon": str(app_icon),
            "summary": str(summary),
            "body": str(body),
            "hints": {str(k): str(v) for k, v in hints.items() if isinstance(v, (str, dbus.String))},
        }
        self.log.write(json.dumps(notice, ensure_ascii=False) + "\n")
        self.log.flush()
        return dbus.UInt32(self.last_id)

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, notice_id):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    with open(sys.argv[1], "a", encoding="utf-8") as log:
        name = dbus.service.BusName(NAME, bus, do_not_queue=True)
        daemon = Daemon(bus, log)
        print("ready", flush=True)
        GLib.MainLoop().run()
    del name, daemon


if __name__ == "__main__":
    main()
