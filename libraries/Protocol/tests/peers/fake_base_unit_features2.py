#!/usr/bin/python3
"""A fake Base Unit for the pointer, moderation, remote-control and room-dock modules (loopback only).

Usage: fake_base_unit_features2.py <version>   (for example 1.12)

Listens on 127.0.0.1 port 0 and prints "PORT <n>". For one client it runs "null" authentication and
accepts "protocol.connect" at <version>, then checks the exact shapes the client sends and answers:

  client  pointer.startPointer {"targetType":"full"}            -> {"pointerID":"P1"}
  client  moderation.startModeration (no "params" member)       -> {"moderationID":"M1"}
  client  roomdock.startRoomDock {"csrRequest":...}             -> certificates, peripherals and the
                                                                   status keys <version> allows
  client  pointer.pointerNotification with the cursor description; header B = the three sizes
  client  pointer.pointerNotification {"pointerID":"P1","x":10,"y":20}
  client  moderation.stopModeration {"moderationID":"M1"}       -> "OK"
  client  roomdock.stopRoomDockNotification without params
  peer    remotecontrol touch list (a bad element in the middle, "x": 70000) and "previous",
          moderation sources/state/wallpaper notifications, moderation.sendThumbnail with an image
          (answered "OK" exactly once), room-dock peripherals and status updates,
          pointer.pointerRemovedNotification, and last roomdock.roomDockStoppedNotification.

Every message must carry "jsonrpc":"2.0" and no duplicate keys. Prints "OK" and exits 0, or
"FAIL <reason>" and exits 1.
"""
import socket
import sys

from peerwire import Fail, read_framed as read_message, send


def expect(conn, method, request):
    message, attachment, blen = read_message(conn)
    if message.get('method') != method:
        raise Fail('expected %s, got %r' % (method, message))
    if request != ('id' in message):
        raise Fail('%s: id present=%s' % (method, 'id' in message))
    return message, attachment, blen


def exact(message, params):
    if message.get('params') != params:
        raise Fail('%s params %r, expected %r' % (message.get('method'), message.get('params'), params))


def room_dock_reply(minor):
    result = {'rootCaCertificate': 'ROOT-CA-PEM', 'certificate': 'LEAF-PEM', 'cameraName': 'Cam',
              'speakerName': 'Spk', 'microphoneName': 'Mic', 'cameraConnected': True, 'speakerConnected': False,
              'microphoneConnected': True}
    if minor >= 7:
        if minor >= 9:
            result.update({'hasDetailedInformation': True, 'roomDockInUse': True, 'roomDockCameraInUse': True,
                           'roomDockMicrophoneInUse': False, 'roomDockSpeakerInUse': False})
        else:
            result['roomDockInUse'] = True
    if minor >= 12:
        result.update({'roomDockMicrophoneMuted': True, 'roomDockSpeakerMuted': False})
    return result


