#pragma once

#include "forms/language/Random.h"

#include <deque>
#include <initializer_list>
#include <vector>

// Draws decided by the test, one per coin; seeding is recorded and otherwise ignored.
class ScriptedDraws : public forms::RandomSource {
  public:
    void seed(float value) override;
    float next() override;

    void push(std::initializer_list<float> draws);
    void push(const std::vector<float>& draws);
    int seedings() const { return seedings_; }

  private:
    std::deque<float> draws_;
    int seedings_ = 0;
};

// Installs scripted draws for the life of the object and hands them out for scripting.
class ScriptedDrawsScope {
  public:
    ScriptedDrawsScope();
    ~ScriptedDrawsScope();
    ScriptedDraws& draws() { return *draws_; }

  private:
    ScriptedDraws* draws_;
};
