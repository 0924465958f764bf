/*
 * Builds the texts and stored values of the protocol's exception types. Module errors compose a
 * sentence from their arguments and pass it down through ModuleError to Exception, which keeps the
 * plain message and derives a detailed one with the source position. Shorter constructors delegate
 * to the longer ones with an empty extra text, so each wording exists once. JSON-RPC errors take a
 * standard text from a code table and put the code in front of it.
 */
#include "unifiedprotocol/Exceptions.h"

#include <map>

namespace unifiedprotocol {

namespace {

// Joins with ". " only when there is something to add: "Invalid operation: stop performed" and
// "not started" give "Invalid operation: stop performed. not started", while an empty extra leaves
// the text unchanged.
std::string withExtra(std::string text, const std::string& extra)
{
    if (!extra.empty())
        text += ". " + extra;
    return text;
}

// The table is a function-local static, built on first use, so an exception thrown during static
// initialization elsewhere still finds it filled.
const std::map<int, std::string>& jsonRpcCodeTexts()
{
    static const std::map<int, std::string> table = {
        {-32700, "The JSON-Object is not JSON-Valid"},
        {-32600, "The JSON sent is not a valid JSON-RPC Request object"},
        {-32601, "The method being requested is not available on this server"},
        {-32602, "Invalid method parameters (invalid name and/or type) recognised"},
        {-32603, ""},
        {-32604, "The JSON sent is not a valid JSON-RPC Notification object"},
        {-32605, "The JSON sent is not a valid JSON-RPC Response object"},
    };
    return table;
}

} // namespace

Exception::Exception(const std::string& message, const char* file, const char* function, int line)
    : _message(message), _file(file), _function(function), _line(line)
{
    _detailedMessage = _message;
    // The empty test must come first, because back() on an empty string is undefined; an empty
    // message becomes ".".
    if (_detailedMessage.empty() || _detailedMessage.back() != '.')
        _detailedMessage += ".";
    // The position is added as a whole or not at all: a null file, a null function or a line of
    // zero or less leaves it out.
    if (file && function && line > 0)
        _detailedMessage += std::string(" [") + file + "::" + function + ":" + std::to_string(line) + "]";
}

Exception::~Exception() = default;

// Gives the plain message without position; the pointer refers to _message and is valid only while
// this exception object lives.
const char* Exception::what() const noexcept { return _message.c_str(); }
std::string Exception::getMessage() const { return _message; }
std::string Exception::getDetailedMessage() const { return _detailedMessage; }

// The module number is stored for handlers to read and does not become part of the message text.
ModuleError::ModuleError(int module, const std::string& message, const char* file, const char* function, int line)
    : Exception(message, file, function, line), _module(module)
{
}

// Adds no data of its own; the separate type lets a handler catch JSON failures apart from other
// module errors.
JsonError::JsonError(int module, const std::string& message, const char* file, const char* function, int line)
    : ModuleError(module, message, file, function, line)
{
}

// The empty extra makes withExtra return the bare sentence, with no trailing separator.
ListenerNotConfiguredError::ListenerNotConfiguredError(int module, const char* file, const char* function, int line)
    : ListenerNotConfiguredError(module, std::string(), file, function, line)
{
}

ListenerNotConfiguredError::ListenerNotConfiguredError(int module, const std::string& extra, const char* file,
                                                       const char* function, int line)
    : ModuleError(module, withExtra("Listener is not configured for the module", extra), file, function, line)
{
}

InvalidParameterError::InvalidParameterError(int module, const std::string& parameter, const std::string& value,
                                             const char* file, const char* function, int line)
    : InvalidParameterError(module, parameter, value, std::string(), file, function, line)
{
}

// The parameter and its value are kept as separate fields besides the text, so a handler need not
// parse the message. Parameter "port" with value "-1" reads "Received wrong value for parameter:
// port, value: -1".
InvalidParameterError::InvalidParameterError(int module, const std::string& parameter, const std::string& value,
                                             const std::string& extra, const char* file, const char* function,
                                             int line)
    : ModuleError(module,
                  withExtra("Received wrong value for parameter: " + parameter + ", value: " + value, extra), file,
                  function, line),
      _parameter(parameter), _value(value)
{
}

// With four leading arguments the last string is the extra text; this overload has only the
// parameter name, so an added explanation needs the longer form.
ParameterNotConfiguredError::ParameterNotConfiguredError(int module, const std::string& parameter, const char* file,
                                                         const char* function, int line)
    : ParameterNotConfiguredError(module, parameter, std::string(), file, function, line)
{
}

ParameterNotConfiguredError::ParameterNotConfiguredError(int module, const std::string& parameter,
                                                         const std::string& extra, const char* file,
                                                         const char* function, int line)
    : ModuleError(module, withExtra("Mandatory parameter: " + parameter + " is not configured", extra), file,
                  function, line),
      _parameter(parameter)
{
}

InvalidOperationError::InvalidOperationError(int module, const std::string& operation, const char* file,
                                             const char* function, int line)
    : InvalidOperationError(module, operation, std::string(), file, function, line)
{
}

// The operation name sits in the middle of the sentence, so it should be a short name;
// explanations belong in extra.
InvalidOperationError::InvalidOperationError(int module, const std::string& operation, const std::string& extra,
                                             const char* file, const char* function, int line)
    : ModuleError(module, withExtra("Invalid operation: " + operation + " performed", extra), file, function, line),
      _operation(operation)
{
}

DependentModuleNotConfiguredError::DependentModuleNotConfiguredError(int module, int dependentModule,
                                                                     const char* file, const char* function, int line)
    : DependentModuleNotConfiguredError(module, dependentModule, std::string(), file, function, line)
{
}

// The text does not say which module is missing; that number is available only through
// _dependentModule.
DependentModuleNotConfiguredError::DependentModuleNotConfiguredError(int module, int dependentModule,
                                                                     const std::string& extra, const char* file,
                                                                     const char* function, int line)
    : ModuleError(module, withExtra("Dependent module is not configured", extra), file, function, line),
      _dependentModule(dependentModule)
{
}

// The shared source comes before the pointer in the arguments, but after it in the message. Both
// are strings, so swapped arguments still compile.
PointerAttachedtoSourceError::PointerAttachedtoSourceError(int module, const std::string& sharedSourceId,
                                                           const std::string& pointerId, const char* file,
                                                           const char* function, int line)
    : PointerAttachedtoSourceError(module, sharedSourceId, pointerId, std::string(), file, function, line)
{
}

PointerAttachedtoSourceError::PointerAttachedtoSourceError(int module, const std::string& sharedSourceId,
                                                           const std::string& pointerId, const std::string& extra,
                                                           const char* file, const char* function, int line)
    : ModuleError(module, withExtra("Pointer: " + pointerId + " is attached to sharedSource: " + sharedSourceId, extra),
                  file, function, line),
      _pointerId(pointerId), _sharedSourceId(sharedSourceId)
{
}

// The vector is taken by value and moved on to the other constructor, so the binary data is not
// copied again on this path.
ResourceBufferError::ResourceBufferError(int module, std::vector<char> binary, const char* file, const char* function,
                                         int line)
    : ResourceBufferError(module, std::move(binary), std::string(), file, function, line)
{
}

// The ". " is always written here; the size is taken before the vector is moved into the member.
ResourceBufferError::ResourceBufferError(int module, std::vector<char> binary, const std::string& extra,
                                         const char* file, const char* function, int line)
    : ModuleError(module, "Received Binary buffer with size: " + std::to_string(binary.size()) + ". " + extra, file,
                  function, line),
      _binary(std::move(binary))
{
}

ResourceBufferingParametersError::ResourceBufferingParametersError(int module, uint32_t senderSize,
                                                                   uint32_t receiverSize, uint32_t maximumResourceSize,
                                                                   const char* file, const char* function, int line)
    : ResourceBufferingParametersError(module, senderSize, receiverSize, maximumResourceSize, std::string(), file,
                                       function, line)
{
}

// The three sizes have the same type and are told apart by position alone: sender, receiver, then
// the allowed maximum. The order must match in the delegating constructor, the text and the
// fields.
ResourceBufferingParametersError::ResourceBufferingParametersError(int module, uint32_t senderSize,
                                                                   uint32_t receiverSize, uint32_t maximumResourceSize,
                                                                   const std::string& extra, const char* file,
                                                                   const char* function, int line)
    : ModuleError(module,
                  withExtra("Sender Maximum Segment Size: " + std::to_string(senderSize) +
                                ", Reciever Maximum Segment Size: " + std::to_string(receiverSize) +
                                ", Maximum Allowed resource size: " + std::to_string(maximumResourceSize),
                            extra),
                  file, function, line),
      _senderSize(senderSize), _receiverSize(receiverSize), _maximumResourceSize(maximumResourceSize)
{
}

// Derives from Exception directly and carries no module number, so a handler for ModuleError does
// not catch it.
JsonRpcIdConversionError::JsonRpcIdConversionError(const std::string& fromKind, const std::string& toKind,
                                                   const char* file, const char* function, int line)
    : Exception("Inavlid json Rpc ID coversion from Id type: " + fromKind + " to " + toKind, file, function, line),
      _fromKind(fromKind), _toKind(toKind)
{
}

// Joins the standard text and the specific message with " :: " and then prefixes the code. Code
// -32600 with "Invalid id" gives "code-32600 : The JSON sent is not a valid JSON-RPC Request
// object :: Invalid id".
JsonRpcException::JsonRpcException(int code, const std::string& message, const char* file, const char* function,
                                   int line)
    : Exception(formatJsonRpcErrorMessage(code, jsonRpcErrorCodeToString(code) + " :: " + message), file, function,
                line),
      _code(code), _codeText(jsonRpcErrorCodeToString(code))
{
}

JsonRpcException::JsonRpcException(int code, const char* file, const char* function, int line)
    : Exception(formatJsonRpcErrorMessage(code, jsonRpcErrorCodeToString(code)), file, function, line), _code(code),
      _codeText(jsonRpcErrorCodeToString(code))
{
}

// Without a code the message is stored unprefixed, _code is 0, and _codeText repeats the message
// instead of a table entry.
JsonRpcException::JsonRpcException(const std::string& message, const char* file, const char* function, int line)
    : Exception(message, file, function, line), _code(0), _codeText(message)
{
}

// An empty result does not prove that a code is unknown: -32603 is in the table with an empty
// text.
std::string jsonRpcErrorCodeToString(int code)
{
    const auto& table = jsonRpcCodeTexts();
    auto it = table.find(code);
    return it == table.end() ? std::string() : it->second;
}

std::string formatJsonRpcErrorMessage(int code, const std::string& text)
{
    // Zero stands for "no code", so the text passes through without a prefix.
    if (code == 0)
        return text;
    return "code" + std::to_string(code) + " : " + text;
}

} // namespace unifiedprotocol
