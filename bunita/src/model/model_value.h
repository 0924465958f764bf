#pragma once

#include <zkt/libbase/types/variant.h>
#include <zkt/libgenericmodel/model/path.h>

#include <any>

namespace bunita::model {

// std::any (bool, the integer kinds, float, double, std::string, byte vector) <-> model value.
zkt::frameworks::base::Variant toModelValue(const std::any& value);
std::any toAny(const zkt::frameworks::base::Variant& value);

// Read, write and emit by path, each under the factory's model lock.
std::any getModelValue(const zkt::frameworks::genericmodel::model::Path& path);
// Nothing happens (and nobody hears of it) when the value equals the current one. An empty
// value is refused: it would leave a parameter nobody can read.
void setModelValue(const zkt::frameworks::genericmodel::model::Path& path, const std::any& value);
// The value becomes the payload of a signal with a parameter; signals without one ignore it.
void emitModelSignal(const zkt::frameworks::genericmodel::model::Path& path, const std::any& value);

} // namespace bunita::model
