#pragma once

#include <QString>
#include <exception>

namespace forms {

// The numbered run-time errors of the language the program is written in.
enum class ErrorNumber {
    InvalidProcedureCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
};

// Raised by the language helpers; no handler catches it, only the dispatch point does.
class RuntimeError : public std::exception {
  public:
    explicit RuntimeError(ErrorNumber number) : number_(number) {}
    ErrorNumber number() const { return number_; }
    QString message() const;
    // The text of the report box: the number, then the message.
    QString report() const;
    const char* what() const noexcept override { return "run-time error"; }

  private:
    ErrorNumber number_;
};

[[noreturn]] inline void raise(ErrorNumber number) {
    throw RuntimeError(number);
}

} // namespace forms
