#pragma once

#include <mutex>
#include <string>

namespace audio {

// A file of the program's own that it runs or loads, not one the user sees: beside the
// executable, where the build puts it, or in the program's private folder, where the package
// installs it. Tests and benchmarks, whose executables lie elsewhere, choose the build's own.
class PrivateFile {
  public:
    // The file's name, and how it is used (access()'s mode: X_OK, R_OK).
    PrivateFile(const char* name, int use);

    void choose(std::string path);
    // The one chosen, else the one beside the executable where it can be used so, else the
    // installed one.
    std::string path() const;

  private:
    // The platform's place for it, where none was chosen.
    std::string found() const;

    const char* name_;
    int use_;
    mutable std::mutex mutex_;
    std::string chosen_;
};

} // namespace audio
