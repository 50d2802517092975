/*
 * Switches the current folder and restores it in the destructor's body, before the temporary
 * folder itself is removed.
 */
#include "TemporaryCurrentFolder.h"

#include <QDir>
#include <gtest/gtest.h>

TemporaryCurrentFolder::TemporaryCurrentFolder() : previous_(QDir::currentPath()) {
    if (!folder_.isValid() || !QDir::setCurrent(folder_.path()))
        ADD_FAILURE() << "cannot make a temporary current folder";
}

TemporaryCurrentFolder::~TemporaryCurrentFolder() {
    QDir::setCurrent(previous_);
}
