#pragma once

#include <QString>
#include <array>

namespace help {

// The help window's text, one entry a printed line: the problem the experiment explores, then
// what the main window's buttons do. Empty entries are blank lines.
const std::array<QString, 19>& helpText();

} // namespace help
