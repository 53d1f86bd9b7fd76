// The failure of an export, with a message that names what went wrong.
#pragma once

#include <stdexcept>

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
