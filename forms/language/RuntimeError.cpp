/*
 * Turns a run-time error's number into the Japanese text shown to the user.
 */
#include "RuntimeError.h"

namespace forms {

QString RuntimeError::message() const {
    switch (number_) {
    case ErrorNumber::InvalidProcedureCall:
        return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case ErrorNumber::Overflow:
        return QStringLiteral("オーバーフローしました。");
    case ErrorNumber::SubscriptOutOfRange:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case ErrorNumber::DivisionByZero:
        return QStringLiteral("0 で除算しました。");
    }
    return {};
}

QString RuntimeError::report() const {
    // The number goes in first, as the lowest placeholder is replaced first: an overflow reads
    // '6', then its message below a blank line.
    return QStringLiteral("実行時エラー '%1':\n\n%2").arg(static_cast<int>(number_)).arg(message());
}

} // namespace forms
