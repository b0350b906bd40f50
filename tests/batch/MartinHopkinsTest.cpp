// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The Martin/Hopkins factor, cell by cell, against a second copy of the two published tables made
// apart from the one in the code (tests/data/martin-hopkins/, its origin in tests/data/README.md).
// Each stratum runs from its published lower bound up to, not including, the next one's, so every
// cell is probed inside, at its lower bound, just below the next bound, and at the next bound,
// where the neighbouring cell (or no table at all) takes over.
#include "MartinHopkins.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kColumns = 6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Just below a bound, as a value converted from g/l or mmol/l and printed to two decimals can be.
constexpr double kJustBelow = 0.01;

// The non-HDL cholesterol strata of both papers, by the columns of the fixture: <100, 100-129,
// 130-159, 160-189, 190-219, >=220 mg/dl. The first has no lower bound: 0 stands for it here
// (values below 0 are edge cases below); the last has no next one.
struct NonHdlStratum {
    double low;
    double next;
};
constexpr std::array<NonHdlStratum, kColumns> kNonHdlStrata = {
    {{0, 100}, {100, 130}, {130, 160}, {160, 190}, {190, 220}, {220, kInfinity}}};

// A triglyceride stratum of the fixture: its published integer range and its six cells.
struct TriglycerideStratum {
    double from = 0;
    double to = 0;
    std::array<double, kColumns> factors{};
};

// Whatever the C library's locale: these tests also run under French locales, where strtod
// would want a comma.
double number(std::string_view text)
{
    double value = kNaN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        ADD_FAILURE() << "not a number in the fixture: '" << text << "'";
    return value;
}

std::vector<TriglycerideStratum> readTable(const std::string& name)
{
    const std::string path = std::string(QORVANE_TESTDATA_DIR) + "/martin-hopkins/" + name;
    std::ifstream file(path);
    std::vector<TriglycerideStratum> table;
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return table;
    }
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        std::vector<std::string_view> fields;
        std::string_view rest = line;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            fields.push_back(rest.substr(0, comma));
        fields.push_back(rest);
        if (fields.size() != 2 + kColumns) {
            ADD_FAILURE() << path << ": not a row of 8 fields: " << line;
            continue;
        }
        TriglycerideStratum row;
        row.from = number(fields[0]);
        row.to = number(fields[1]);
        for (std::size_t c = 0; c < kColumns; ++c) row.factors[c] = number(fields[2 + c]);
        table.push_back(row);
    }
    return table;
}

// Both tables as one run of strata: the original below 400 mg/dl, then the extension, which
// takes the place of the original's last row (400-13975).
const std::vector<TriglycerideStratum>& fixtureStrata()
{
    static const std::vector<TriglycerideStratum> kStrata = [] {
        std::vector<TriglycerideStratum> all;
        for (const TriglycerideStratum& row : readTable("original.csv"))
            if (row.from < 400) all.push_back(row);
        for (const TriglycerideStratum& row : readTable("extended.csv")) all.push_back(row);
        return all;
    }();
    return kStrata;
}

// The next stratum's lower bound: one above the published upper bound (integers in the papers).
double nextFrom(const TriglycerideStratum& stratum)
{
    return stratum.to + 1;
}

// One lookup and the factor it must give.
struct Probe {
    std::string where;
    double triglycerides;
    double nonHdl;
    double expected;
};

std::string describe(const char* what, double tg, double nonHdl)
{
    std::ostringstream text;
    text << what << ": TG " << tg << ", non-HDL " << nonHdl;
    return text.str();
}

double middle(const NonHdlStratum& s)
{
    return std::isinf(s.next) ? s.low + 40 : (s.low + s.next) / 2;
}

// The published cell holding an integer triglyceride value and a column, or 0 when no table does.
double fixtureCell(double triglycerides, std::size_t column)
{
    for (const TriglycerideStratum& s : fixtureStrata())
        if (s.from <= triglycerides && triglycerides <= s.to) return s.factors[column];
    return 0;
}

TEST(MartinHopkinsFixture, StrataFollowOneAnotherFromSevenToEightHundred)
{
    const std::vector<TriglycerideStratum>& strata = fixtureStrata();
    ASSERT_FALSE(strata.empty());
    EXPECT_EQ(strata.front().from, 7);
    EXPECT_EQ(nextFrom(strata.back()), 800);
    for (std::size_t i = 0; i + 1 < strata.size(); ++i)
        EXPECT_EQ(nextFrom(strata[i]), strata[i + 1].from) << "gap or overlap after " << strata[i].from;
}

