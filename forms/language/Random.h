#pragma once

#include <cstdint>
#include <memory>

namespace forms {

// What Randomize and Rnd draw from; tests may put a scripted source in its place.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void seed(float value) = 0;
    virtual float next() = 0;
};

// PCG32 (O'Neill) behind the language's Rnd. Seeding folds the seed into the current state
// through SplitMix64's finalizer, so reseeding with an unchanged clock reading never repeats
// the previous draw.
class Pcg32Source : public RandomSource {
  public:
    void seed(float value) override;
    float next() override;

  private:
    std::uint32_t nextBits();

    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

// The source in use; setRandomSource(nullptr) puts the program's own generator back.
RandomSource& randomSource();
void setRandomSource(std::unique_ptr<RandomSource> source);

} // namespace forms
