#!/usr/bin/python3
"""A field as a screen reader sees it, from outside the process, through the desktop's
accessibility bus (AT-SPI): its role, name, text and value beside a QLineEdit's, a locked field
read-only, and the announcement of a refused key typed on the real keyboard (xdotool).

    atspi_field.py WINDOW     (inside a D-Bus session, with DISPLAY set)

WINDOW is the tests' small window (vornel-field-window). Every wait is bounded."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "vornel-field-window"
REFUSAL = "Refused: UnAuthorized Char in numbers. Number entry, 2 decimals"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, find, seconds=10.0):
    """Calls find until it returns something, for at most `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    fail("no " + what + " after %.0f seconds" % seconds)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def named(root, name, role=None):
    """The first accessible below root with this name (and role), or None."""
    found = pyatspi.findDescendant(
        root, lambda a: a.name == name and (role is None or a.getRole() == role))
    return found


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def main():
    window = sys.argv[1]
    # A screen reader asks for the applications' accessibility when it starts: before the
    # application does, as Qt reads the setting once.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                   check=True, stdout=subprocess.DEVNULL, timeout=10)
    process = subprocess.Popen([window])
    try:
        check(process)
    finally:
        process.kill()
        process.wait(timeout=10)


def check(process):
    app = wait_for("application " + APP_NAME + " on the bus", application)
    reference = wait_for("line edit Reference", lambda: named(app, "Reference", pyatspi.ROLE_TEXT)
                         or named(app, "Reference", pyatspi.ROLE_ENTRY))
    quantity = wait_for("field Quantity", lambda: named(app, "Quantity", reference.getRole()))
    # Read as the line edit beside it is: the same role, its name, the text it shows.
    if text_of(quantity) != "12.50":
        fail("Quantity reads %r, not '12.50'" % text_of(quantity))
    if quantity.description != "Number entry, 2 decimals":
        fail("Quantity is described as %r" % quantity.description)
    # The field's editor offers the number, and so does the widget around it.
    value = quantity.queryValue().currentValue
    if value != 12.5 or quantity.parent.queryValue().currentValue != 12.5:
        fail("the value of Quantity is %r, not 12.5" % value)
    # A locked field is read-only (as a read-only QLineEdit, it stays an editable text), the
    # line edit and the number field are not.
    code = wait_for("field Code", lambda: named(app, "Code", reference.getRole()))
    if text_of(code) != "AB-12":
        fail("Code reads %r" % text_of(code))
    for accessible, locked in ((code, True), (quantity, False), (reference, False)):
        if accessible.getState().contains(pyatspi.STATE_READ_ONLY) != locked:
            fail("%s is %sread-only" % (accessible.name, "not " if locked else ""))

    # A refused key, typed on the keyboard into the field the pointer clicks.
    announced = []
    loop = GLib.MainLoop()

    def on_description(event):
        # Qt 6.4 announces the change without the new text: it is read from the source.
        if event.source is not None and event.source.name == "Quantity":
            announced.append(event.source.description)
            if REFUSAL in announced:
                loop.quit()

    def type_refused_key():
        x, y, width, height = quantity.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "1"], check=True, timeout=10)
        # The click gave the field the focus: the key goes to it.
        wait_for("focus in Quantity",
                 lambda: True if quantity.getState().contains(pyatspi.STATE_FOCUSED) else None)
        subprocess.run(["xdotool", "key", "x"], check=True, timeout=10)
        return False

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    GLib.idle_add(type_refused_key)
    GLib.timeout_add(8000, loop.quit)
    loop.run()
    if REFUSAL not in announced:
        fail("no announcement of the refusal; descriptions announced: %r" % announced)
    if quantity.description != REFUSAL:
        fail("Quantity is now described as %r" % quantity.description)
    if process.poll() is not None:
        fail("the window ended with status %d" % process.returncode)
    print("ok: %s read as %s %r %r, value %r; the refusal announced" % (
        APP_NAME, quantity.getRoleName(), quantity.name, text_of(quantity), value))


if __name__ == "__main__":
    main()
