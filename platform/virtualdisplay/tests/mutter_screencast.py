"""A stand-in of GNOME's screen cast (org.gnome.Mutter.ScreenCast) for python3-dbusmock, on a private
session bus only: sessions record virtual monitors; Start names the stream's PipeWire node (40 plus
the session's number) through PipeWireStreamAdded; Stop closes the session and removes its objects.
Parameters: {"refuse-virtual": true} makes RecordVirtual fail, {"silent": true} makes Start name no
node, {"node": N} names node N instead (a real node the test made on its own PipeWire),
{"position": [X, Y]} has the stream's parameters say where the monitor was placed."""

import dbus

BUS_NAME = 'org.gnome.Mutter.ScreenCast'
MAIN_OBJ = '/org/gnome/Mutter/ScreenCast'
MAIN_IFACE = 'org.gnome.Mutter.ScreenCast'
SYSTEM_BUS = False

SESSION_IFACE = 'org.gnome.Mutter.ScreenCast.Session'
STREAM_IFACE = 'org.gnome.Mutter.ScreenCast.Stream'

RECORD_VIRTUAL = '''
if self.refuse_virtual:
    raise dbus.exceptions.DBusException('virtual monitors are off', name='org.freedesktop.DBus.Error.Failed')
stream = self.__dbus_object_path__ + '/Stream'
parameters = {}
if self.position:
    parameters['position'] = dbus.Struct((dbus.Int32(self.position[0]), dbus.Int32(self.position[1])), signature='ii')
self.AddObject(stream, 'org.gnome.Mutter.ScreenCast.Stream',
               {'Parameters': dbus.Dictionary(parameters, signature='sv')}, [])
self.stream = stream
ret = dbus.ObjectPath(stream)
'''

START = '''
if not self.silent:
    objects[self.stream].EmitSignal('org.gnome.Mutter.ScreenCast.Stream', 'PipeWireStreamAdded', 'u',
                                    [dbus.UInt32(self.node)])
'''

STOP = '''
self.EmitSignal('org.gnome.Mutter.ScreenCast.Session', 'Closed', '', [])
if getattr(self, 'stream', None):
    objects['/org/gnome/Mutter/ScreenCast'].RemoveObject(self.stream)
objects['/org/gnome/Mutter/ScreenCast'].RemoveObject(self.__dbus_object_path__)
'''

CREATE_SESSION = '''
self.sessions += 1
path = '/org/gnome/Mutter/ScreenCast/Session/u%d' % self.sessions
self.AddObject(path, 'org.gnome.Mutter.ScreenCast.Session', {}, [
    ('RecordVirtual', 'a{sv}', 'o', RECORD_VIRTUAL),
    ('RecordMonitor', 'sa{sv}', 'o', RECORD_VIRTUAL),
    ('Start', '', '', START),
    ('Stop', '', '', STOP),
])
session = objects[path]
session.node = self.node or 40 + self.sessions
session.refuse_virtual = self.refuse_virtual
session.silent = self.silent
session.position = self.position
ret = dbus.ObjectPath(path)
'''


def load(mock, parameters):
    mock.sessions = 0
    mock.refuse_virtual = bool(parameters.get('refuse-virtual', False))
    mock.silent = bool(parameters.get('silent', False))
    mock.node = int(parameters.get('node', 0))
    mock.position = parameters.get('position')
    code = ('RECORD_VIRTUAL = %r\nSTART = %r\nSTOP = %r\n' %
            (RECORD_VIRTUAL, START, STOP)) + CREATE_SESSION
    mock.AddMethod(MAIN_IFACE, 'CreateSession', 'a{sv}', 'o', code)
    mock.AddProperty(MAIN_IFACE, 'Version', dbus.Int32(4))
