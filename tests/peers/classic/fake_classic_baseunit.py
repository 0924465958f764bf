#!/usr/bin/python3
"""A classic Base Unit with its receivers, on 127.0.0.1 only (tests of the classic path).

Listens on a free port and prints "PORT <n>". Every connection starts with its descriptor (two-byte
big-endian length, UTF-8). A descriptor ending in "coreconnection" is the client's core connection:
XML messages in the same two-byte framing; the peer answers the handshake and status, sets the
prefix "ab12" and reports H.264 support. "<AdminConnection/>" and "<DataConnection sessionID=..."
(behind the prefix) are the screen server dialling this peer as a receiver: blocks of a four-byte
big-endian length (plus one type byte on the data connection), RSA-1024 OAEP-SHA1 key exchange,
authentication as version 1.1.0, AES-128-CBC data blocks (the key's first 16 characters, the IV
given with --iv). Video frames lose their 16-byte header and go to <out>/receiver<i>.h264; each is
acknowledged with frameProcessed.

What happens is printed as "EVENT <json>" lines. Commands on standard input, one per line:
"close-admin <i>", "mouse <i> <x> <y>", "quit".

--silent: accept core connections and never send anything.
"""

import argparse
import base64
import json
import os
import socket
import struct
import sys
import threading
import time
import xml.etree.ElementTree as ET

from cryptography.hazmat.primitives import hashes, padding, serialization
from cryptography.hazmat.primitives.asymmetric import padding as asym_padding
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

OAEP = asym_padding.OAEP(mgf=asym_padding.MGF1(algorithm=hashes.SHA1()), algorithm=hashes.SHA1(), label=None)
START = time.monotonic()
OUT_LOCK = threading.Lock()


def now_ms():
    return int((time.monotonic() - START) * 1000)


def event(kind, **fields):
    fields["event"] = kind
    fields["t"] = now_ms()
    with OUT_LOCK:
        sys.stdout.write("EVENT " + json.dumps(fields) + "\n")
        sys.stdout.flush()


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def read_message(sock):
    (n,) = struct.unpack(">H", read_exact(sock, 2))
    return read_exact(sock, n)


def send_message(sock, lock, text):
    body = text.encode("utf-8")
    with lock:
        sock.sendall(struct.pack(">H", len(body)) + body)


class Peer:
    def __init__(self, args):
        self.args = args
        self.iv = bytes.fromhex(args.iv)
        self.receivers = {}  # index -> Receiver
        self.by_remote_id = {}  # remote session ID -> Receiver
        self.next_index = 0
        self.lock = threading.Lock()

    # ---- core connection (the Base Unit itself) ----

    def core(self, sock, first_bytes):
        event("core", first=first_bytes.hex())
        if self.args.silent:
            try:
                while sock.recv(4096):
                    pass
            except OSError:
                pass
            event("core-closed")
            return
        lock = threading.Lock()
        alive = threading.Event()

        def keep_alive():
            while not alive.wait(1.0):
                try:
                    send_message(sock, lock, "<Alive/>")
                except OSError:
                    return

        threading.Thread(target=keep_alive, daemon=True).start()
        prefix_sent = False
        try:
            while True:
                text = read_message(sock).decode("utf-8")
                if "Alive" in text:
                    continue
                try:
                    root = ET.fromstring(text)
                except ET.ParseError:
                    event("core-unparsable", text=text)
                    continue
                child = root[0] if len(root) else None
                if child is None:
                    continue
                if child.tag == "Action" and child.get("command") == "handshake":
                    event("handshake", root=root.tag, userName=child.get("userName"), version=child.get("version"))
                elif child.tag == "Notify":
                    action = child.find("Action")
                    result = child.find("Result")
                    command = action.get("command") if action is not None else None
                    if command == "getStatus":
                        event("status", userName=result.get("userName") if result is not None else None)
                        if not prefix_sent:
                            prefix_sent = True
                            send_message(sock, lock, "<Velto><Action command='setPrefix' prefix='ab12'/></Velto>")
                    elif command == "setPrefix":
                        event("prefix-result", prefix=action.get("prefix"), executed=result.get("executed"))
                        send_message(sock, lock,
                                     "<Velto><Notify><Action command='getStatus'/><Result supportsH264='true' "
                                     "baseUnitVersionNumber='1.0.0' meetingRoomName='Room'/></Notify></Velto>")
                    else:
                        event("core-notify", command=command)
                else:
                    event("core-message", tag=child.tag, command=child.get("command"))
        except (ConnectionError, OSError):
            event("core-closed")
        finally:
            alive.set()

    # ---- receivers ----

    def admin(self, sock, descriptor):
        with self.lock:
            index = self.next_index
            self.next_index += 1
        receiver = Receiver(self, index, sock)
        with self.lock:
            self.receivers[index] = receiver
        event("admin", index=index, descriptor=descriptor)
        receiver.run_admin()

    def data(self, sock, descriptor):
        try:
            remote_id = ET.fromstring(descriptor.split("/", 1)[1]).get("sessionID")
        except (ET.ParseError, IndexError):
            remote_id = None
        receiver = self.by_remote_id.get(remote_id)
        event("data", descriptor=descriptor, index=receiver.index if receiver else None)
        if receiver is None:
            sock.close()
            return
        receiver.run_data(sock)

    def serve(self, listener):
        while True:
            sock, _ = listener.accept()
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=self.dispatch, args=(sock,), daemon=True).start()

    def dispatch(self, sock):
        try:
            raw = read_message(sock)
        except (ConnectionError, OSError):
            return
        descriptor = raw.decode("utf-8")
        if descriptor.endswith("coreconnection"):
            self.core(sock, struct.pack(">H", len(raw)) + raw)
        elif "<AdminConnection/>" in descriptor:
            self.admin(sock, descriptor)
        elif "<DataConnection" in descriptor:
            self.data(sock, descriptor)
        else:
            event("unknown", descriptor=descriptor)
            sock.close()


