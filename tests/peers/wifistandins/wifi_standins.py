#!/usr/bin/python3
"""Stand-ins of NetworkManager and wpa_supplicant on a private D-Bus bus, for tests.

Built with python3-dbusmock: its NetworkManager template, completed from NetworkManager's
published D-Bus interface (LastScan and RequestScan, device state changes through an activation,
Disconnect, ActiveAccessPoint, IPv4 configuration and DHCPv4 lease, secrets kept out of
GetSettings) and objects of wpa_supplicant's published D-Bus interface (fi.w1.wpa_supplicant1:
GetInterface, Interface.BSSs, BSS with BSSID, SSID, Signal, Frequency, Age, IEs, BeaconIEs).

The process starts its own dbus-daemon (a configuration of its own, never the machine's buses),
prints "ADDRESS <bus address>", then reads one JSON command per line on standard input and
answers "OK <n>" (n counts the commands), "DATA <json>" before it for queries, or "ERR <text>".
Commands:
  {"cmd": "device", "name": "wlan0", "mac": "02:00:00:00:00:01", "product": "..."}
  {"cmd": "bss", "device": "wlan0", "list": [BSS, ...]}  the radios the device sees now
      BSS: {"bssid": "02:4c:50:00:00:a1", "ssid": "text" | "ssid_hex": "..", "signal": -41,
            "freq": 2437, "ies": "hex", "beacon_ies": "hex", "security": "wpa2" | "open"}
  {"cmd": "frames", "device": "wlan0", "frames": [[BSS, ...], ...]}  one list per accepted scan
      a frame may also be {"seen_ms": N, "end_ms": M, "radios": [BSS, ...]}: the CLOCK_BOOTTIME
      milliseconds at which its radios were stamped (LastSeen, seconds) and at which the scan ended
      (LastScan); a BSS with "heard": false stays listed with the LastSeen it had (the scan missed it)
  {"cmd": "scan", "device": "wlan0", "delay_ms": 50, "never": false,
   "refuse": {"name": "org.freedesktop.NetworkManager.Device.NotAllowed", "message": "..."}}
  {"cmd": "system_scan", "device": "wlan0"}
  {"cmd": "network", "ssid": "RoomWiFi", "psk": "..."}  the key the network takes
  {"cmd": "user_connection", "id": "Home", "ssid": "Home", "psk": "...", "autoconnect": false}
  {"cmd": "refuse", "method": "AddConnection", "name": "...PermissionDenied", "message": "..."}
  {"cmd": "activate", "device": "wlan0", "id": "Home"}  NetworkManager joins a stored connection itself
  {"cmd": "lose", "device": "wlan0", "reason": 8}  the network goes away under the active connection
  {"cmd": "ip4", "device": "wlan0", "gateway": "..", "dns": [".."], "dhcp_server": ".."}
  {"cmd": "connections"}  DATA: the stored connections with their settings, secrets included
  {"cmd": "calls"}        DATA: the method-call log lines of both stand-ins
  {"cmd": "state", "device": "wlan0"}
  {"cmd": "quit"}
usage: wifi_standins.py [--deny-send DESTINATION[,INTERFACE[,MEMBER]]]...
  --deny-send: the bus policy refuses such calls to every client (the stand-ins still answer the rest).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import traceback
from xml.sax.saxutils import quoteattr

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

import dbusmock
import dbusmock.mockobject as mockobject
import dbusmock.templates.networkmanager as nmt

NM = 'org.freedesktop.NetworkManager'
NM_OBJ = '/org/freedesktop/NetworkManager'
DEVICE = 'org.freedesktop.NetworkManager.Device'
WIRELESS = 'org.freedesktop.NetworkManager.Device.Wireless'
AP = 'org.freedesktop.NetworkManager.AccessPoint'
ACTIVE = 'org.freedesktop.NetworkManager.Connection.Active'
IP4 = 'org.freedesktop.NetworkManager.IP4Config'
DHCP4 = 'org.freedesktop.NetworkManager.DHCP4Config'
WPA = 'fi.w1.wpa_supplicant1'
WPA_OBJ = '/fi/w1/wpa_supplicant1'
WPA_IFACE = 'fi.w1.wpa_supplicant1.Interface'
WPA_BSS = 'fi.w1.wpa_supplicant1.BSS'

# NMDeviceState and NMDeviceStateReason values used here.
DISCONNECTED, PREPARE, CONFIG, NEED_AUTH, IP_CONFIG, ACTIVATED, DEACTIVATING, FAILED = 30, 40, 50, 60, 70, 100, 110, 120
R_NONE, R_NO_SECRETS, R_USER, R_SSID_NOT_FOUND, R_NEW_ACTIVATION = 0, 7, 39, 53, 60
SECRET_KEYS = {'psk', 'wep-key0', 'wep-key1', 'wep-key2', 'wep-key3', 'password', 'leap-password'}
STEP_MS = 20


def ay(raw):
    return dbus.Array([dbus.Byte(b) for b in raw], signature='y')


def update(obj, interface, changed):
    # Sets properties and says so with the standard PropertiesChanged signal.
    for name, value in changed.items():
        obj.props.setdefault(interface, {})[name] = value
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as',
                   [interface, dbus.Dictionary(changed, signature='sv'), dbus.Array([], signature='s')])


def boottime_ms():
    return int(time.clock_gettime(time.CLOCK_BOOTTIME) * 1000)


def strength(dbm):
    # NetworkManager's own mapping of a level in dBm to a quality: -40 and up 100, -100 and down 0.
    level = abs(min(max(dbm, -100), -40) + 40)
    return max(0, min(100, 100 - int(100.0 * level / 60.0)))


def settings_without_secrets(self):
    out = {}
    for name, setting in self.settings.items():
        kept = {k: v for k, v in setting.items() if k not in SECRET_KEYS and k != 'secrets'}
        out[name] = dbus.Dictionary(kept, signature='sv')
    return dbus.Dictionary(out, signature='sa{sv}')


class StandIns:
    def __init__(self, bus, logfile):
        self.bus = bus
        self.devices = {}      # name -> dict
        self.networks = {}     # ssid bytes -> psk
        self.refusals = {}     # method -> (name, message)
        self.counter = 0
        nmt.ConnectionGetSettings = settings_without_secrets  # NetworkManager never hands out secrets

        self.nm_name = dbus.service.BusName(NM, bus, do_not_queue=True)
        self.nm_main = mockobject.DBusMockObject(self.nm_name, nmt.MAIN_OBJ, mockobject.OBJECT_MANAGER_IFACE, {},
                                                 logfile, True)
        mockobject.objects[nmt.MAIN_OBJ] = self.nm_main
        self.nm_main.AddTemplate('networkmanager', {'Version': '1.42.4'})
        self.nm = mockobject.objects[NM_OBJ]
        self.nm.AddMethod(NM, 'ActivateConnection', 'ooo', 'o',
                          lambda obj, conn, dev, specific: self.activate(conn, dev, 'ActivateConnection'))
        self.nm.AddMethod(NM, 'AddAndActivateConnection', 'a{sa{sv}}oo', 'oo',
                          lambda obj, settings, dev, specific: self.add_and_activate(settings, dev))
        settings = mockobject.objects[nmt.SETTINGS_OBJ]
        def add_connection(obj, connection_settings):
            self.check_refusal('AddConnection')
            return obj.SettingsAddConnection(connection_settings)
        settings.AddMethod(nmt.SETTINGS_IFACE, 'AddConnection', 'a{sa{sv}}', 'o', add_connection)

        # A connection of its own, as the real daemon has: the bus policy tells the two apart.
        self.wpa_bus = dbus.bus.BusConnection(bus.address)
        self.wpa_name = dbus.service.BusName(WPA, self.wpa_bus, do_not_queue=True)
        self.wpa = mockobject.DBusMockObject(self.wpa_name, WPA_OBJ, WPA,
                                             {'Interfaces': dbus.Array([], signature='o'),
                                              'DebugLevel': 'info'}, None, False)
        self.wpa.logfile = self.nm_main.logfile  # one call log for both
        self.wpa.is_logfile_owner = False
        mockobject.objects[WPA_OBJ] = self.wpa
        self.wpa.AddMethod(WPA, 'GetInterface', 's', 'o', lambda obj, name: self.get_interface(name))

    # --- helpers ---------------------------------------------------------------------------------
    def next_id(self):
        self.counter += 1
        return self.counter

    def check_refusal(self, method):
        if method in self.refusals:
            name, message = self.refusals[method]
            raise dbus.exceptions.DBusException(message, name=name)

    def get_interface(self, name):
        for dev in self.devices.values():
            if dev['ifname'] == name:
                return dbus.ObjectPath(dev['wpa_path'])
        raise dbus.exceptions.DBusException('wpa_supplicant knows no interface ' + name,
                                            name=WPA + '.InterfaceUnknown')

    def device_by_path(self, path):
        for dev in self.devices.values():
            if dev['path'] == path:
                return dev
        return None

    def set_state(self, dev, state, reason):
        obj = mockobject.objects[dev['path']]
        old = obj.props[DEVICE]['State']
        update(obj, DEVICE, {'State': dbus.UInt32(state),
                                      'StateReason': dbus.Struct((dbus.UInt32(state), dbus.UInt32(reason)),
                                                                 signature='uu')})
        obj.EmitSignal(DEVICE, 'StateChanged', 'uuu', [dbus.UInt32(state), dbus.UInt32(old), dbus.UInt32(reason)])

    # --- devices and radios ----------------------------------------------------------------------
    def add_device(self, name, mac, product):
        path = self.nm_main.AddWiFiDevice(name, name, DISCONNECTED)
        obj = mockobject.objects[path]
        obj.props[WIRELESS]['HwAddress'] = dbus.String(mac)
        obj.props[WIRELESS]['PermHwAddress'] = dbus.String(mac)
        obj.AddProperties(WIRELESS, {'LastScan': dbus.Int64(-1), 'ActiveAccessPoint': dbus.ObjectPath('/')})
        obj.AddProperties(DEVICE, {'Ip4Config': dbus.ObjectPath('/'), 'Dhcp4Config': dbus.ObjectPath('/'),
                                   'Product': dbus.String(product), 'Vendor': dbus.String('Stand-in')})
        index = len(self.devices)
        wpa_path = f'{WPA_OBJ}/Interfaces/{index}'
        self.wpa.AddObject(wpa_path, WPA_IFACE, {'Ifname': name, 'State': 'disconnected', 'Scanning': False,
                                                 'BSSs': dbus.Array([], signature='o'),
                                                 'CurrentBSS': dbus.ObjectPath('/')}, [])
        ifaces = self.wpa.props[WPA]['Interfaces']
        ifaces.append(dbus.ObjectPath(wpa_path))
        dev = {'name': name, 'ifname': name, 'path': path, 'wpa_path': wpa_path, 'radios': {}, 'frames': [],
               'scan': {'delay_ms': 50, 'never': False, 'refuse': None}, 'ip4': None, 'active': None}
        self.devices[name] = dev
        obj.AddMethod(WIRELESS, 'RequestScan', 'a{sv}', '', lambda o, options: self.request_scan(dev))
        obj.AddMethod(DEVICE, 'Disconnect', '', '', lambda o: self.disconnect(dev))
        return path

    def set_radios(self, dev, radios, seen_ms=None):
        now_s = (boottime_ms() if seen_ms is None else int(seen_ms)) // 1000
        dev_obj = mockobject.objects[dev['path']]
        wpa_obj = mockobject.objects[dev['wpa_path']]
        wanted = {}
        for radio in radios:
            bssid = radio['bssid'].lower()
            ssid = bytes.fromhex(radio['ssid_hex']) if 'ssid_hex' in radio else radio['ssid'].encode()
            wanted[bssid] = dict(radio, ssid_bytes=ssid)
        # Radios not heard any more go, as NetworkManager drops access points it stops seeing.
        for bssid in list(dev['radios']):
            if bssid in wanted:
                continue
            known = dev['radios'].pop(bssid)
            dev_obj.access_points.remove(known['ap'])
            dev_obj.props[WIRELESS]['AccessPoints'] = dbus.Array(dev_obj.access_points, signature='o')
            dev_obj.EmitSignal(WIRELESS, 'AccessPointRemoved', 'o', [dbus.ObjectPath(known['ap'])])
            self.nm_main.RemoveObject(known['ap'])
            self.wpa.RemoveObject(known['bss'])
        for bssid, radio in wanted.items():
            secured = radio.get('security', 'wpa2') != 'open'
            ap_props = {
                'Ssid': ay(radio['ssid_bytes']),
                'HwAddress': dbus.String(bssid.upper()),
                'Flags': dbus.UInt32(1 if secured else 0),
                'WpaFlags': dbus.UInt32(0),
                'RsnFlags': dbus.UInt32(0x188 if secured else 0),
                'Frequency': dbus.UInt32(radio.get('freq', 2437)),
                'MaxBitrate': dbus.UInt32(54000),
                'Mode': dbus.UInt32(2),
                'Strength': dbus.Byte(strength(radio.get('signal', -60))),
                'LastSeen': dbus.Int32(now_s),
            }
            if not radio.get('heard', True) and bssid in dev['radios']:
                ap_props['LastSeen'] = mockobject.objects[dev['radios'][bssid]['ap']].props[AP]['LastSeen']
            rsn = {'KeyMgmt': dbus.Array(['wpa-psk'] if secured else [], signature='s'),
                   'Pairwise': dbus.Array(['ccmp'] if secured else [], signature='s'),
                   'Group': 'ccmp' if secured else ''}
            bss_props = {
                'BSSID': ay(bytes.fromhex(bssid.replace(':', ''))),
                'SSID': ay(radio['ssid_bytes']),
                'WPA': dbus.Dictionary({'KeyMgmt': dbus.Array([], signature='s')}, signature='sv'),
                'RSN': dbus.Dictionary(rsn, signature='sv'),
                'WPS': dbus.Dictionary({'Type': ''}, signature='sv'),
                'IEs': ay(bytes.fromhex(radio.get('ies', ''))),
                'BeaconIEs': ay(bytes.fromhex(radio.get('beacon_ies', radio.get('ies', '')))),
                'Privacy': dbus.Boolean(secured),
                'Mode': 'infrastructure',
                'Frequency': dbus.UInt16(radio.get('freq', 2437)),
                'Rates': dbus.Array([dbus.UInt32(54000000)], signature='u'),
                'Signal': dbus.Int16(radio.get('signal', -60)),
                'Age': dbus.UInt32(0),
            }
            if bssid in dev['radios']:
                known = dev['radios'][bssid]
                update(mockobject.objects[known['ap']], AP, ap_props)
                update(mockobject.objects[known['bss']], WPA_BSS, bss_props)
                known.update(radio)
                continue
            n = self.next_id()
            ap_path = f'{NM_OBJ}/AccessPoint/{n}'
            bss_path = f"{dev['wpa_path']}/BSSs/{n}"
            self.nm_main.AddObject(ap_path, AP, ap_props, [])
            self.wpa.AddObject(bss_path, WPA_BSS, bss_props, [])
            dev_obj.access_points.append(ap_path)
            dev_obj.props[WIRELESS]['AccessPoints'] = dbus.Array(dev_obj.access_points, signature='o')
            dev_obj.EmitSignal(WIRELESS, 'AccessPointAdded', 'o', [dbus.ObjectPath(ap_path)])
            dev['radios'][bssid] = dict(radio, ap=ap_path, bss=bss_path)
        update(wpa_obj, WPA_IFACE, {'BSSs': dbus.Array([r['bss'] for r in dev['radios'].values()],
                                                                signature='o')})

    # --- scans -----------------------------------------------------------------------------------
    def request_scan(self, dev):
        self.check_refusal('RequestScan')
        behaviour = dev['scan']
        if behaviour['refuse']:
            raise dbus.exceptions.DBusException(behaviour['refuse'].get('message', 'refused'),
                                                name=behaviour['refuse']['name'])
        if not behaviour['never']:
            GLib.timeout_add(behaviour['delay_ms'], lambda: self.finish_scan(dev) and False)

    def finish_scan(self, dev):
        end_ms = None
        if dev['frames']:
            frame = dev['frames'].pop(0)
            if isinstance(frame, dict):
                self.set_radios(dev, frame['radios'], frame.get('seen_ms'))
                end_ms = frame.get('end_ms')
            else:
                self.set_radios(dev, frame)
        else:
            self.set_radios(dev, [dict(r) for r in dev['radios'].values()])
        obj = mockobject.objects[dev['path']]
        update(obj, WIRELESS, {'LastScan': dbus.Int64(boottime_ms() if end_ms is None else int(end_ms))})
        return True

    # --- activation ------------------------------------------------------------------------------
    def pick_device(self, dev_path):
        dev = self.device_by_path(str(dev_path)) if str(dev_path) != '/' else next(iter(self.devices.values()), None)
        if dev is None:
            raise dbus.exceptions.DBusException('no such device', name=NM + '.UnknownDevice')
        return dev

    def activate(self, conn_path, dev_path, method):
        self.check_refusal(method)
        if str(conn_path) not in mockobject.objects:
            raise dbus.exceptions.DBusException('no such connection', name=NM + '.UnknownConnection')
        dev = self.pick_device(dev_path)
        conn = mockobject.objects[str(conn_path)]
        settings = conn.settings
        n = self.next_id()
        ac_path = f'{NM_OBJ}/ActiveConnection/{n}'
        self.nm_main.AddObject(ac_path, ACTIVE, {
            'Connection': dbus.ObjectPath(conn_path), 'SpecificObject': dbus.ObjectPath('/'),
            'Id': settings['connection']['id'], 'Uuid': settings['connection']['uuid'],
            'Type': '802-11-wireless', 'Devices': dbus.Array([dbus.ObjectPath(dev['path'])], signature='o'),
            'State': dbus.UInt32(1), 'Default': False, 'Default6': False, 'Vpn': False,
            'Master': dbus.ObjectPath('/')}, [])
        steps = []
        if dev['active']:
            steps += [('state', DEACTIVATING, R_NEW_ACTIVATION), ('drop', None, None),
                      ('state', DISCONNECTED, R_NEW_ACTIVATION)]
        steps += [('start', ac_path, None), ('state', PREPARE, R_NONE), ('state', CONFIG, R_NONE),
                  ('state', NEED_AUTH, R_NONE)]
        ssid = bytes(settings['802-11-wireless']['ssid'])
        radio = next((r for r in dev['radios'].values() if r['ssid_bytes'] == ssid), None)
        psk = settings.get('802-11-wireless-security', {}).get('psk')
        wanted = self.networks.get(ssid)
        if radio is None:
            steps += [('state', FAILED, R_SSID_NOT_FOUND), ('fail', ac_path, None),
                      ('state', DISCONNECTED, R_SSID_NOT_FOUND)]
        elif wanted is not None and (psk is None or str(psk) != wanted):
            # The four-way handshake fails; NetworkManager asks for new secrets and has none.
            steps += [('state', FAILED, R_NO_SECRETS), ('fail', ac_path, None),
                      ('state', DISCONNECTED, R_NO_SECRETS)]
        else:
            steps += [('state', IP_CONFIG, R_NONE), ('up', (ac_path, radio), None), ('state', ACTIVATED, R_NONE)]
        self.run_steps(dev, steps)
        return dbus.ObjectPath(ac_path)

    def add_and_activate(self, settings, dev_path):
        self.check_refusal('AddAndActivateConnection')
        conn_path = mockobject.objects[nmt.SETTINGS_OBJ].methods[nmt.SETTINGS_IFACE]['AddConnection'][3](
            mockobject.objects[nmt.SETTINGS_OBJ], settings)
        return (dbus.ObjectPath(conn_path), self.activate(conn_path, dev_path, 'AddAndActivateConnection'))

    def run_steps(self, dev, steps):
        def step():
            if not steps:
                return False
            kind, a, b = steps.pop(0)
            obj = mockobject.objects[dev['path']]
            if kind == 'state':
                self.set_state(dev, a, b)
            elif kind == 'start':
                dev['pending'] = a
                update(obj, DEVICE, {'ActiveConnection': dbus.ObjectPath(a)})
            elif kind == 'up':
                ac_path, radio = a
                dev['active'] = ac_path
                update(obj, WIRELESS, {'ActiveAccessPoint': dbus.ObjectPath(radio['ap'])})
                update(mockobject.objects[ac_path], ACTIVE, {'State': dbus.UInt32(2)})
                mockobject.objects[ac_path].EmitSignal(ACTIVE, 'StateChanged', 'uu', [dbus.UInt32(2), dbus.UInt32(0)])
                self.apply_ip4(dev)
            elif kind in ('fail', 'drop'):
                ac_path = a if kind == 'fail' else dev['active']
                dev['active'] = None if kind == 'drop' else dev['active']
                update(obj, DEVICE, {'ActiveConnection': dbus.ObjectPath('/'), 'Ip4Config': dbus.ObjectPath('/'),
                                              'Dhcp4Config': dbus.ObjectPath('/')})
                update(obj, WIRELESS, {'ActiveAccessPoint': dbus.ObjectPath('/')})
                if ac_path in mockobject.objects:
                    mockobject.objects[ac_path].EmitSignal(ACTIVE, 'StateChanged', 'uu', [dbus.UInt32(4), dbus.UInt32(0)])
                    self.nm_main.RemoveObject(ac_path)
            return bool(steps)
        GLib.timeout_add(STEP_MS, step)

    def disconnect(self, dev):
        obj = mockobject.objects[dev['path']]
        if obj.props[DEVICE]['State'] not in (ACTIVATED, PREPARE, CONFIG, NEED_AUTH, IP_CONFIG):
            raise dbus.exceptions.DBusException('This device is not active', name=NM + '.Device.NotActive')
        self.run_steps(dev, [('state', DEACTIVATING, R_USER), ('drop', None, None), ('state', DISCONNECTED, R_USER)])

    def apply_ip4(self, dev):
        config = dev['ip4']
        if not config:
            return
        n = self.next_id()
        ip4_path = f'{NM_OBJ}/IP4Config/{n}'
        dhcp_path = f'{NM_OBJ}/DHCP4Config/{n}'
        self.nm_main.AddObject(ip4_path, IP4, {
            'Gateway': config.get('gateway', ''),
            'NameserverData': dbus.Array([dbus.Dictionary({'address': a}, signature='sv') for a in config.get('dns', [])],
                                         signature='a{sv}'),
            'AddressData': dbus.Array([], signature='a{sv}')}, [])
        self.nm_main.AddObject(dhcp_path, DHCP4, {
            'Options': dbus.Dictionary({'dhcp_server_identifier': config.get('dhcp_server', '')}, signature='sv')}, [])
        update(mockobject.objects[dev['path']], DEVICE, {'Ip4Config': dbus.ObjectPath(ip4_path),
                                                                  'Dhcp4Config': dbus.ObjectPath(dhcp_path)})

    # --- commands --------------------------------------------------------------------------------
    def command(self, c):
        cmd = c['cmd']
        if cmd == 'device':
            return {'path': self.add_device(c['name'], c.get('mac', '02:00:00:00:00:01'), c.get('product', ''))}
        if cmd == 'bss':
            self.set_radios(self.devices[c['device']], c['list'])
        elif cmd == 'frames':
            self.devices[c['device']]['frames'] = list(c['frames'])
        elif cmd == 'scan':
            self.devices[c['device']]['scan'] = {'delay_ms': c.get('delay_ms', 50), 'never': c.get('never', False),
                                                 'refuse': c.get('refuse')}
        elif cmd == 'system_scan':
            self.finish_scan(self.devices[c['device']])
        elif cmd == 'network':
            ssid = bytes.fromhex(c['ssid_hex']) if 'ssid_hex' in c else c['ssid'].encode()
            self.networks[ssid] = c['psk']
        elif cmd == 'user_connection':
            ssid = bytes.fromhex(c['ssid_hex']) if 'ssid_hex' in c else c['ssid'].encode()
            settings = {'connection': {'id': c['id'], 'type': '802-11-wireless'},
                        '802-11-wireless': {'ssid': dbus.ByteArray(ssid), 'mode': 'infrastructure'}}
            if c.get('autoconnect') is not None:  # absent: NetworkManager's default, yes
                settings['connection']['autoconnect'] = dbus.Boolean(c['autoconnect'])
            if c.get('psk'):
                settings['802-11-wireless-security'] = {'key-mgmt': 'wpa-psk', 'psk': c['psk']}
            target = mockobject.objects[nmt.SETTINGS_OBJ]
            saved = self.refusals.pop('AddConnection', None)
            # Added as the user's own tools would, without the automatic activation of the template.
            auto = settings['connection'].pop('autoconnect', None)
            path = target.methods[nmt.SETTINGS_IFACE]['AddConnection'][3](target, settings)
            if auto is not None:
                mockobject.objects[path].settings['connection']['autoconnect'] = auto
            if saved:
                self.refusals['AddConnection'] = saved
            return {'path': str(path)}
        elif cmd == 'activate':  # NetworkManager joins a stored connection on its own
            path = next(str(p) for p in mockobject.objects[nmt.SETTINGS_OBJ].props[nmt.SETTINGS_IFACE]['Connections']
                        if mockobject.objects[str(p)].settings['connection']['id'] == c['id'])
            self.activate(path, self.devices[c['device']]['path'], 'auto-activation')
        elif cmd == 'lose':  # the network goes away under an active connection
            dev = self.devices[c['device']]
            reason = c.get('reason', 8)
            self.run_steps(dev, [('state', FAILED, reason), ('drop', None, None), ('state', DISCONNECTED, reason)])
        elif cmd == 'refuse':
            self.refusals[c['method']] = (c['name'], c.get('message', 'refused'))
        elif cmd == 'ip4':
            self.devices[c['device']]['ip4'] = c
        elif cmd == 'connections':
            out = []
            for path in mockobject.objects[nmt.SETTINGS_OBJ].props[nmt.SETTINGS_IFACE]['Connections']:
                obj = mockobject.objects[str(path)]
                out.append({'path': str(path), 'settings': to_json(obj.settings)})
            return out
        elif cmd == 'calls':
            with open(self.logfile_path, encoding='utf-8', errors='replace') as f:
                return f.read().splitlines()
        elif cmd == 'state':
            obj = mockobject.objects[self.devices[c['device']]['path']]
            return {'state': int(obj.props[DEVICE]['State']),
                    'active': str(obj.props[DEVICE]['ActiveConnection'])}
        elif cmd == 'quit':
            loop.quit()
        else:
            raise ValueError('unknown command ' + cmd)
        return None


def to_json(value):
    if isinstance(value, dbus.ByteArray) or isinstance(value, bytes):
        return bytes(value).hex()
    if isinstance(value, dict):
        return {str(k): to_json(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        if value and all(isinstance(v, dbus.Byte) for v in value):
            return bytes(int(v) for v in value).hex()
        return [to_json(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (int,)):
        return int(value)
    return str(value)


def bus_config(directory, denials):
    rules = ''
    for denial in denials:
        parts = denial.split(',')
        attrs = 'send_destination=' + quoteattr(parts[0])
        if len(parts) > 1 and parts[1]:
            attrs += ' send_interface=' + quoteattr(parts[1])
        if len(parts) > 2 and parts[2]:
            attrs += ' send_member=' + quoteattr(parts[2])
        rules += f'    <deny {attrs}/>\n'
    return f'''<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={directory}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <policy context="mandatory">
{rules}  </policy>
</busconfig>
'''


def main():
    global loop
    parser = argparse.ArgumentParser()
    parser.add_argument('--deny-send', action='append', default=[])
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix='wifi-standins-')
    config = os.path.join(work, 'bus.conf')
    with open(config, 'w', encoding='utf-8') as f:
        f.write(bus_config(work, args.deny_send))
    daemon = subprocess.Popen(['dbus-daemon', '--config-file=' + config, '--nofork', '--print-address=1'],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
    address = daemon.stdout.readline().decode().strip()
    try:
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        bus = dbus.bus.BusConnection(address)
        bus.address = address
        logfile = os.path.join(work, 'calls.log')
        standins = StandIns(bus, logfile)
        standins.logfile_path = logfile
        loop = GLib.MainLoop()
        count = [0]

        def on_input(source, condition):
            line = sys.stdin.readline()
            if not line:
                loop.quit()
                return False
            line = line.strip()
            if not line:
                return True
            count[0] += 1
            try:
                data = standins.command(json.loads(line))
                if data is not None:
                    print('DATA ' + json.dumps(data), flush=True)
                print(f'OK {count[0]}', flush=True)
            except Exception as e:  # the test reads the failure
                traceback.print_exc(file=sys.stderr)
                print(f'ERR {count[0]} {type(e).__name__}: {e}', flush=True)
            return True
        GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
        print('ADDRESS ' + address, flush=True)
        loop.run()
    finally:
        daemon.terminate()
        daemon.wait()
        for name in os.listdir(work):
            try:
                os.remove(os.path.join(work, name))
            except OSError:
                pass
        os.rmdir(work)


loop = None

if __name__ == '__main__':
    main()
