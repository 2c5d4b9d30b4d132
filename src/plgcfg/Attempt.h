#pragma once

#include "base/StringBase.h"

// Where the configuration's operations turn an exception, chiefly a lack of memory, into their result for a
// failure. A step inside an operation must let it pass instead: a file that seemed empty would be
// overwritten.
namespace PlgCfg {

template <class Result, class Operation>
Result Attempt(Result failure, Operation&& operation) noexcept {
    try {
        return operation();
    } catch (...) {
        return failure;
    }
}

// For an operation that has no result.
template <class Operation>
void Attempt(Operation&& operation) noexcept {
    Attempt(false, [&] {
        operation();
        return true;
    });
}

template <class Operation>
StringBase TextOrEmpty(Operation&& operation) noexcept {
    return Attempt(StringBase::WithoutBlock(), operation);
}

}  // namespace PlgCfg
