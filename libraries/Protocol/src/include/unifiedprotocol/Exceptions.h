/*
 * Defines a tree of throwable types under std::exception in which the class names the kind of
 * failure and its getters carry the details. Failures raised by a numbered module descend from
 * ModuleError, while id conversions and JSON-RPC reading or writing failures descend from
 * Exception directly, so a handler for ModuleError does not catch those two. Constructors take the
 * raise site as their last three arguments. Handlers must be ordered from the most derived class
 * to the base, or the base handler takes the error first.
 */
#pragma once

// The failure reports of the control-protocol library. Every class is copyable and immutable after
// construction. The origin (file, qualified function, line) reaches only the detailed message, which
// is what the engine logs when it catches one.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace unifiedprotocol {

// Catch it by reference: a copy made as the base type loses the module number, parameter names and
// other details the subclasses add.
class Exception : public std::exception {
public:
    // The file and function pointers are kept as given, and copies of the exception share them, so
    // they must outlive every copy; string literals, __FILE__ and __func__ do.
    Exception(const std::string& message, const char* file, const char* function, int line);
    ~Exception() override;
    // The message as given, without the origin.
    const char* what() const noexcept override;
    // Returns its own string, which stays usable after the exception is gone, unlike the pointer
    // from what().
    virtual std::string getMessage() const;
    // The message, a full stop when it has none, and " [file::function:line]" when the origin is known.
    virtual std::string getDetailedMessage() const;

private:
    std::string _message;
    std::string _detailedMessage;
    const char* _file;
    const char* _function;
    int32_t _line;
};

// Raised by a module; carries the raiser's ModuleType number.
class ModuleError : public Exception {
public:
    ModuleError(int module, const std::string& message, const char* file, const char* function, int line);
    int getModule() const { return _module; }

private:
    int32_t _module;
};

// Adds no data to ModuleError; the separate type exists so that a handler can single it out.
class JsonError : public ModuleError {
public:
    JsonError(int module, const std::string& message, const char* file, const char* function, int line);
};

class ListenerNotConfiguredError : public ModuleError {
public:
    ListenerNotConfiguredError(int module, const char* file, const char* function, int line);
    ListenerNotConfiguredError(int module, const std::string& extra, const char* file, const char* function,
                               int line);
};

// For a parameter that has a value which is refused, as when stopModeration gets an id other than
// that of the last start reply. The value is held as text.
class InvalidParameterError : public ModuleError {
public:
    InvalidParameterError(int module, const std::string& parameter, const std::string& value, const char* file,
                          const char* function, int line);
    InvalidParameterError(int module, const std::string& parameter, const std::string& value,
                          const std::string& extra, const char* file, const char* function, int line);
    const std::string& getParameter() const { return _parameter; }
    const std::string& getValue() const { return _value; }

private:
    std::string _parameter;
    std::string _value;
};

// Covers more than absence: the typed JSON readers also throw it for a member of the wrong type,
// so a text where getIntFromJson expects a number ends here and not in InvalidParameterError.
class ParameterNotConfiguredError : public ModuleError {
public:
    ParameterNotConfiguredError(int module, const std::string& parameter, const char* file, const char* function,
                                int line);
    ParameterNotConfiguredError(int module, const std::string& parameter, const std::string& extra,
                                const char* file, const char* function, int line);
    const std::string& getParameter() const { return _parameter; }

private:
    std::string _parameter;
};

class InvalidOperationError : public ModuleError {
public:
    InvalidOperationError(int module, const std::string& operation, const char* file, const char* function,
                          int line);
    InvalidOperationError(int module, const std::string& operation, const std::string& extra, const char* file,
                          const char* function, int line);
    const std::string& getOperation() const { return _operation; }

private:
    std::string _operation;
};

