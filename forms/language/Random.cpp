/*
 * Supplies random draws through one replaceable source for the whole program. Seeding mixes into
 * the 64-bit state, and each draw advances that state and scrambles its former value.
 */
#include "Random.h"

#include <bit>

namespace forms {

namespace {

constexpr std::uint64_t pcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t pcgIncrement = 1442695040888963407ULL;

std::uint64_t splitMix64(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::unique_ptr<RandomSource>& installed() {
    static std::unique_ptr<RandomSource> source = std::make_unique<Pcg32Source>();
    return source;
}

} // namespace

void Pcg32Source::seed(float value) {
    // The float's bit pattern, not its numeric value, fills both halves: 1.0f is 0x3f800000 and
    // gives 0x3f8000003f800000.
    const std::uint64_t bits = std::bit_cast<std::uint32_t>(value);
    state_ = splitMix64(state_ ^ (bits << 32 | bits));
}

std::uint32_t Pcg32Source::nextBits() {
    const std::uint64_t old = state_;
    state_ = old * pcgMultiplier + pcgIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    // The top five bits give a rotation of 0 to 31.
    const auto rotation = static_cast<int>(old >> 59);
    return std::rotr(xorShifted, rotation);
}

float Pcg32Source::next() {
    // 24 bits fill a single's mantissa exactly: the draws lie on the grid k / 2^24.
    return static_cast<float>(nextBits() >> 8) * 0x1p-24f;
}

RandomSource& randomSource() {
    return *installed();
}

void setRandomSource(std::unique_ptr<RandomSource> source) {
    // Replacing the source destroys the former one, so references from randomSource() must not be
    // kept across this call.
    installed() = source ? std::move(source) : std::make_unique<Pcg32Source>();
}

} // namespace forms
