// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// lipid::parseValue on any bytes, with either separator: it must end in a value or the conversion
// failure, and agree with an independent reading of the number grammar; qorvane-calc's short
// reading of plain decimals must give the same bits whenever it takes a text.
#include "Estimators.h"
#include "PlainDecimal.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Reading {
    bool grammatical = false;
    std::string normalised; // for strtod: "." as the separator, no blanks
    std::size_t significantDigits = 0;
};

// The grammar written out a second way: blanks, sign, digits [sep digits], [E [sign] digits], blanks.
Reading readGrammar(std::string_view s, char sep)
{
    Reading r;
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return r;
    std::size_t e = s.find_last_not_of(' ');
    std::string_view core = s.substr(b, e - b + 1);
    std::size_t i = 0;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) r.normalised += core[i++];
    const std::size_t intStart = i;
    while (i < core.size() && core[i] >= '0' && core[i] <= '9') ++i;
    r.normalised.append(core.substr(intStart, i - intStart));
    bool mantissa = i > intStart;
    std::string digits(core.substr(intStart, i - intStart));
    if (i < core.size() && core[i] == sep) {
        mantissa = true;
        const std::size_t fracStart = ++i;
        while (i < core.size() && core[i] >= '0' && core[i] <= '9') ++i;
        r.normalised += '.';
        r.normalised.append(core.substr(fracStart, i - fracStart));
        digits.append(core.substr(fracStart, i - fracStart));
    }
    if (!mantissa) return r;
    if (r.normalised.back() == '.' &&
        (r.normalised.size() == 1 || !std::isdigit(r.normalised[r.normalised.size() - 2])))
        r.normalised += '0'; // strtod wants a digit somewhere
    if (i < core.size() && (core[i] == 'E' || core[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < core.size() && (core[j] == '+' || core[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < core.size() && core[j] >= '0' && core[j] <= '9') ++j;
        if (j == expStart) return r;
        r.normalised += 'e';
        r.normalised.append(core.substr(i + 1, j - i - 1));
        i = j;
    }
    if (i != core.size()) return r;
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    r.significantDigits = firstNonZero == std::string::npos ? 0 : digits.size() - firstNonZero;
    r.grammatical = true;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Reading reading = readGrammar(text, sep);

    double value = 0;
    bool accepted = true;
    try {
        value = lipid::parseValue(text, sep);
    } catch (const lipid::ConvertError& e) {
        accepted = false;
        const std::string expected = "'" + std::string(text) + "' n'est pas une valeur en virgule flottante correcte";
        if (e.message() != expected) std::abort();
    }

    double plain = 0;
    batch::DecimalDigits digits;
    if (batch::readPlainDecimal(text, sep, plain, digits) &&
        (!accepted || std::bit_cast<std::uint64_t>(plain) != std::bit_cast<std::uint64_t>(value)))
        std::abort();

    if (accepted && !reading.grammatical) std::abort(); // read a text outside the grammar
    if (!reading.grammatical) return 0;

    // The harness never calls setlocale, so strtod reads "." here; it is the one reader that
    // gives infinity on overflow, which the magnitude check below needs.
    const double reference = std::strtod(reading.normalised.c_str(), nullptr);
    if (!accepted) {
        // Refused while grammatical: only for magnitudes no double (or the digit sum) can hold.
        if (std::isfinite(reference) && std::fabs(reference) < DBL_MAX / 2 && reading.significantDigits < 4900)
            std::abort();
        return 0;
    }
    if (std::isnan(value) || std::isinf(value)) std::abort();
    if (reading.significantDigits < 4900 && std::fabs(reference) >= DBL_MIN) {
        // Digits are summed one by one in 64 bits of significand: close, not always the nearest.
        if (std::fabs(value - reference) > 1e-13 * std::fabs(reference)) std::abort();
    }
    return 0;
}
