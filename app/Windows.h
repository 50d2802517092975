#pragma once

#include <memory>

class Form1;
class Form2;
class Form4;

// The program's windows, one object each for the life of the program. While they exist the
// handlers reach them as forms through ui/ProgramWindows.h; the program and its tests reach them
// here, as the windows they are.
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