class Receiver:
    def __init__(self, peer, index, sock):
        self.peer = peer
        self.index = index
        self.admin_sock = sock
        self.admin_lock = threading.Lock()
        self.data_sock = None
        self.data_lock = threading.Lock()
        self.key = rsa.generate_private_key(public_exponent=65537, key_size=1024)
        self.symmetric = None
        self.closed = threading.Event()
        self.out = open(os.path.join(peer.args.out, "receiver%d.h264" % index), "wb")
        self.frames = 0

    def send_admin(self, text):
        body = text.encode("utf-8")
        with self.admin_lock:
            self.admin_sock.sendall(struct.pack(">I", len(body)) + body)

    def read_block(self, sock, typed):
        header = read_exact(sock, 5 if typed else 4)
        (n,) = struct.unpack(">I", header[:4])
        if n > 5242880:
            raise ConnectionError("block too large")
        return (header[4] if typed else None), read_exact(sock, n)

    def next_admin_text(self):
        while True:
            _, payload = self.read_block(self.admin_sock, False)
            if payload:
                return payload.split(b"\0", 1)[0].decode("utf-8")

    def decrypt_rsa(self, text):
        return self.key.decrypt(base64.b64decode(text), OAEP).decode("utf-8")

    def decrypt_aes(self, data):
        key = self.symmetric[:16].encode("latin-1")
        decryptor = Cipher(algorithms.AES(key), modes.CBC(self.peer.iv)).decryptor()
        padded = decryptor.update(data) + decryptor.finalize()
        unpadder = padding.PKCS7(128).unpadder()
        return unpadder.update(padded) + unpadder.finalize()

    def keep_alive(self, sock, lock, typed):
        last_alive = 0.0
        while not self.closed.wait(0.4):
            try:
                with lock:
                    sock.sendall(b"\0" * (5 if typed else 4))
                if not typed and time.monotonic() - last_alive > 1.9:
                    self.send_admin("<Velto><Alive/></Velto>")
                    last_alive = time.monotonic()
            except OSError:
                return

    def run_admin(self):
        threading.Thread(target=self.keep_alive, args=(self.admin_sock, self.admin_lock, False), daemon=True).start()
        try:
            public = self.key.public_key().public_bytes(serialization.Encoding.DER,
                                                        serialization.PublicFormat.SubjectPublicKeyInfo)
            self.send_admin("<Velto><Action command='exchangePublicKeys' publicKey='%s'/></Velto>"
                            % base64.b64encode(public).decode("ascii"))
            server_key = None
            while server_key is None:
                root = ET.fromstring(self.next_admin_text())
                result = root.find("Notify/Result")
                action = root.find("Notify/Action")
                if result is not None and action is not None and action.get("command") == "exchangePublicKeys":
                    server_key = result.get("publicKey")
            self.send_admin("<Velto><Action command='authenticate' password='' version='1.1.0' "
                            "requestsVideo='true' requestsAudio='false'/></Velto>")
            session_id = None
            while True:
                text = self.next_admin_text()
                root = ET.fromstring(text)
                child = root[0] if len(root) else None
                if child is None:
                    continue
                action = root.find("Notify/Action")
                result = root.find("Notify/Result")
                if action is not None and action.get("command") == "authenticate":
                    session_id = self.decrypt_rsa(result.get("encryptedSessionID"))
                    if result.get("encryptedSymmetricKey"):
                        self.symmetric = self.decrypt_rsa(result.get("encryptedSymmetricKey"))
                    event("authenticated", index=self.index, sessionID=session_id,
                          executed=result.get("actionExecuted"),
                          encrypted=result.get("dataConnectionEncrypted"))
                    remote_id = "R" if self.index == 0 else "R%d" % self.index
                    self.peer.by_remote_id[remote_id] = self
                    self.send_admin("<Velto><Action command='requestDataConnection' sessionID='%s'/></Velto>"
                                    % remote_id)
                elif action is not None and action.get("command") == "settingsChanged":
                    event("settings", index=self.index, text=text)
                elif child.tag == "Mouse" or child.tag == "Action":
                    pass
        except (ConnectionError, OSError, ET.ParseError, ValueError) as error:
            event("admin-closed", index=self.index, reason=str(error))
        finally:
            self.closed.set()

    def run_data(self, sock):
        self.data_sock = sock
        threading.Thread(target=self.keep_alive, args=(sock, self.data_lock, True), daemon=True).start()
        self.send_admin("<Velto><DataConnectionActive/></Velto>")
        try:
            while True:
                block_type, payload = self.read_block(sock, True)
                if not payload:
                    continue
                plain = self.decrypt_aes(payload) if self.symmetric else payload
                if block_type == 1:
                    timestamp, width, height, length = struct.unpack(">IHHq", plain[:16])
                    self.out.write(plain[16:16 + length])
                    self.out.flush()
                    self.frames += 1
                    event("frame", index=self.index, timestamp=timestamp, width=width, height=height)
                    self.send_admin("<Velto><Action command='frameProcessed' frameRate='25.0'/></Velto>")
                elif block_type == 3 or block_type == 5:
                    event("block", index=self.index, type=block_type, value=plain[0])
                elif block_type == 4:
                    event("block", index=self.index, type=block_type, text=plain.decode("utf-8"))
                else:
                    event("block", index=self.index, type=block_type, size=len(plain))
        except (ConnectionError, OSError, ValueError) as error:
            event("data-closed", index=self.index, reason=str(error))

    def close_admin(self):
        self.closed.set()
        try:
            self.admin_sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.admin_sock.close()

    def mouse(self, x, y):
        self.send_admin("<Velto><Action command='mouseEvent' x='%d' y='%d' leftDown='false' middleDown='false' "
                        "rightDown='false' wheelDelta='0'/></Velto>" % (x, y))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=".")
    parser.add_argument("--iv", default="00" * 16)
    parser.add_argument("--silent", action="store_true")
    args = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    peer = Peer(args)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    threading.Thread(target=peer.serve, args=(listener,), daemon=True).start()

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "quit":
            break
        receiver = peer.receivers.get(int(words[1])) if len(words) > 1 else None
        if receiver is None:
            event("error", command=line.strip())
            continue
        try:
            if words[0] == "close-admin":
                receiver.close_admin()
            elif words[0] == "mouse":
                receiver.mouse(int(words[2]), int(words[3]))
        except OSError as error:
            event("error", command=line.strip(), reason=str(error))
    return 0


if __name__ == "__main__":
    sys.exit(main())
