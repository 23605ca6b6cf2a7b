# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Sends the X server what another client on the desktop may send a program's windows, as one
careless or hostile client would, and prints what came of it.

x_peer.py multiple <seconds> <atom>...
    Asks the owner of CLIPBOARD for the targets named, in pairs of a target and the property to
    put it in, with one MULTIPLE request; an odd count leaves the last atom without a pair.
    Prints "refused" where the owner answers with no property, "answered" and then a line
    "<target>: <the text it put there, or the type of what it put there, or refused>" for each
    pair where it answers, or "no answer" after the seconds.
x_peer.py configure <window> <x> <y> <width> <height>
    A ConfigureNotify sent to the window with SendEvent, as a window manager tells a client where
    its window now stands, claiming that place and size.
x_peer.py protocol <window> <protocol> <time>
    A WM_PROTOCOLS message such as WM_TAKE_FOCUS, sent as a window manager sends it, with that
    time, or with "now" the server's time as it is sent.
"""
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

x = display.Display()
atom = x.intern_atom
command, arguments = sys.argv[1], sys.argv[2:]

if command == 'multiple':
    seconds, names = float(arguments[0]), arguments[1:]
    requestor = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    pairs = atom('KOBRINDALE_PAIRS')
    requestor.change_property(pairs, atom('ATOM_PAIR'), 32, [atom(name) for name in names])
    requestor.convert_selection(atom('CLIPBOARD'), atom('MULTIPLE'), pairs, X.CurrentTime)
    x.flush()
    deadline = time.monotonic() + seconds
    while True:
        while x.pending_events():
            notify = x.next_event()
            if notify.type != X.SelectionNotify:
                continue
            if notify.property == X.NONE:
                print('refused')
                sys.exit()
            print('answered')
            answer = requestor.get_full_property(pairs, X.AnyPropertyType).value
            for target, where in zip(answer[0::2], answer[1::2]):
                value = requestor.get_full_property(where, X.AnyPropertyType) if where else None
                if value is None:
                    shown = 'refused'
                elif isinstance(value.value, bytes):
                    shown = value.value.decode('utf-8', 'replace')
                else:
                    shown = x.get_atom_name(value.property_type)
                print(f"{x.get_atom_name(target)}: {shown}")
            sys.exit()
        left = deadline - time.monotonic()
        if left <= 0:
            print('no answer')
            sys.exit()
        select.select([x.fileno()], [], [], left)
elif command == 'configure':
    window = x.create_resource_object('window', int(arguments[0], 0))
    left, top, width, height = (int(argument) for argument in arguments[1:5])
    window.send_event(event.ConfigureNotify(event=window, window=window, above_sibling=X.NONE,
                                            x=left, y=top, width=width, height=height,
                                            border_width=0, override=False),
                      event_mask=X.StructureNotifyMask)
elif command == 'protocol':
    window = x.create_resource_object('window', int(arguments[0], 0))
    stamp = arguments[2]
    if stamp == 'now':  # the time of a change of nothing on a window of our own
        clock = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                              event_mask=X.PropertyChangeMask)
        clock.change_property(atom('KOBRINDALE_CLOCK'), Xatom.STRING, 8, b'', X.PropModeAppend)
        while (notify := x.next_event()).type != X.PropertyNotify:
            pass
        stamp = str(notify.time)
    window.send_event(event.ClientMessage(window=window, client_type=atom('WM_PROTOCOLS'),
                                          data=(32, [atom(arguments[1]), int(stamp, 0), 0, 0, 0])))
x.flush()
x.close()
