/*
 * Feeds chosen numbers, in the order pushed, to the program as its random source while a scope
 * object lives.
 */
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

void ScriptedDraws::seed(float) {
    ++seedings_;
}

float ScriptedDraws::next() {
    if (draws_.empty()) {
        // An exhausted script fails the test yet still returns a number, so the program can run
        // on.
        ADD_FAILURE() << "the test scripted fewer draws than the program took";
        return 0.0f;
    }
    const float draw = draws_.front();
    draws_.pop_front();
    return draw;
}

void ScriptedDraws::push(std::initializer_list<float> draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}

ScriptedDrawsScope::ScriptedDrawsScope() {
    auto draws = std::make_unique<ScriptedDraws>();
    // The pointer is taken before the move, which leaves the local one null.
    draws_ = draws.get();
    forms::setRandomSource(std::move(draws));
}

ScriptedDrawsScope::~ScriptedDrawsScope() {
    forms::setRandomSource(nullptr);
}

void ScriptedDraws::push(const std::vector<float>& draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}
