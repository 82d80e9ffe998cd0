// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tools/field/ShortestDecimal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rallo::script {
namespace {

// A positive decimal: digits x 10^exponent, the digits without trailing zeros.
struct Decimal {
    std::uint32_t digits;
    int exponent;
};

Decimal Trimmed(std::uint32_t digits, int exponent)
{
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return {digits, exponent};
}

bool ReadsBackAs(const Decimal& decimal, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ue%d", static_cast<unsigned>(decimal.digits), decimal.exponent);
    return std::strtof(text, nullptr) == value;
}

// The shortest decimal that reads back as value (positive and finite), and
// of those the nearest. printf's correctly rounded `precision` digits are
// the nearest decimal of that length; when it does not read back, the only
// other one of that length that can is its neighbour on the far side of the
// value.
Decimal Shortest(float value)
{
    for (int precision = 1;; ++precision) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        std::uint32_t digits = 0;
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p != '.') digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
        const int exponent = std::atoi(p + 1) - (precision - 1);
        const Decimal nearest{digits, exponent};
        if (ReadsBackAs(nearest, value)) return Trimmed(nearest.digits, nearest.exponent);

        std::uint32_t lowest = 1;
        for (int i = 1; i < precision; ++i) lowest *= 10;
        const double nearestValue = std::stod(text);
        Decimal other{digits + 1, exponent};
        if (nearestValue > value)
            other = digits == lowest ? Decimal{lowest * 10 - 1, exponent - 1} : Decimal{digits - 1, exponent};
        if (ReadsBackAs(other, value)) return Trimmed(other.digits, other.exponent);
    }
}

std::string Scientific(const std::string& digits, int exponent)
{
    std::string text(1, digits[0]);
    if (digits.size() > 1) text.append(1, '.').append(digits, 1);
    const int power = exponent + static_cast<int>(digits.size()) - 1;
    const std::string magnitude = std::to_string(std::abs(power));
    return text + (power < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

// A whole number is written out exactly, every digit, as printf's %.0f does.
std::string Fixed(float value, const std::string& digits, int exponent)
{
    if (exponent > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    if (exponent == 0) return digits;
    const int whole = static_cast<int>(digits.size()) + exponent;  // digits before the point
    if (whole > 0)
        return digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
}

}  // namespace

std::string ShortestDecimal(float value)
{
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const Decimal decimal = Shortest(std::fabs(value));
    const std::string digits = std::to_string(decimal.digits);
    const std::string fixed = Fixed(std::fabs(value), digits, decimal.exponent);
    const std::string scientific = Scientific(digits, decimal.exponent);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace rallo::script
