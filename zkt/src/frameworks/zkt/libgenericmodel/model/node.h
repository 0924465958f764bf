#pragma once

#include <zkt/libbase/types/variant.h>

#include <cstdint>
#include <string>

namespace zkt::frameworks::genericmodel::model {

// The named base of every element of the model tree. The integer, text and value attributes
// are carried, copied and assigned with the node; the model itself never reads them.
class Node {
public:
    Node() = default;
    Node(const std::string& name, int32_t kind);
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;
    virtual ~Node();

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int32_t getKind() const { return m_kind; }
    void setKind(int32_t kind) { m_kind = kind; }
    const std::string& getInfo() const { return m_info; }
    void setInfo(const std::string& info) { m_info = info; }
    const base::Variant& getUserData() const { return m_userData; }
    void setUserData(const base::Variant& userData) { m_userData = userData; }

private:
    std::string m_name;
    int32_t m_kind = 1;
    std::string m_info;
    base::Variant m_userData;
};

} // namespace zkt::frameworks::genericmodel::model
