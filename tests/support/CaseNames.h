#pragma once

#include <concepts>
#include <ostream>

// Shows a table case by its name wherever the test's output names the case.
template <class Case>
requires requires(const Case& c) {
    { c.name } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest finds the printer beside the case's type: in the global namespace, or in the test
// file's own unnamed namespace, where most tables live.
namespace {
using ::PrintTo;
} // namespace
