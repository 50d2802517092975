#pragma once

#include <chrono>
#include <cstddef>

// How the first start hears later ones, on every platform's channel. A later start says its
// request as soon as it has connected, and later starts come from a person's clicks: more
// callers than these at once are not later starts, and none needs longer. The longest heard is
// hung up on for one more.
inline constexpr std::size_t heardAtOnce = 8;
inline constexpr std::chrono::seconds hearingTime{2};
