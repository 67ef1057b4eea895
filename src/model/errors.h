#pragma once

#include <stdexcept>

namespace wealth {

// Every failure of the program is one of these; the window shows what() in its error box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IntegerOverflow : public Error {
public:
    IntegerOverflow() : Error("Integer overflow") {}
};

class RangeCheckError : public Error {
public:
    RangeCheckError() : Error("Range check error") {}
};

class DivisionByZero : public Error {
public:
    DivisionByZero() : Error("Floating point division by zero") {}
};

}  // namespace wealth
