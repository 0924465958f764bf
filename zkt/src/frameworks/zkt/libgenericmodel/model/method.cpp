#include <zkt/libgenericmodel/model/method.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/method_handler.h>

#include <ostream>

namespace zkt::frameworks::genericmodel::model {

using base::Variant;

namespace {

bool argumentsSuit(const std::vector<Variant>& values, const std::vector<Parameter>& parameters)
{
    if (values.size() != parameters.size())
        return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty() && !parameters[i].isValueValid(values[i], true))
            return false;
    return true;
}

} // namespace

Method::Method(const std::string& name, const Object* parent, std::shared_ptr<MethodHandler> handler,
               const std::vector<Parameter>& inputParameters, const std::vector<Parameter>& outputParameters)
    : ObjectSubnode(name, 1), m_inputs(inputParameters), m_outputs(outputParameters), m_handler(std::move(handler))
{
    setParent(parent);
    for (Parameter& input : m_inputs)
        input.setParent(parent);
    for (Parameter& output : m_outputs) {
        output.setParent(parent);
        output.setAccessMode(0);
    }
}

Method::Method(const Method&) = default;
Method& Method::operator=(const Method&) = default;
Method::~Method() = default;

void Method::asyncCall(const std::vector<Variant>& inputs, Completion completion) const
{
    if (!m_handler)
        return;
    if (!inputArgumentsSuit(inputs))
        ZKT_THROW(base::RangeError, "Input arguments don't suit the parameter");
    MethodHandler::ResultFunction result = [completion = std::move(completion)](
                                               const std::vector<Variant>& outputs, std::exception_ptr error,
                                               const Method* method) {
        if (error) {
            completion(outputs, error); // an empty completion raises std::bad_function_call
            return;
        }
        if (method == nullptr)
            ZKT_THROW(base::InvalidArgument, "Method has been destroyed!");
        if (!method->outputArgumentsSuit(outputs))
            ZKT_THROW(base::RangeError, "Output arguments don't suit the parameter");
        if (completion)
            completion(outputs, nullptr);
    };
    // Held for the call: the handler may drop the method's last reference to itself.
    const std::shared_ptr<MethodHandler> handler = m_handler;
    handler->onCall(this, inputs, std::move(result));
}

void Method::trigger()
{
    if (m_handler)
        m_handler->onTrigger(this);
}

bool Method::inputArgumentsSuit(const std::vector<Variant>& values) const { return argumentsSuit(values, m_inputs); }

bool Method::outputArgumentsSuit(const std::vector<Variant>& values) const { return argumentsSuit(values, m_outputs); }

std::ostream& operator<<(std::ostream& stream, const Method& method)
{
    stream << "Method" << ": m_name=" << method.getName() << "  m_inputparameters= ";
    for (const Parameter& parameter : method.getInputParameters())
        stream << parameter << "; ";
    stream << " m_outputparameters= ";
    for (const Parameter& parameter : method.getOutputParameters())
        stream << parameter << "; ";
    return stream << ". ";
}

} // namespace zkt::frameworks::genericmodel::model
