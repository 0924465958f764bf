#pragma once

#include <zkt/libbase/types/variant.h>
#include <zkt/libgenericmodel/model/iterator_range.h>
#include <zkt/libgenericmodel/model/object_subnode.h>
#include <zkt/libgenericmodel/model/parameter.h>

#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace zkt::frameworks::genericmodel::model {

class MethodHandler;

// The callable element of the model: typed input and output parameters and a handler that
// does the work. Inputs are checked before the handler sees them, outputs before the caller
// does. The method takes no lock; the completion runs on whatever thread the handler reports
// from.
class Method : public ObjectSubnode {
public:
    using Parameters = std::vector<Parameter>;
    using Completion = std::function<void(const std::vector<base::Variant>& outputs, std::exception_ptr error)>;

    Method() = default;
    // Every parameter gets the parent object as its own; outputs get access mode 0.
    Method(const std::string& name, const Object* parent, std::shared_ptr<MethodHandler> handler,
           const std::vector<Parameter>& inputParameters, const std::vector<Parameter>& outputParameters);
    Method(const Method&);
    Method& operator=(const Method&);
    ~Method() override;

    // Without a handler nothing happens. Unsuitable inputs raise RangeError "Input arguments
    // don't suit the parameter" before the handler runs; otherwise the handler is called on
    // this thread with a result function that checks the outputs and runs the completion.
    void asyncCall(const std::vector<base::Variant>& inputs, Completion completion) const;
    void trigger();

    // As many values as parameters; an Empty value suits any parameter, others must be valid
    // for theirs with conversion allowed.
    bool inputArgumentsSuit(const std::vector<base::Variant>& values) const;
    bool outputArgumentsSuit(const std::vector<base::Variant>& values) const;

    IteratorRange<Parameters::iterator> getInputParameters() { return {m_inputs.begin(), m_inputs.end()}; }
    IteratorRange<Parameters::const_iterator> getInputParameters() const { return {m_inputs.begin(), m_inputs.end()}; }
    IteratorRange<Parameters::iterator> getOutputParameters() { return {m_outputs.begin(), m_outputs.end()}; }
    IteratorRange<Parameters::const_iterator> getOutputParameters() const
    {
        return {m_outputs.begin(), m_outputs.end()};
    }
    size_t numInputParameters() const { return m_inputs.size(); }
    const std::shared_ptr<MethodHandler>& getHandler() const { return m_handler; }

private:
    Parameters m_inputs;
    Parameters m_outputs;
    std::shared_ptr<MethodHandler> m_handler;
};

// "Method: m_name=<name>  m_inputparameters= <p>; ... m_outputparameters= <p>; ... . "
std::ostream& operator<<(std::ostream& stream, const Method& method);

} // namespace zkt::frameworks::genericmodel::model
