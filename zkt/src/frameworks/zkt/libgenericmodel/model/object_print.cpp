#include <zkt/libgenericmodel/model/object.h>

#include <ostream>

namespace zkt::frameworks::genericmodel::model {

void Object::print(std::ostream& stream) const
{
    stream << "\nPrinting generic model tree <" << getName() << ">:";
    std::vector<std::string> names{getName()};
    printChildren(stream, names);
}

// Depth first in child order: each child's heading (the names above it, its own name and its
// index), its properties, methods and signals, then at once its own children.
void Object::printChildren(std::ostream& stream, std::vector<std::string>& names) const
{
    for (size_t index = 0; index < m_children.size(); ++index) {
        const Object& child = *m_children[index].object;
        stream << "\n";
        for (const std::string& name : names)
            stream << "/" << name;
        stream << "/" << child.getName() << "[" << index << "]";
        stream.flush();
        stream << "\nProperties: \n";
        for (const Parameter& parameter : child.m_parameters)
            stream << parameter << "\n";
        stream << "Methods: \n";
        for (const Method& method : child.m_methods)
            stream << method << "\n";
        stream << "Signals: \n";
        for (const Signal& signal : child.m_signals)
            stream << signal << "\n";
        if (!child.m_children.empty()) {
            names.push_back(child.getName());
            child.printChildren(stream, names);
            names.pop_back();
        }
    }
}

} // namespace zkt::frameworks::genericmodel::model
