#!/usr/bin/python3
"""Forwards TCP connections, for end-to-end tests inside a network namespace of their own: the
Base Unit test peer listens on loopback only, and this makes it reachable on the namespace's veth
address. Prints "ready" once every listener is bound; runs until it is killed.

  tcp_forward.py LISTEN_IP:PORT=TARGET_IP:PORT ...
"""
import socket
import sys
import threading


def pipe(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    for s in (sink, source):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def serve(listener, target):
    while True:
        client, _ = listener.accept()
        try:
            upstream = socket.create_connection(target)
        except OSError:
            client.close()
            continue
        for a, b in ((client, upstream), (upstream, client)):
            threading.Thread(target=pipe, args=(a, b), daemon=True).start()


def address(text):
    host, port = text.rsplit(":", 1)
    return host, int(port)


def main():
    threads = []
    for rule in sys.argv[1:]:
        listen, target = rule.split("=")
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(address(listen))
        listener.listen(16)
        threads.append(threading.Thread(target=serve, args=(listener, address(target)), daemon=True))
    for t in threads:
        t.start()
    print("ready", flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
