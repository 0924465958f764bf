#pragma once

#include <zkt/libgenericmodel/model/object_subnode.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zkt::frameworks::genericmodel::model {

// A file offered by an object. The model stores, copies, looks up and removes it; what its
// number, text and shared data mean is the user's business.
class File : public ObjectSubnode {
public:
    File() = default;
    File(const std::string& name, const Object* parent, int32_t number, const std::string& text,
         std::shared_ptr<void> data);
    File(const File&);
    File& operator=(const File&);
    ~File() override;

    int32_t getNumber() const { return m_number; }
    const std::string& getText() const { return m_text; }
    const std::shared_ptr<void>& getData() const { return m_data; }

private:
    int32_t m_number = 0;
    std::string m_text;
    std::shared_ptr<void> m_data;
};

} // namespace zkt::frameworks::genericmodel::model
