#pragma once

#include "engine/foundation/JsonReader.h"

#include <type_traits>

namespace tessaly {

// The elements of an array walked in place, for the arrays that every pushed
// frame carries (the batch of messages, a message's cards and pots): a list of
// them (JsonReader::toList) costs an allocation and a copy of each element,
// which at this rate costs more than reading them.
//
// each(element) is called for every element in order; the element is valid
// for the call, a copy of it for as long as it is kept. Nothing is called for
// a value that is not an array.
template<typename Each>
void forEachElement(const JsonReader& array, Each&& each);

// The number of elements of an array, 0 for anything else: room for what is
// made of them, made before the walk.
qsizetype elementCount(const JsonReader& array);

// Whether a value is an array whose elements are all objects (the empty
// array included), as JsonReader::toObjectList decides.
bool isObjectArray(const JsonReader& array);

namespace detail {
void eachElement(const JsonReader& array, void (*each)(void*, const JsonReader&), void* call);
} // namespace detail

template<typename Each>
void forEachElement(const JsonReader& array, Each&& each)
{
    detail::eachElement(
        array,
        [](void* call, const JsonReader& element) { (*static_cast<std::remove_reference_t<Each>*>(call))(element); },
        &each);
}

} // namespace tessaly