def run(conn, version):
    minor = int(version.split('.')[1])
    negotiation, _, _ = expect(conn, 'authentication.authenticationNegotiation', True)
    send(conn, {'id': negotiation['id'], 'result': {'boxType': 'null'}})
    verify, _, _ = expect(conn, 'authentication.authenticationVerify', True)
    send(conn, {'id': verify['id'], 'result': {'type': 'DONE'}})
    connect, _, _ = expect(conn, 'protocol.connect', True)
    send(conn, {'id': connect['id'], 'result': {'sessionID': 'SID-10', 'supportedProtocols': [version]}})

    start_pointer, _, _ = expect(conn, 'pointer.startPointer', True)
    exact(start_pointer, {'targetType': 'full'})
    start_moderation, _, _ = expect(conn, 'moderation.startModeration', True)
    if 'params' in start_moderation:
        raise Fail('startModeration carries params: %r' % start_moderation)
    start_dock, _, _ = expect(conn, 'roomdock.startRoomDock', True)
    exact(start_dock, {'csrRequest': '-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n'})
    send(conn, {'id': start_pointer['id'], 'result': {'pointerID': 'P1'}})
    send(conn, {'id': start_moderation['id'], 'result': {'moderationID': 'M1'}})
    send(conn, {'id': start_dock['id'], 'result': room_dock_reply(minor)})

    described, image, blen = expect(conn, 'pointer.pointerNotification', False)
    params = described.get('params', {})
    wanted = {'pointerID', 'handle', 'containsCursorDescription', 'hotSpotX', 'hotSpotY', 'sizeColorComponent',
              'sizeANDComponent', 'sizeXORComponent', 'showShadow'}
    if set(params) != wanted or params['containsCursorDescription'] is not True:
        raise Fail('description keys %r' % sorted(params))
    total = params['sizeColorComponent'] + params['sizeANDComponent'] + params['sizeXORComponent']
    if blen != total or len(image) != total or total != 12:
        raise Fail('header B %d, attachment %d, sizes %d' % (blen, len(image), total))
    moved, _, blen = expect(conn, 'pointer.pointerNotification', False)
    exact(moved, {'pointerID': 'P1', 'x': 10, 'y': 20})
    if blen:
        raise Fail('coordinates carry %d attachment bytes' % blen)
    stop, _, _ = expect(conn, 'moderation.stopModeration', True)
    exact(stop, {'moderationID': 'M1'})
    send(conn, {'id': stop['id'], 'result': 'OK'})
    stop_dock, _, _ = expect(conn, 'roomdock.stopRoomDockNotification', False)
    if 'params' in stop_dock:
        raise Fail('stopRoomDockNotification carries params: %r' % stop_dock)

    send(conn, {'method': 'remotecontrol.touchNotification', 'params': {'touches': [
        {'touchID': 1, 'touchState': 'down', 'x': 70000, 'y': 5},
        {'touchID': 2, 'x': 'a'},
        {'touchID': 3, 'touchState': 'up', 'x': 7, 'y': 8}]}})
    send(conn, {'method': 'remotecontrol.presentationNotification', 'params': {'command': 'previous'}})
    send(conn, {'method': 'moderation.sourcesNotification', 'params': {'sources': [
        {'moderationSourceID': 'a', 'name': 'Laptop A', 'action': 'SHARE'},
        {'moderationSourceID': 'b', 'name': 'Laptop B'},
        {'moderationSourceID': 'c', 'name': 'Laptop C', 'action': 'DISCONNECT'}]}})
    send(conn, {'method': 'moderation.moderationStateNotification', 'params': {'moderationState': 'ENABLED'}})
    send(conn, {'method': 'moderation.wallpaperNotification', 'params': {
        'displayID': 'd1', 'horResolution': 1920, 'verResolution': 1080, 'mimeType': 'image/png'}}, b'W' * 333)
    send(conn, {'id': 700, 'method': 'moderation.sendThumbnail', 'params': {
        'moderationSourceID': 'a', 'horResolution': 320, 'verResolution': 180, 'mimeType': 'image/jpg'}}, b'T' * 77)
    answer, _, _ = read_message(conn)
    if answer.get('id') != 700 or answer.get('result') != 'OK' or 'error' in answer:
        raise Fail('thumbnail answered %r' % answer)
    send(conn, {'method': 'roomdock.updatePeripheralsNotification', 'params': {
        'cameraName': 'Cam 2', 'speakerName': 'Spk', 'microphoneName': 'Mic', 'cameraConnected': False,
        'speakerConnected': True, 'microphoneConnected': True}})
    status = {'roomDockInUse': False}
    if minor >= 12:
        status.update({'roomDockMicrophoneMuted': False, 'roomDockSpeakerMuted': True})
    send(conn, {'method': 'roomdock.updateStatusNotification', 'params': status})
    send(conn, {'method': 'pointer.pointerRemovedNotification', 'params': {
        'pointerID': 'P1', 'sharedsourcesID': '', 'reason': 'Server removed this pointer operation.'}})
    send(conn, {'method': 'roomdock.roomDockStoppedNotification', 'params': {'reason': 'closing'}})
    # Nothing more may come but keep-alives: a second thumbnail answer would show here.
    conn.settimeout(0.3)
    try:
        extra, _, _ = read_message(conn)
        raise Fail('unexpected %r' % extra)
    except (socket.timeout, Fail) as end:
        if isinstance(end, Fail) and 'connection closed' not in str(end):
            raise


def main():
    version = sys.argv[1] if len(sys.argv) > 1 else '1.12'
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(20)
    try:
        run(conn, version)
    except (Fail, ValueError, KeyError, socket.timeout) as failure:
        print('FAIL %s' % failure)
        return 1
    finally:
        conn.close()
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main())
