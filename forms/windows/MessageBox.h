#pragma once

#include <QString>

namespace forms::lang {

// The style of a message box: the program asks only Yes/No questions, with Yes the default.
namespace MsgBoxStyle {
inline constexpr int YesNo = 4;
} // namespace MsgBoxStyle

// The button that answered the box.
enum class MsgBoxAnswer { Yes = 6, No = 7 };

// Asks in a box modal to the application, with no icon, and waits for the answer. Escape and
// the box's own close answer No. Any other style (an icon, another button set or default
// button) raises the invalid-procedure-call error. If the program ends while the box waits, the
// calling handler goes no further.
MsgBoxAnswer MsgBox(const QString& prompt, int style, const QString& title);

} // namespace forms::lang
