#include <zkt/libgenericmodel/model/file.h>

namespace zkt::frameworks::genericmodel::model {

File::File(const std::string& name, const Object* parent, int32_t number, const std::string& text,
           std::shared_ptr<void> data)
    : ObjectSubnode(name, 1), m_number(number), m_text(text), m_data(std::move(data))
{
    setParent(parent);
}

File::File(const File&) = default;
File& File::operator=(const File&) = default;
File::~File() = default;

} // namespace zkt::frameworks::genericmodel::model