class DependentModuleNotConfiguredError : public ModuleError {
public:
    // Both numbers are plain ints, so swapping them compiles: the raising module comes first, the
    // one it depends on second.
    DependentModuleNotConfiguredError(int module, int dependentModule, const char* file, const char* function,
                                      int line);
    DependentModuleNotConfiguredError(int module, int dependentModule, const std::string& extra, const char* file,
                                      const char* function, int line);
    int getDependentModule() const { return _dependentModule; }

private:
    int32_t _dependentModule;
};

class PointerAttachedtoSourceError : public ModuleError {
public:
    // The shared source id comes before the pointer id, the reverse of the field order below; both
    // are strings, so the compiler does not notice a swap.
    PointerAttachedtoSourceError(int module, const std::string& sharedSourceId, const std::string& pointerId,
                                 const char* file, const char* function, int line);
    PointerAttachedtoSourceError(int module, const std::string& sharedSourceId, const std::string& pointerId,
                                 const std::string& extra, const char* file, const char* function, int line);
    const std::string& getPointerId() const { return _pointerId; }
    const std::string& getSharedSourceId() const { return _sharedSourceId; }

private:
    std::string _pointerId;
    std::string _sharedSourceId;
};

class ResourceBufferError : public ModuleError {
public:
    ResourceBufferError(int module, std::vector<char> binary, const char* file, const char* function, int line);
    ResourceBufferError(int module, std::vector<char> binary, const std::string& extra, const char* file,
                        const char* function, int line);
    // The reference lives only as long as the exception; copy the bytes to keep them after the
    // handler ends.
    const std::vector<char>& getBinary() const { return _binary; }

private:
    std::vector<char> _binary;
};

class ResourceBufferingParametersError : public ModuleError {
public:
    ResourceBufferingParametersError(int module, uint32_t senderSize, uint32_t receiverSize,
                                     uint32_t maximumResourceSize, const char* file, const char* function, int line);
    ResourceBufferingParametersError(int module, uint32_t senderSize, uint32_t receiverSize,
                                     uint32_t maximumResourceSize, const std::string& extra, const char* file,
                                     const char* function, int line);
    uint32_t getSenderSize() const { return _senderSize; }
    uint32_t getReceiverSize() const { return _receiverSize; }
    uint32_t getMaximumResourceSize() const { return _maximumResourceSize; }

private:
    uint32_t _senderSize;
    uint32_t _receiverSize;
    uint32_t _maximumResourceSize;
};

// Thrown by the JsonRpcID accessors when the stored kind is not exactly the one asked for. Numbers
// are not converted either: an ID_UINT holding 5 fails asInt() although 5 fits an int.
class JsonRpcIdConversionError : public Exception {
public:
    JsonRpcIdConversionError(const std::string& fromKind, const std::string& toKind, const char* file,
                             const char* function, int line);
    const std::string& getFromKind() const { return _fromKind; }
    const std::string& getToKind() const { return _toKind; }

private:
    std::string _fromKind;
    std::string _toKind;
};

// A JSON-RPC failure of the writer or reader; the message is "code<code> : <code text>[ :: <message>]".
class JsonRpcException : public Exception {
public:
    // With code -32601 and message "foo" the text reads "code-32601 : Method not found :: foo".
    JsonRpcException(int code, const std::string& message, const char* file, const char* function, int line);
    JsonRpcException(int code, const char* file, const char* function, int line);
    JsonRpcException(const std::string& message, const char* file, const char* function, int line);
    int getCode() const { return _code; }
    // An empty text does not mean that there is no code, as -32603 has none either; test getCode()
    // instead.
    std::string getCodeText() const { return _codeText; }

private:
    int32_t _code;
    std::string _codeText;
};

// Standard text of a JSON-RPC error code; empty for an unknown code (and for -32603).
std::string jsonRpcErrorCodeToString(int code);
// "code<code> : <text>" for a non-zero code, the text unchanged for 0.
std::string formatJsonRpcErrorMessage(int code, const std::string& text);

} // namespace unifiedprotocol
