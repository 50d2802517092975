/*
 * Maps subscripts in Lower..Upper onto a zero-based std::array, raising the subscript error for
 * others.
 */
#pragma once

#include "Integer.h"

#include <array>

namespace forms {

// An array with fixed bounds whose subscripts are checked, indexed with parentheses.
template <class T, int Lower, int Upper> class FixedArray {
  public:
    T& operator()(Integer index) { return items_[offset(index)]; }
    const T& operator()(Integer index) const { return items_[offset(index)]; }

    static constexpr int lowerBound() { return Lower; }
    static constexpr int upperBound() { return Upper; }

    bool operator==(const FixedArray&) const = default;

  private:
    static std::size_t offset(Integer index) {
        // The check precedes the subtraction because a negative offset would wrap to a huge
        // size_t. With bounds 1 to 4, subscript 4 gives offset 3 and 5 raises.
        if (index.value() < Lower || index.value() > Upper)
            raise(ErrorNumber::SubscriptOutOfRange);
        return static_cast<std::size_t>(index.value() - Lower);
    }

    std::array<T, Upper - Lower + 1> items_{};
};

} // namespace forms
