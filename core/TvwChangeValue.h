#pragma once

namespace Tvwa {

// Stores the value and answers whether it changed, so that every setter signals only once.
template <typename T> bool changeValue(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace Tvwa
