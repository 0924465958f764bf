#pragma once

#include <string>

namespace unifiedprotocol {

// Module numbers; the text of each is the method prefix before the first ".".
enum ModuleType {
    MT_PROTOCOL = 0,
    MT_BASE = 1,
    MT_AUTHENTICATION = 2,
    MT_COMPOSITOR = 3,
    MT_RESOURCE = 4,
    MT_POINTER = 5,
    MT_MODERATION = 6,
    MT_WHITEBOARD = 7,
    MT_REMOTECONTROL = 8,
    MT_EXTENDED = 9,
    MT_ROOMDOCK = 10
};

// Which side of a module: 0 the sender (client), 1 the receiver (server).
enum ModuleRole { MR_CLIENT = 0, MR_SERVER = 1 };

// Value of the "jsonrpc" member of every message.
extern const std::string JSONRPC_VERSION;

// Module text of a number, empty when unknown.
std::string moduleToString(int module);
// Module number of a method name: the text before the first "." (the whole name without one);
// a text that names no module gives MT_EXTENDED.
int moduleTypeFromMethod(const std::string& method);

} // namespace unifiedprotocol
