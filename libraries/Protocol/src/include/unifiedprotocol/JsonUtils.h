#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <string>

namespace unifiedprotocol {

class JsonRpcMessage;
struct ProtocolError;

// Typed member reads; a missing key or a member of another type throws ParameterNotConfiguredError
// ("Mandatory parameter: <key> is not configured").
bool getBoolFromJson(const Json::Value& object, const std::string& key);
int getIntFromJson(const Json::Value& object, const std::string& key);
unsigned int getUIntFromJson(const Json::Value& object, const std::string& key);
std::string getStringFromJson(const Json::Value& object, const std::string& key);

// Reads the message's error object: set = true, "code" when unsigned, "message" when a string (its
// text taken as peerErrorText does).
void parseErrorObject(const JsonRpcMessage& message, ProtocolError& out);
// A peer's error text as every reader keeps it: printable UTF-8 of at most
// messageloglimits::kPeerErrorTextCharacters characters, "…" at the end when it was cut.
std::string peerErrorText(const std::string& raw);

void writeUInt16BigEndian(uint16_t value, char* out);
void writeUInt32BigEndian(uint32_t value, char* out);
uint16_t readUInt16BigEndian(const char* in);
uint32_t readUInt32BigEndian(const char* in);

} // namespace unifiedprotocol
