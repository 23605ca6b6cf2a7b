# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Sends one program one method call on the accessibility bus, as any other client on the desktop
may, well formed or not, and prints what came back:

    reply <the reply's arguments>
    error <the error's name>
    no reply           nothing within the bound
    gone               the program left the bus

bus_peer.py <application name> <seconds> <control> <interface> <method> <signature> [<argument>...]
    The control is "<role>:<name>" as the tree reads (the first match, depth first), or
    "application:" for the application itself; each argument a Python literal, packed with its
    part of the signature as GLib packs it, and a variant's as a pair: ('i', 5).
bus_peer.py <application name> <seconds> where
    Prints the bus's address and the program's name on it, for other tools.
"""
import ast
import sys
import time

from gi.repository import Gio, GLib

ACCESSIBLE = 'org.a11y.atspi.Accessible'
PROPERTIES = 'org.freedesktop.DBus.Properties'


def call(bus, name, path, interface, method, signature, arguments, seconds):
    arguments = [GLib.Variant(*argument) if kind == 'v' else argument
                 for kind, argument in zip(GLib.Variant.split_signature(f'({signature})'), arguments)]
    parameters = GLib.Variant(f'({signature})', tuple(arguments)) if signature else None
    return bus.call_sync(name, path, interface, method, parameters, None,
                         Gio.DBusCallFlags.NO_AUTO_START, int(seconds * 1000), None).unpack()


def application(bus, application_name, seconds):
    """The program's name on the bus and its root's path, once the registry lists it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            children, = call(bus, 'org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root',
                             ACCESSIBLE, 'GetChildren', '', [], seconds)
        except GLib.Error:  # the registry is not on the bus yet
            children = []
        for name, path in children:
            try:
                named, = call(bus, name, path, PROPERTIES, 'Get', 'ss', [ACCESSIBLE, 'Name'], seconds)
            except GLib.Error:
                continue
            if named == application_name:
                return name, path
        time.sleep(0.2)
    sys.exit(f"no application named {application_name!r} within {seconds} s")


def find(bus, name, path, role, control_name, seconds):
    """The path of the first object, depth first, with that role and name."""
    if (call(bus, name, path, ACCESSIBLE, 'GetRoleName', '', [], seconds)[0] == role and
            call(bus, name, path, PROPERTIES, 'Get', 'ss', [ACCESSIBLE, 'Name'], seconds)[0] == control_name):
        return path
    for _, child in call(bus, name, path, ACCESSIBLE, 'GetChildren', '', [], seconds)[0]:
        found = find(bus, name, child, role, control_name, seconds)
        if found:
            return found
    return None


application_name, seconds, command = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
session = Gio.bus_get_sync(Gio.BusType.SESSION)
address, = session.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None,
                             None, 0, int(seconds * 1000), None).unpack()
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
name, root = application(bus, application_name, 20)
if command == ['where']:
    print(address, name)
    sys.exit()
control, interface, method, signature = command[:4]
role, _, control_name = control.partition(':')
path = root if role == 'application' else find(bus, name, root, role, control_name, seconds)
if path is None:
    sys.exit(f"no {role} named {control_name!r}")
try:
    print('reply', call(bus, name, path, interface, method, signature,
                        [ast.literal_eval(argument) for argument in command[4:]], seconds))
except GLib.Error as error:
    if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
        print('no reply')
    elif Gio.DBusError.get_remote_error(error) in ('org.freedesktop.DBus.Error.NoReply',
                                                   'org.freedesktop.DBus.Error.ServiceUnknown'):
        print('gone')
    else:
        print('error', Gio.DBusError.get_remote_error(error))
