#pragma once

#include <QString>

namespace forms::lang {

// The style of a message box: one button set, optionally with the second or third button as the
// default. Without a default-button flag the first button is the default.
namespace MsgBoxStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace MsgBoxStyle

// The button that answered the box.
enum class MsgBoxAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Asks in a box modal to the application, with no icon, and waits for the answer. Escape and
// the box's own close answer with the set's way out: Cancel where the set has it, otherwise No,
// Abort or the lone OK. A style the box cannot show (an icon, a button set or default button it
// lacks) raises the invalid-procedure-call error. If the program ends while the box waits, the
// calling handler goes no further.
MsgBoxAnswer MsgBox(const QString& prompt, int style, const QString& title);

} // namespace forms::lang
