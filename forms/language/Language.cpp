#include "Language.h"
#include "Random.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>

namespace forms::lang {

void Randomize(Single seed) {
    randomSource().seed(seed);
}

Single Rnd() {
    return randomSource().next();
}

Single Timer() {
    // Each coin reads the clock; asking for the local time zone every time costs a file check,
    // so its offset is read again only when a new minute begins.
    constexpr qint64 msPerMinute = 60 * 1000;
    constexpr qint64 msPerDay = 24 * 60 * msPerMinute;
    static qint64 offsetMs = 0;
    static qint64 offsetValidUntil = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= offsetValidUntil) {
        offsetMs = QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc() * qint64{1000};
        offsetValidUntil = now - now % msPerMinute + msPerMinute;
    }
    const qint64 sinceMidnight = ((now + offsetMs) % msPerDay + msPerDay) % msPerDay;
    return static_cast<Single>(sinceMidnight) / 1000.0f;
}

Single CSng(Integer value) {
    return static_cast<Single>(value.value());
}

Integer CInt(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 32768.0)
        raise(ErrorNumber::Overflow);
    // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
    return Integer(static_cast<int>(std::nearbyint(value)));
}

double Divide(double dividend, double divisor) {
    if (divisor == 0.0)
        raise(dividend == 0.0 ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero);
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient))
        raise(ErrorNumber::Overflow);
    return quotient;
}

QString CStr(Integer value) {
    return QString::number(value.value());
}

QString Format(Single value, QStringView pattern) {
    const auto point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.first(point);
    const QStringView decimals = point < 0 ? QStringView() : pattern.sliced(point + 1);
    const auto allZeros = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'0'; });
    };
    if (whole != u"0" || !allZeros(decimals) || decimals.size() > 6 || !std::isfinite(value))
        raise(ErrorNumber::InvalidProcedureCall);

    const auto places = static_cast<int>(decimals.size());
    long long scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // A single times at most 10^6 is exact in double, so the rounding sees the true value.
    const auto units = static_cast<long long>(
        std::round(std::fabs(static_cast<double>(value)) * static_cast<double>(scale)));
    // Written from the right into one buffer: every trial formats four shares.
    std::array<char16_t, 32> text{};
    auto at = text.size();
    long long rest = units;
    const auto digit = [&] {
        text[--at] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    };
    for (int i = 0; i < places; ++i)
        digit();
    if (places > 0)
        text[--at] = u'.';
    do
        digit();
    while (rest > 0);
    if (value < 0 && units != 0)
        text[--at] = u'-';
    return QString::fromUtf16(text.data() + at, static_cast<qsizetype>(text.size() - at));
}

QRgb QBColor(Integer index) {
    static constexpr std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    if (index.value() < 0 || index.value() >= static_cast<int>(palette.size()))
        raise(ErrorNumber::InvalidProcedureCall);
    return palette[static_cast<std::size_t>(index.value())];
}

} // namespace forms::lang
