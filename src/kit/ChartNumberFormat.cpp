#include "kit/ChartNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kit {

namespace {
// The smallest subnormal double, 2^-1074, has 1074 decimals: with that many every double's
// fixed-point expansion is exact, with room for its 309 integer digits and the sign.
constexpr int kExactDecimals = 1074;
constexpr int kExactBufferSize = 1 + 309 + 1 + kExactDecimals + 16;
} // namespace

TRoundedDecimal RoundHalfAwayFromZero(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kExactDecimals);
    char buffer[kExactBufferSize];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed,
                                       kExactDecimals);
    const std::string exact(buffer, written.ptr);
    const auto point = exact.find('.');

    // Integer and kept decimals as one digit string; the next decimal decides: a remainder of
    // at least half a unit, ties included, rounds the magnitude up.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5') {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it) *it = '0';
        if (it == digits.rend()) digits.insert(digits.begin(), '1');
        else ++*it;
    }

    TRoundedDecimal out;
    const std::size_t integerLength = digits.size() - decimals;
    out.IntegerDigits = digits.substr(0, integerLength);
    out.FractionDigits = digits.substr(integerLength);
    const auto firstNonZero = out.IntegerDigits.find_first_not_of('0');
    out.IntegerDigits = firstNonZero == std::string::npos ? "0" : out.IntegerDigits.substr(firstNonZero);
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    out.Negative = std::signbit(value) && !isZero;
    return out;
}

QString FormatNumber(double value, const TNumberFormat& format, const TFormatSettings& symbols)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const int maxDecimals = std::max(format.MaxDecimals, 0);
    const TRoundedDecimal rounded = RoundHalfAwayFromZero(value, maxDecimals);

    std::string integer = rounded.IntegerDigits;
    if (integer == "0" && format.MinIntegerDigits < 1) integer.clear();
    if (static_cast<int>(integer.size()) < format.MinIntegerDigits)
        integer.insert(0, format.MinIntegerDigits - integer.size(), '0');

    std::string fraction = rounded.FractionDigits;
    const auto minDecimals = static_cast<std::size_t>(std::clamp(format.MinDecimals, 0, maxDecimals));
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();

    QString out;
    if (rounded.Negative) out += QLatin1Char('-');
    const int length = static_cast<int>(integer.size());
    for (int i = 0; i < length; ++i) {
        if (format.GroupThousands && i > 0 && (length - i) % 3 == 0) out += symbols.ThousandSeparator;
        out += QLatin1Char(integer[i]);
    }
    if (!fraction.empty()) {
        out += QLatin1Char(symbols.DecimalSeparator);
        out += QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    return out;
}

} // namespace kit
