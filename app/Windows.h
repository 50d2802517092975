#pragma once

#include <memory>

class Form1;
class Form2;
class Form4;

// The program's windows, one object each for the life of the program; handlers name them
// through the accessors below.
class Windows {
  public:
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    struct Objects;

  private:
    std::unique_ptr<Objects> objects_;
};

Form1& mainWindow();
Form2& graphWindow();
Form4& helpWindow();
