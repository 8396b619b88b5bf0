#pragma once

#include <stdexcept>
#include <string>

namespace Orchardine
{

// A save key asked for with another type than the one it holds: a programming error.
class SaveTypeMismatchError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace Orchardine
