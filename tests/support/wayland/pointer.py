#!/usr/bin/python3
"""A pointer for the test desktop: sway headless has no input device, so its seat has no pointer and
draws none (nor does a screen cast that draws the pointer in). This plugs a virtual pointer into the
seat (the wlr virtual-pointer protocol, spoken on the wire: no Wayland binding is needed) and keeps
it while it runs: each line "X Y" on stdin moves it there (the desktop's layout, in pixels of the
WIDTH x HEIGHT given). Prints "ready" once the pointer is plugged; ends at the end of its input.

  pointer.py WIDTH HEIGHT
"""
import os
import socket
import struct
import sys
import time

DISPLAY, REGISTRY, SYNC, SEAT, MANAGER, POINTER = 1, 2, 3, 4, 5, 6


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Wire:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.pending = b""

    def send(self, target, opcode, args=b""):
        self.sock.sendall(struct.pack("<II", target, (8 + len(args)) << 16 | opcode) + args)

    def events(self):
        """The events received until now (blocks for the first): (object, opcode, arguments)."""
        self.pending += self.sock.recv(65536)
        out = []
        while len(self.pending) >= 8:
            target, word = struct.unpack_from("<II", self.pending)
            size = word >> 16
            if len(self.pending) < size:
                break
            out.append((target, word & 0xFFFF, self.pending[8:size]))
            self.pending = self.pending[size:]
        return out


def plug(wire):
    """Binds the seat and the virtual-pointer manager (after a round trip), makes the pointer."""
    wire.send(DISPLAY, 1, struct.pack("<I", REGISTRY))  # wl_display.get_registry
    wire.send(DISPLAY, 0, struct.pack("<I", SYNC))  # wl_display.sync
    globals_, done = {}, False
    while not done:
        for target, opcode, args in wire.events():
            if target == DISPLAY and opcode == 0:  # wl_display.error
                sys.exit("the desktop refused: %s" % args[12:].split(b"\0")[0].decode())
            if target == REGISTRY and opcode == 0:  # wl_registry.global: name, interface, version
                name, length = struct.unpack_from("<II", args)
                globals_[args[8:8 + length - 1].decode()] = name
            if target == SYNC:
                done = True
    for interface, version, new in (("wl_seat", 1, SEAT), ("zwlr_virtual_pointer_manager_v1", 1, MANAGER)):
        if interface not in globals_:
            sys.exit("the desktop offers no %s" % interface)
        wire.send(REGISTRY, 0, struct.pack("<I", globals_[interface]) + string(interface) + struct.pack("<II", version, new))
    wire.send(MANAGER, 0, struct.pack("<II", SEAT, POINTER))  # create_virtual_pointer(seat, id)


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    wire = Wire()
    plug(wire)
    print("ready", flush=True)
    for line in sys.stdin:
        x, y = (int(v) for v in line.split())
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
        wire.send(POINTER, 1, struct.pack("<IIIII", stamp, x, y, width, height))  # motion_absolute
        wire.send(POINTER, 4)  # frame
        print("moved %d %d" % (x, y), flush=True)


if __name__ == "__main__":
    main()
