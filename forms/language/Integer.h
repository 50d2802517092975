#pragma once

#include "RuntimeError.h"

#include <compare>
#include <cstdint>
#include <limits>

namespace forms {

// A 16-bit signed integer whose arithmetic raises the overflow error instead of wrapping.
class Integer {
  public:
    constexpr Integer() = default;
    constexpr Integer(int value) : value_(checked(value)) {}

    constexpr int value() const { return value_; }

    friend constexpr Integer operator+(Integer a, Integer b) {
        return Integer(a.value_ + b.value_);
    }
    friend constexpr Integer operator-(Integer a, Integer b) {
        return Integer(a.value_ - b.value_);
    }
    friend constexpr bool operator==(Integer, Integer) = default;
    // clang-tidy 14 takes the defaulted <=> for a comparison with a literal 0.
    friend constexpr auto operator<=>(Integer, Integer) = default; // NOLINT(modernize-use-nullptr)

  private:
    static constexpr std::int16_t checked(int value) {
        if (value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max())
            raise(ErrorNumber::Overflow);
        return static_cast<std::int16_t>(value);
    }

    std::int16_t value_ = 0;
};

} // namespace forms
