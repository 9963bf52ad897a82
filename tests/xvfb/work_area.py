#!/usr/bin/env python3
# Gives the X screen a desktop work area smaller than itself, as a panel would: sets the
# root window's _NET_WORKAREA to X Y W H and holds the connection (a server with no client
# left starts over and forgets the setting) until it is ended. Prints "set" once it holds.
# Usage: work_area.py X Y W H
import ctypes
import signal
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
XA_CARDINAL, PROP_MODE_REPLACE = 6, 0
values = (ctypes.c_long * 4)(*[int(v) for v in sys.argv[1:5]])  # 32-bit data goes as longs
x11.XChangeProperty(display, x11.XDefaultRootWindow(display),
                    x11.XInternAtom(display, b"_NET_WORKAREA", 0), XA_CARDINAL, 32,
                    PROP_MODE_REPLACE, values, 4)
x11.XFlush(display)
print("set", flush=True)
signal.pause()
