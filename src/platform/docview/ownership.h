/*
 * Helpers for lists of unique_ptr: one lends bare pointers that stay usable while the list itself
 * changes, the other moves an object's ownership out to the caller.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace docview
{

template <class T>
std::vector<T*> borrowAll(const std::vector<std::unique_ptr<T>>& owners)
{
    std::vector<T*> borrowed;
    borrowed.reserve(owners.size());
    for (const auto& owner : owners)
        borrowed.push_back(owner.get());
    return borrowed;
}

// The object must be in the list.
template <class T>
std::unique_ptr<T> takeOut(std::vector<std::unique_ptr<T>>& owners, const T& object)
{
    const auto found = std::ranges::find(owners, &object, &std::unique_ptr<T>::get);
    // Moved out before the erase, which would otherwise delete the object.
    std::unique_ptr<T> taken = std::move(*found);
    owners.erase(found);
    return taken;
}

}  // namespace docview