TEST(MartinHopkins, EveryCellInsideAndAtBothBoundsOfItsStrata)
{
    const std::vector<TriglycerideStratum>& strata = fixtureStrata();
    ASSERT_FALSE(strata.empty());
    std::vector<Probe> probes;
    for (std::size_t row = 0; row < strata.size(); ++row) {
        const TriglycerideStratum& s = strata[row];
        const double next = nextFrom(s);
        const double tgMiddle = (s.from + next) / 2;
        for (std::size_t column = 0; column < kColumns; ++column) {
            const NonHdlStratum& n = kNonHdlStrata[column];
            const double nonHdlMiddle = middle(n);
            const double cell = s.factors[column];
            probes.push_back({describe("inside", tgMiddle, nonHdlMiddle), tgMiddle, nonHdlMiddle, cell});
            probes.push_back({describe("TG lower bound", s.from, nonHdlMiddle), s.from, nonHdlMiddle, cell});
            probes.push_back({describe("TG below the next bound", next - kJustBelow, nonHdlMiddle), next - kJustBelow,
                              nonHdlMiddle, cell});
            // The next bound belongs to the next stratum; past the last one there is no table.
            const double nextRowCell = row + 1 < strata.size() ? strata[row + 1].factors[column] : 0;
            probes.push_back({describe("TG next bound", next, nonHdlMiddle), next, nonHdlMiddle, nextRowCell});

            probes.push_back({describe("non-HDL lower bound", tgMiddle, n.low), tgMiddle, n.low, cell});
            if (column + 1 < kColumns) {
                probes.push_back({describe("non-HDL below the next bound", tgMiddle, n.next - kJustBelow), tgMiddle,
                                  n.next - kJustBelow, cell});
                probes.push_back(
                    {describe("non-HDL next bound", tgMiddle, n.next), tgMiddle, n.next, s.factors[column + 1]});
            }
        }
    }
    for (const Probe& p : probes)
        EXPECT_EQ(batch::martinHopkinsFactor(p.triglycerides, p.nonHdl), p.expected) << p.where;
}

// Values no stratum of the papers names, and the cell (or none) each falls to. The expected cell
// is named by an integer value inside its published range and a column.
struct Edge {
    const char* name;
    double triglycerides;
    double nonHdl;
    double cellTriglycerides; // negative: no table, the factor is 0
    std::size_t cellColumn;
};

const Edge kEdges[] = {
    {"TG below the first stratum", 3, 150, 7, 2},
    {"TG zero", 0, 80, 7, 0},
    {"TG negative", -5, 250, 7, 5},
    {"TG minus infinity", -kInfinity, 120, 7, 1},
    {"non-HDL negative", 100, -20, 100, 0},
    {"non-HDL minus infinity", 200, -kInfinity, 200, 0},
    {"non-HDL far above 220", 350, 1e6, 350, 5},
    {"non-HDL infinite", 350, kInfinity, 350, 5},
    {"TG 56.6 is below 57, in 50-56; non-HDL 129.9 is below 130, in 100-129", 56.6, 129.9, 56, 1},
    {"TG 1.5 mmol/l is 132.855 mg/dl, below 133, in 127-132", 1.5 * 88.57, 160, 132, 3},
    {"TG 399.99, last stratum of the original table", 399.99, 189.99, 399, 3},
    {"TG 400, first stratum of the extension, not the original's 400-13975", 400, 99.99, 400, 0},
    {"TG 799.99, last stratum of the extension", 799.99, 220, 799, 5},
    {"TG 800, no table", 800, 150, -1, 0},
    {"TG 5000, in the original's 400-13975 row but beyond the extension", 5000, 150, -1, 0},
    {"TG infinite", kInfinity, 150, -1, 0},
    {"TG not a number", kNaN, 150, -1, 0},
    {"non-HDL not a number", 150, kNaN, -1, 0},
};

TEST(MartinHopkins, ValuesOutsideThePublishedStrata)
{
    ASSERT_FALSE(fixtureStrata().empty());
    for (const Edge& e : kEdges) {
        const double expected = e.cellTriglycerides < 0 ? 0 : fixtureCell(e.cellTriglycerides, e.cellColumn);
        EXPECT_EQ(batch::martinHopkinsFactor(e.triglycerides, e.nonHdl), expected) << e.name;
        if (e.cellTriglycerides >= 0) {
            EXPECT_NE(expected, 0) << e.name << ": no such cell in the fixture";
        }
    }
}

} // namespace
