#pragma once

#include <zkt/libbase/exception.h>

namespace zkt::frameworks::genericmodel::model {

// A model lookup that found nothing.
class NoObjectFound : public base::Exception {
public:
    using base::Exception::Exception;
};

} // namespace zkt::frameworks::genericmodel::model
