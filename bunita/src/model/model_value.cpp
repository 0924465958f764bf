#include <bunita/src/model/model_value.h>

#include <bunita/src/bunita_factory.h>

#include <zkt/libbase/exception_types.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bunita::model {

using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantList;
namespace gm = zkt::frameworks::genericmodel::model;

namespace {
template <typename T>
bool holds(const std::any& value)
{
    return value.type() == typeid(T);
}
} // namespace

Variant toModelValue(const std::any& value)
{
    if (holds<bool>(value))
        return Variant(std::any_cast<bool>(value));
    if (holds<int>(value))
        return Variant(std::any_cast<int>(value));
    if (holds<unsigned int>(value))
        return Variant(std::any_cast<unsigned int>(value));
    if (holds<signed char>(value))
        return Variant(std::any_cast<signed char>(value));
    if (holds<short>(value))
        return Variant(std::any_cast<short>(value));
    if (holds<long long>(value))
        return Variant(std::any_cast<long long>(value));
    if (holds<unsigned char>(value))
        return Variant(std::any_cast<unsigned char>(value));
    if (holds<unsigned short>(value))
        return Variant(std::any_cast<unsigned short>(value));
    if (holds<unsigned long long>(value))
        return Variant(std::any_cast<unsigned long long>(value));
    if (holds<float>(value))
        return Variant(std::any_cast<float>(value));
    if (holds<double>(value))
        return Variant(std::any_cast<double>(value));
    if (holds<std::string>(value))
        return Variant(std::any_cast<const std::string&>(value));
    if (holds<std::vector<unsigned char>>(value)) {
        const auto& bytes = std::any_cast<const std::vector<unsigned char>&>(value);
        if (bytes.empty())
            return Variant(VariantList());
        VariantList list;
        list.reserve(bytes.size());
        for (unsigned char byte : bytes)
            list.emplace_back(byte);
        return Variant(std::move(list), Variant::UInt8);
    }
    if (!value.has_value())
        return Variant();
    throw std::runtime_error("Can not convert any parameter to Bunita model");
}

std::any toAny(const Variant& value)
{
    switch (value.getType()) {
    case Variant::Bool:
        return std::any(value.get<bool>());
    case Variant::Int32:
        return std::any(value.get<int>());
    case Variant::UInt32:
        return std::any(value.get<unsigned int>());
    case Variant::Float:
        return std::any(value.get<float>());
    case Variant::Double:
        return std::any(value.get<double>());
    case Variant::String:
        return std::any(value.getString());
    case Variant::Int8:
        return std::any(value.get<signed char>());
    case Variant::Int16:
        return std::any(value.get<short>());
    case Variant::Int64:
        return std::any(value.get<long long>());
    case Variant::UInt8:
        return std::any(value.get<unsigned char>());
    case Variant::UInt16:
        return std::any(value.get<unsigned short>());
    case Variant::UInt64:
        return std::any(value.get<unsigned long long>());
    case Variant::List: {
        std::vector<unsigned char> bytes;
        bytes.reserve(value.getList().size());
        for (const Variant& element : value.getList())
            bytes.push_back(element.get<unsigned char>());
        return std::any(std::move(bytes));
    }
    default:
        throw std::runtime_error("Can not convert from Bunita model");
    }
}

namespace {
[[noreturn]] void rethrowWrapped(const char* operation, const gm::Path& path,
                                 const zkt::frameworks::base::Exception& error)
{
    throw std::runtime_error(std::string("Delegate [") + operation + "]: Error : " + path.toString() + ":" +
                             error.what());
}
} // namespace

std::any getModelValue(const gm::Path& path)
{
    std::any result;
    try {
        BunitaFactory::accessDataModel(
            [&](BunitaDataModel& model) { result = toAny(model.getParameter(path).getValue()); });
    } catch (const zkt::frameworks::base::Exception& error) {
        rethrowWrapped("getModelValue", path, error);
    }
    return result;
}

void setModelValue(const gm::Path& path, const std::any& value)
{
    if (!value.has_value())
        throw std::invalid_argument("Delegate [setModelValue]: Error : " + path.toString() + ":Empty value");
    try {
        BunitaFactory::accessDataModel([&](BunitaDataModel& model) {
            gm::Parameter& parameter = model.getParameter(path);
            Variant converted = toModelValue(value);
            if (converted == parameter.getValue())
                return;
            parameter.assignValue(std::move(converted), false);
        });
    } catch (const zkt::frameworks::base::Exception& error) {
        rethrowWrapped("setModelValue", path, error);
    }
}

void emitModelSignal(const gm::Path& path, const std::any& value)
{
    BunitaFactory::accessDataModel([&](BunitaDataModel& model) {
        gm::Signal& signal = model.getSignal(path);
        auto parameters = signal.getParameters();
        if (parameters.begin() != parameters.end())
            parameters.begin()->assignValue(toModelValue(value), false);
        signal.raise();
    });
}

} // namespace bunita::model
