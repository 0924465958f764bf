#include <zkt/libbase/types/range_impl.h>

namespace zkt::frameworks::base {

template class Range<Variant>;
template class Range<unsigned int>;

} // namespace zkt::frameworks::base
