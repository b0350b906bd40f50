// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Whole inputs through the tool, in memory: the window's results for the window's texts, every
// dialect and encoding, and every way a row or an input can be refused.
#include "BatchConverter.h"
#include "CsvReader.h"

#include "Estimators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using batch::ConverterOptions;

// Collects diagnostics in the order they arrive. Each one is copied into a std::string, because a
// string_view is only a borrowed range and the test compares the messages after the converter is
// done with them.
class Lines : public batch::DiagnosticSink {
public:
    void line(std::string_view utf8) override { all.emplace_back(utf8); }
    std::vector<std::string> all;
};

struct Outcome {
    std::string output;
    std::vector<std::string> messages;
    // The starting value of -1 matches none of the statuses the tests expect: 0 for a plain
    // success, 1 when a row was refused, 2 when an input was refused or stopped.
    int status = -1;
};

using Inputs = std::vector<std::pair<std::string, std::string>>;

// One converter takes all the inputs in turn and writes to one sink, so a test with several inputs
// sees their combined output and a single final status. The parallelism is the only thing that
// changes between the runs that convert() compares.
Outcome convertOn(const batch::Parallelism& parallelism, const Inputs& inputs, const ConverterOptions& options,
                  std::optional<batch::Encoding> wholeEncoding)
{
    // The sink and the message list are declared before the converter that is handed them, so they
    // are destroyed after it, also when an exception leaves this function.
    batch::StringSink sink;
    Lines lines;
    batch::BatchConverter converter(options, sink, lines, parallelism);
    for (const auto& [name, bytes] : inputs) {
        batch::MemorySource source(bytes);
        converter.convert(source, name, wholeEncoding);
    }
    // finish() comes after the last input and before the bytes, the messages and the status are
    // read, so the Outcome describes the completed conversion.
    converter.finish();
    return {sink.bytes(), lines.all, converter.exitStatus()};
}

batch::Parallelism onThreads(unsigned threads, std::size_t chunkBytes)
{
    batch::Parallelism p;
    p.threads = threads;
    p.chunkBytes = chunkBytes;
    return p;
}

// Several threads, with runs of records small enough that every fixture is cut many times, in
// every place: between two records, and inside a record longer than a run.
const batch::Parallelism kSeveralThreads[] = {onThreads(2, 1), onThreads(3, 7), onThreads(8, 64), onThreads(3, 4096),
                                              onThreads(8, batch::Parallelism::kDefaultChunkBytes)};

// "" when the two are alike, else where they differ.
std::string difference(const Outcome& one, const Outcome& many)
{
    // The checks go from the shortest answer to the longest, and the first difference found is the
    // one returned. A wrong status or message list is therefore named before a byte offset that
    // may only be its consequence.
    if (many.status != one.status)
        return "status " + std::to_string(many.status) + " instead of " + std::to_string(one.status);
    if (many.messages != one.messages) return "other messages";
    if (many.output != one.output) {
        // The form of std::mismatch with both end iterators stops at the end of the shorter text.
        // When one output is a prefix of the other, the offset is the shorter length: "abc"
        // against "abcd" gives byte 3 of 3, with 4 written.
        const auto parted = std::mismatch(one.output.begin(), one.output.end(), many.output.begin(), many.output.end());
        return "output differs from byte " + std::to_string(parted.first - one.output.begin()) + " of " +
               std::to_string(one.output.size()) + " (" + std::to_string(many.output.size()) + " written)";
    }
    return {};
}

// Every conversion in these tests runs on one thread, then on several: each must give the same
// bytes, the same messages in the same order and the same status. What one thread gives is then
// checked by the test itself.
Outcome convert(const Inputs& inputs, const ConverterOptions& options = {},
                std::optional<batch::Encoding> wholeEncoding = std::nullopt)
{
    // The default Parallelism is the one-thread reference. With the five settings of
    // kSeveralThreads, each call converts its inputs six times, which matters when adding a test
    // with a large input.
    const Outcome one = convertOn({}, inputs, options, wholeEncoding);
    // EXPECT rather than ASSERT lets the loop go on after a difference, so one run of the test
    // shows which thread counts and run sizes fail. ASSERT would not compile here anyway, since
    // the function returns a value.
    for (const batch::Parallelism& p : kSeveralThreads)
        EXPECT_EQ(difference(one, convertOn(p, inputs, options, wholeEncoding)), "")
            << p.threads << " threads, runs of " << p.chunkBytes << " bytes";
    return one;
}

// Shorthand for a single input without a name. Its messages then start at the line, as in "ligne 2
// : ...", where a named input gives "bilans.csv : ligne 3, ...".
Outcome convert(const std::string& bytes, const ConverterOptions& options = {})
{
    return convert({{"", bytes}}, options);
}

// Keeps empty pieces, so n separators give n + 1 pieces: "a;;b" becomes "a", "", "b", and an empty
// text gives one empty piece. The separator must not be empty, or the position would stop
// advancing and the loop would never end.
std::vector<std::string> split(std::string_view s, std::string_view by)
{
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        const std::size_t next = s.find(by, at);
        // At the last piece next is npos, and the count npos - at is larger than what remains;
        // substr cuts it to the end of the text.
        out.emplace_back(s.substr(at, next - at));
        if (next == std::string_view::npos) return out;
        at = next + by.size();
    }
}

// The rows of a simple output (no quoted fields), each split into its fields.
std::vector<std::vector<std::string>> splitRows(const std::string& output, char delimiter,
                                                std::string_view lineEnd = "\n")
{
    std::vector<std::vector<std::string>> rows;
    auto lines = split(output, lineEnd);
    // A text that ends with its line end leaves one empty piece after it. That piece is checked
    // and then dropped, so rows.size() counts the header and the data rows only. split() returns
    // at least one piece, so back() has an element even for an empty output.
    EXPECT_EQ(lines.back(), "") << "the output ends with a line end";
    lines.pop_back();
    for (const auto& l : lines) rows.push_back(split(l, std::string(1, delimiter)));
    return rows;
}

std::string replace(std::string s, char from, char to)
{
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// The worked table of the calculation, the same texts the window's tests tabulate.
struct WorkedRow {
    // The inputs are in the column order of kHeaderFr, the estimates in the order of the first
    // five added columns: Amoris, Friedewald, Hattori, Planella, Wagner. The tests index both by
    // position, so a change of order here must be made there too.
    std::array<const char*, 5> inputs;
    std::array<const char*, 5> estimates;
};

// Friedewald can be checked by hand as CT - HDL - TG/5: the first row gives 2 - 0,5 - 0,2 = 1,30
// and the second 1,5 - 1,998 = -0,498, shown as -0,50. In the third, 1,5 - 1,502 = -0,002 is shown
// as 0,00, without a minus sign.
const WorkedRow kWorked[] = {
    {{"2", "0,5", "1", "1,4", "1"}, {"1,21", "1,30", "1,22", "1,23", "1,34"}},
    {{"2", "0,5", "9,99", "1,4", "1"}, {"0,31", "-0,50", "-0,49", "-0,04", "0,00"}},
    {{"2", "0,5", "7,51", "1,4", "1"}, {"0,56", "0,00", "-0,02", "0,31", "0,37"}},
    {{"0,09", "0,09", "0,09", "0,09", "0,09"}, {"0,21", "-0,02", "-0,02", "-0,02", "0,09"}},
    {{"9,99", "9,99", "9,99", "9,99", "9,99"}, {"2,98", "-2,00", "-1,90", "9,16", "9,84"}},
    {{"0,09", "9,99", "9,99", "9,99", "0,09"}, {"-6,82", "-11,90", "-11,20", "-1,42", "-1,39"}},
    {{"9,99", "0,09", "0,09", "0,09", "9,99"}, {"10,01", "9,88", "9,29", "10,56", "11,32"}},
    {{"1,25", "0,5", "1", "1,4", "1"}, {"0,47", "0,55", "0,52", "0,93", "1,07"}},
    {{"2,25", "0,5", "1", "1,4", "1"}, {"1,46", "1,55", "1,46", "1,34", "1,43"}},
    {{"1,63", "0,5", "1", "1,4", "1"}, {"0,84", "0,93", "0,87", "1,08", "1,21"}},
    {{"2", "0,5", "1", "6,23", "1"}, {"-1,74", "1,30", "1,22", "1,23", "1,34"}},
    {{"2", "0,5", "1", "1,4", "6,75"}, {"1,21", "1,30", "1,22", "5,02", "5,80"}},
    {{"2", "0,5", "1,5", "1,4", "1"}, {"1,16", "1,20", "1,13", "1,16", "1,27"}},
    {{"2", "0,5", "1", "1,23", "1"}, {"1,31", "1,30", "1,22", "1,23", "1,34"}},
};

// Five columns, so the first result is at index 5 of an output row. Tests that put a column such
// as Nom in front shift all result indexes by one.
const std::string kHeaderFr = "CT;HDL;TG;Apo A1;Apo B";
// Begins with the delimiter because it is appended directly to the last name of the input's
// header. It holds ten names, at indexes 5 to 14 after the five quantities.
const std::string kAddedFr = ";LDL Amoris (g/l);LDL Friedewald (g/l);LDL Hattori (g/l);LDL Planella (g/l);"
                             "LDL Wagner (g/l);non-HDL (g/l);LDL NIH (g/l);LDL Martin/Hopkins (g/l);alertes;erreur";
// After five quantity columns: the eight results, the alerts, then the error.
constexpr std::size_t kError = 14;

// The window's smallest total cholesterol, 0,09 g/l, is below any patient's: the tool refuses it.
bool implausibleTotal(const char* ct)
{
    // The string_view makes this a comparison of characters; == between two const char pointers
    // would compare addresses. The text must be in the table's own form, with a decimal comma,
    // before replace() changes it.
    return std::string_view(ct) == "0,09";
}

TEST(BatchConverter, WorkedTableGivesTheWindowsTexts)
{
    for (const char delimiter : {';', ','}) {
        // The decimal separator follows the delimiter: a comma with semicolons, a point with
        // commas. A comma cannot serve as both, and that combination is one of the refused inputs
        // further down.
        const char sep = delimiter == ';' ? ',' : '.';
        std::string input = replace(kHeaderFr, ';', delimiter) + "\n";
        for (const auto& w : kWorked) {
            for (std::size_t i = 0; i < 5; ++i)
                input += (i ? std::string(1, delimiter) : "") + replace(w.inputs[i], ',', sep);
            input += "\n";
        }
        const Outcome run = convert(input);
        // Two rows of the table have a total cholesterol of 0,09 and are refused, so the status is
        // 1 although the other rows are converted.
        EXPECT_EQ(run.status, 1);
        const auto rows = splitRows(run.output, delimiter);
        ASSERT_EQ(rows.size(), std::size(kWorked) + 1);
        for (std::size_t r = 0; r < std::size(kWorked); ++r) {
            // A refused row must have an empty result as well as its message in the error column.
            // The index is r + 1 because row 0 of the output is the header.
            if (implausibleTotal(kWorked[r].inputs[0])) {
                EXPECT_EQ(rows[r + 1][5], "");
                EXPECT_EQ(rows[r + 1][kError], "CT : " + replace("0,09", ',', sep) + " : invraisemblable en g/l");
                continue;
            }
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(rows[r + 1][5 + i], replace(kWorked[r].estimates[i], ',', sep))
                    << "row " << r << " result " << i;
        }
    }
}

// The 991 texts an input field shows, from 0,09 to 9,99 in its shortest form.
std::vector<std::string> fieldTexts(char sep)
{
    std::vector<std::string> texts;
    // Counts in hundredths, so no floating-point rounding enters the texts. 9 gives "0,09", 100
    // gives "1" and 110 gives "1,1", the last zero being dropped. The text for h is at index h -
    // 9, and 999 - 9 + 1 = 991 texts result.
    for (int h = 9; h <= 999; ++h) {
        std::string t = std::to_string(h / 100);
        if (h % 100 != 0) {
            t += sep;
            t += char('0' + (h % 100) / 10);
            if (h % 10 != 0) t += char('0' + h % 10);
        }
        texts.push_back(t);
    }
    return texts;
}

TEST(BatchConverter, EveryFieldTextGivesWhatTheWindowShows)
{
    for (const char delimiter : {';', ','}) {
        const char sep = delimiter == ';' ? ',' : '.';
        const auto texts = fieldTexts(sep);
        // Pins the list before it is used: the count, then the two-digit, whole and one-digit
        // forms. Index 91 is 100 hundredths and index 101 is 110.
        ASSERT_EQ(texts.size(), 991u);
        ASSERT_EQ(texts[0], std::string("0") + sep + "09");
        ASSERT_EQ(texts[91], "1");
        ASSERT_EQ(texts[101], std::string("1") + sep + "1");
        // Each text in each of the five places, beside texts that change from row to row; total
        // cholesterol from 0,1 (0,09 is refused as no patient's).
        std::string input = replace(kHeaderFr, ';', delimiter) + "\r\n";
        std::vector<std::array<std::string, 5>> panels;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::array<std::string, 5> p;
            // Each column runs through the same list, 197 places ahead of the column before it and
            // wrapping at 991. Row 0 takes indexes 0, 197, 394, 591 and 788, that is 0,09, 2,06,
            // 4,03, 6 and 7,97 before the next line changes the first one.
            for (std::size_t q = 0; q < 5; ++q) p[q] = texts[(i + 197 * q) % texts.size()];
            // Only row 0 would get 0,09 as total cholesterol. It takes 0,1 instead, which row 1
            // also has, so no row is refused and the status can be 0.
            if (i == 0) p[0] = texts[1];
            panels.push_back(p);
            for (std::size_t q = 0; q < 5; ++q) input += (q ? std::string(1, delimiter) : "") + p[q];
            input += "\r\n";
        }
        const Outcome run = convert(input);
        EXPECT_EQ(run.status, 0);
        const auto rows = splitRows(run.output, delimiter, "\r\n");
        ASSERT_EQ(rows.size(), panels.size() + 1);
        for (std::size_t i = 0; i < panels.size(); ++i) {
            // The window's recalculation for the same five texts.
            lipid::LipidInput in;
            // The pointers must stay in the column order of the header, since panels[i][q] is the
            // text written in column q. Swapping two of them would compute the expected values
            // from the wrong quantities.
            double* values[] = {&in.ct, &in.hdl, &in.tg, &in.apoA1, &in.apoB};
            for (std::size_t q = 0; q < 5; ++q) *values[q] = lipid::parseValue(panels[i][q], sep);
            const auto e = lipid::computeEstimates(in);
            const double shown[] = {e.amoris, e.friedewald, e.hattori, e.planella, e.wagner};
            // ASSERT ends the test at the first wrong cell. There are 991 x 5 = 4955 comparisons
            // for each delimiter, and a general error would otherwise print thousands of failures.
            for (std::size_t k = 0; k < 5; ++k)
                ASSERT_EQ(rows[i + 1][5 + k], lipid::formatEstimate(shown[k], sep)) << "row " << i << " result " << k;
        }
    }
}

TEST(BatchConverter, FrenchSpreadsheetExport)
{
    // Semicolons, decimal commas, CR LF, Windows-1252, quoted text with the delimiter in it.
    const std::string input = "N\xB0 dossier;Nom;Cholest\xE9rol total;HDL;Triglyc\xE9rides;Apo A1;Apo B\r\n"
                              "17;\"Lef\xE8vre; H\xE9l\xE8ne\";2;0,5;4,5;1,4;1\r\n";
    const Outcome run = convert(input);
    // Alerts are not errors: both triglyceride warnings are in the row, the results are still
    // given and the status stays 0. The quoted name keeps its quotes and the added text is written
    // in the input's Windows-1252, with \xE9 for the accent.
    EXPECT_EQ(run.status, 0);
    // Martin/Hopkins from the extended table: 450 mg/dl of triglycerides and 150 of non-HDL are in
    // the cell 450-459 x 130-159, factor 8,2: 150 - 450/8,2 = 95,12 mg/dl.
    EXPECT_EQ(run.output,
              "N\xB0 dossier;Nom;Cholest\xE9rol total;HDL;Triglyc\xE9rides;Apo A1;Apo B" + kAddedFr +
                  "\r\n"
                  "17;\"Lef\xE8vre; H\xE9l\xE8ne\";2;0,5;4,5;1,4;1;0,86;0,60;0,56;0,74;0,82;1,50;0,79;0,95;"
                  "TG > 3,4 g/l : dosage direct du LDL conseill\xE9 / TG > 4 g/l : Friedewald non valide;\r\n");
}

TEST(BatchConverter, InternationalExport)
{
    const std::string input = "id,TC,HDL-C,TG,ApoA1,ApoB\n\"a,1\",2,0.5,1,1.4,1\n";
    const Outcome run = convert(input);
    EXPECT_EQ(run.status, 0);
    // The added column names stay in French with an English header; only the delimiter and the
    // decimal point follow the input. The two commas at the end of the row are an empty alert and
    // an empty error.
    EXPECT_EQ(run.output, "id,TC,HDL-C,TG,ApoA1,ApoB,LDL Amoris (g/l),LDL Friedewald (g/l),LDL Hattori (g/l),"
                          "LDL Planella (g/l),LDL Wagner (g/l),non-HDL (g/l),LDL NIH (g/l),LDL Martin/Hopkins (g/l),"
                          "alertes,erreur\n"
                          "\"a,1\",2,0.5,1,1.4,1,1.21,1.30,1.22,1.23,1.34,1.50,1.32,1.29,,\n");
}

TEST(BatchConverter, TabSeparatedWithDecimalComma)
{
    const Outcome run = convert("CT\tHDL\tTG\tApo A1\tApo B\n2\t0,5\t1\t1,4\t1\n");
    EXPECT_EQ(run.status, 0);
    // Index 6 is the second result, Friedewald, after five input columns: 2 - 0,5 - 0,2 = 1,30.
    EXPECT_EQ(splitRows(run.output, '\t')[1][6], "1,30");
}

TEST(BatchConverter, Utf8WithByteOrderMarkStaysSo)
{
    const Outcome run = convert("\xEF\xBB\xBFPr\xC3\xA9nom;CT;HDL;TG;Apo A1;Apo B\nZo\xC3\xA9;2;0,5;9,99;1,4;1\n");
    EXPECT_EQ(run.status, 0);
    // Eleven bytes: three for the mark, two for "Pr", two for the accented letter in UTF-8 and
    // four for "nom;".
    EXPECT_EQ(run.output.substr(0, 11), "\xEF\xBB\xBFPr\xC3\xA9nom;");
    EXPECT_NE(run.output.find("Zo\xC3\xA9;2;0,5;9,99"), std::string::npos);
    // These are the values of the second worked row: Friedewald -0,50, Hattori -0,49 and Planella
    // -0,04 are named, while Amoris at 0,31 and Wagner at 0,00 are not.
    EXPECT_NE(run.output.find("estimations n\xC3\xA9gatives : Friedewald, Hattori et Planella"), std::string::npos);
}

TEST(BatchConverter, OptionsOverrideWhatTheHeaderSuggests)
{
    // The header states no unit, and semicolons go with a decimal comma in the other tests, so the
    // point and the mg/dl in the output can only come from these options. The quantities are the
    // first worked row times 100: Friedewald is 200 - 50 - 20 = 130.00.
    ConverterOptions o;
    o.delimiter = ';';
    o.decimalSeparator = '.';
    o.inputEncoding = batch::Encoding::Windows1252;
    o.lipids = batch::LipidUnit::MilligramsPerDecilitre;
    o.apolipoproteins = batch::ApoUnit::MilligramsPerDecilitre;
    const Outcome run = convert("CT;HDL;TG;Apo A1;Apo B\n200;50;100;140;100\n", o);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(splitRows(run.output, ';')[1],
              (std::vector<std::string>{"200", "50", "100", "140", "100", "121.13", "130.00", "122.00", "123.29",
                                        "134.30", "150.00", "131.97", "129.17", "", ""}));
    EXPECT_NE(run.output.find("LDL Friedewald (mg/dl)"), std::string::npos);
}

TEST(BatchConverter, UnreadableRowsAreKeptReportedAndTheRestGoesOn)
{
    const std::string input = "Nom;CT;HDL;TG;Apo A1;Apo B\n"
                              "a;2;0,5;1;1,4;1\n"
                              "b;2;0,5;1,2,3;1,4;1\n"
                              "c;2;;-1;1,4;1\n"
                              "d;2\n"
                              "e;2;0,5;1;1,4;1;extra\n"
                              ";;;;;\n"
                              "\n"
                              "f;2;0.5;1;1,4;1\n"
                              "g;2;0,5;1;1,4;1\n";
    const Outcome run = convert({{"bilans.csv", input}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, (std::vector<std::string>{
                                "bilans.csv : ligne 3, TG : '1,2,3' n'est pas une valeur en virgule flottante correcte",
                                "bilans.csv : ligne 4, TG : '-1' est une valeur négative",
                                "bilans.csv : ligne 5 : 2 champs au lieu de 6",
                                "bilans.csv : ligne 6 : 7 champs au lieu de 6",
                                "bilans.csv : ligne 9, HDL : '0.5' n'est pas une valeur en virgule flottante correcte",
                            }));
    const auto rows = splitRows(run.output, ';');
    ASSERT_EQ(rows.size(), 10u);
    const std::vector<std::string> empty(9, "");
    // With six input columns the added ones run from 6 to 15. This takes the eight results and the
    // alerts, nine cells, and leaves out the error at index 15.
    const auto results = [&](std::size_t r) {
        return std::vector<std::string>(rows[r].begin() + 6, rows[r].begin() + 15);
    };
    EXPECT_EQ(rows[1][7], "1,30");
    EXPECT_EQ(results(2), empty);
    EXPECT_EQ(rows[2][15], "TG : '1,2,3' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(rows[3][15], "TG : '-1' est une valeur négative");
    // A short row is filled up to the header's width; a long one keeps its extra fields at the end.
    std::vector<std::string> shortRow = {"d", "2"};
    // Two fields, then blanks up to index 14, so that the message lands in the error column at
    // index 15 like that of a full-width row.
    shortRow.resize(15);
    shortRow.emplace_back("2 champs au lieu de 6");
    EXPECT_EQ(rows[4], shortRow);
    // Six fields, the ten added columns, then the seventh input field: 17 cells. The added columns
    // keep their places, and the surplus comes after the error.
    EXPECT_EQ(rows[5].size(), 17u);
    EXPECT_EQ(rows[5][15], "7 champs au lieu de 6");
    EXPECT_EQ(rows[5][16], "extra");
    // Empty lines stay, empty.
    EXPECT_EQ(rows[6], std::vector<std::string>(16, ""));
    EXPECT_EQ(rows[7], std::vector<std::string>(16, ""));
    EXPECT_EQ(rows[8][15], "HDL : '0.5' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(rows[9][7], "1,30");
}

TEST(BatchConverter, OneFieldIsOneChamp)
{
    const Outcome run = convert("Nom;CT;HDL\nseul\n");
    // Looks at the last message only, because the absent columns TG, Apo A1 and Apo B are reported
    // when the header is read, before any row.
    EXPECT_EQ(run.messages.back(), "ligne 2 : 1 champ au lieu de 3");
}

TEST(BatchConverter, APanelWithoutApolipoproteinsIsComputedWhereItCanBe)
{
    // The routine panel: total cholesterol, HDL and triglycerides only, said once.
    const Outcome run = convert({{"bilans.csv", "Nom;CT;HDL;TG\nA;2;0,5;1\nB;2;;1\nC;2;0,5;NA\n"}});
    EXPECT_EQ(run.status, 0);
    // An absent column is announced for the input, not for each row, and does not change the
    // status. A field that is empty or holds NA is a missing measurement too and draws no message
    // at all.
    EXPECT_EQ(run.messages, (std::vector<std::string>{
                                "qorvane-calc : bilans.csv : Apo A1 absente : Amoris non calculé",
                                "qorvane-calc : bilans.csv : Apo B absente : Planella et Wagner non calculés",
                            }));
    const auto rows = splitRows(run.output, ';');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][4], "LDL Amoris (g/l)");
    // Four input columns put the results at indexes 4 to 11, the alerts at 12 and the error at 13.
    // Amoris, Planella and Wagner are blank for want of an apolipoprotein, the rest are computed.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"A", "2", "0,5", "1", "", "1,30", "1,22", "", "", "1,50", "1,32",
                                                 "1,29", "", ""}));
    // An HDL not measured leaves out what needs it; Apo B's column is still absent.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"B", "2", "", "1", "", "", "", "", "", "", "", "", "", ""}));
    // Without triglycerides only non-HDL can still be given: 2 - 0,5 = 1,50.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"C", "2", "0,5", "NA", "", "", "", "", "", "1,50", "", "", "", ""}));

    const Outcome noHdl = convert("CT;TG;Apo A1;Apo B\n2;1;1,4;1\n");
    // The results lost to the same missing column share one message. Amoris needs no HDL, so it
    // still gives the 1,21 of the first worked row.
    EXPECT_EQ(noHdl.messages, std::vector<std::string>{"qorvane-calc : HDL absente : Friedewald, Hattori, non-HDL, NIH "
                                                       "et Martin/Hopkins non calculés"});
    EXPECT_EQ(splitRows(noHdl.output, ';')[1][4], "1,21");
}

TEST(BatchConverter, UnitsStatedInTheHeaderAreUsed)
{
    // The laboratory's own header, in mg/dl: without reading it every value would be taken in g/l.
    const Outcome run =
        convert("id;CT (mg/dl);HDL (mg/dl);TG (mg/dl);Apo A1 (mg/dl);Apo B (mg/dl)\nA;215;55;120;145;105\n");
    EXPECT_EQ(run.status, 0);
    const auto rows = splitRows(run.output, ';');
    EXPECT_EQ(rows[0][7], "LDL Friedewald (mg/dl)");
    // In mg/dl throughout: Friedewald is 215 - 55 - 120/5 = 136, and non-HDL at index 11 is 215 -
    // 55 = 160.
    EXPECT_EQ(rows[1][7], "136,00");
    EXPECT_EQ(rows[1][11], "160,00");

    // Each column in its own unit; the results in total cholesterol's.
    const Outcome mixed = convert("TC [mmol/L],HDL mg/dL,TG (g/l)\n5.172,50,1\n");
    EXPECT_EQ(mixed.status, 0);
    const auto m = splitRows(mixed.output, ',');
    EXPECT_EQ(m[0][4], "LDL Friedewald (mmol/l)");
    // Recomputes Friedewald in g/l and converts it back: 5.172 mmol/l x 0.3867 is about 2 g/l, 50
    // mg/dl is 0.5 and 1 g/l of triglycerides takes off 0.2. The remaining 1.3 g/l divided by
    // 0.3867 is about 3.36 mmol/l, the unit of the total cholesterol column.
    EXPECT_EQ(m[1][4], lipid::formatEstimate((5.172 * 0.3867 - 0.5 - 0.2) / 0.3867, '.'));

    // A unit given on the command line agrees with the header, or the input is refused.
    ConverterOptions mgdl;
    mgdl.lipids = batch::LipidUnit::MilligramsPerDecilitre;
    // HDL and TG state no unit here. Without the option such a half-stated header is refused, as
    // the case SomeUnitsStatedOthersNot shows; the option supplies the missing units.
    EXPECT_EQ(convert("CT (mg/dl);HDL;TG\n215;55;120\n", mgdl).status, 0);
}

TEST(BatchConverter, AValueInTheWrongUnitIsAnErrorNeverAResult)
{
    const Outcome run = convert("Nom;CT;HDL;TG\nA;215;55;120\nB;2,15;0,55;1,2\n");
    EXPECT_EQ(run.status, 1);
    // Each implausible field gets its own message, in column order, after the two about absent
    // columns. The row's error cell holds the same texts joined by " / ", without the line number.
    EXPECT_EQ(run.messages, (std::vector<std::string>{
                                "qorvane-calc : Apo A1 absente : Amoris non calculé",
                                "qorvane-calc : Apo B absente : Planella et Wagner non calculés",
                                "ligne 2, CT : 215 : invraisemblable en g/l — des mg/dl ?",
                                "ligne 2, HDL : 55 : invraisemblable en g/l — des mg/dl ?",
                            }));
    const auto rows = splitRows(run.output, ';');
    EXPECT_EQ(rows[1][5], "");
    EXPECT_EQ(rows[1][13], "CT : 215 : invraisemblable en g/l — des mg/dl ? / HDL : 55 : invraisemblable en g/l — "
                           "des mg/dl ?");
    // The same patient's values in g/l are accepted: 2,15 - 0,55 - 0,24 = 1,36. One refused row
    // does not affect the next.
    EXPECT_EQ(rows[2][5], "1,36");
}

TEST(BatchConverter, AQuoteNeverClosed)
{
    // The open quote takes in the rest of the input, but the record stays below the size limit, so
    // the plain message is given. It counts as a row error, status 1, not as a refused input.
    const Outcome shortRun = convert("Nom;CT;HDL;TG;Apo A1;Apo B\n\"a;2;0,5;1;1,4;1\n");
    EXPECT_EQ(shortRun.status, 1);
    EXPECT_EQ(shortRun.messages, std::vector<std::string>{"ligne 2 : guillemet jamais fermé"});

    // Three MiB after the open quote go past the 1 MiB record limit before the end of the input
    // shows that the quote is never closed. The message therefore gives both facts.
    const Outcome longRun = convert("Nom;CT;HDL;TG;Apo A1;Apo B\nx;2;0,5;1;1,4;1\n\"" + std::string(3 << 20, 'a'));
    EXPECT_EQ(longRun.status, 1);
    EXPECT_EQ(longRun.messages, std::vector<std::string>{
                                    "ligne 3 : guillemet jamais fermé : enregistrement de plus de 1 Mio, non recopié"});
    EXPECT_NE(longRun.output.find("x;2;0,5;1;1,4;1;1,21"), std::string::npos); // what came before is written
}

TEST(BatchConverter, ALongRecordIsARowErrorAndTheRowsAfterItFollow)
{
    const std::string input = "Nom;CT;HDL;TG;Apo A1;Apo B\n"
                              "x;2;0,5;1;1,4;1\n"
                              "\"" +
                              std::string(1 << 20, 'a') +
                              "\nb\";2;0,5;1;1,4;1\n"
                              "y;2;0,5;1,5;1,4;1\n";
    const Outcome run = convert(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, std::vector<std::string>{"lignes 3 à 4 : enregistrement de plus de 1 Mio, non recopié"});
    const auto rows = splitRows(run.output, ';');
    ASSERT_EQ(rows.size(), 4u);
    // The skipped record still has its row in the output: 15 blank cells and the message at index
    // 15. Output rows and input records thus keep matching one to one.
    std::vector<std::string> placeholder(15, "");
    placeholder.emplace_back("lignes 3 à 4 : enregistrement de plus de 1 Mio, non recopié");
    EXPECT_EQ(rows[2], placeholder);
    EXPECT_EQ(rows[3][7], "1,20");
}

// A header over the reader's limit is read whole, and a record over the limit after it is still
// passed over as a row error, the rows on each side of it converted.
TEST(BatchConverter, ALongRecordAfterALongHeader)
{
    // The name alone exceeds the limit by the five characters of "Note ". The limit applies to the
    // quoted note in record y but not to the header.
    const std::string longName = "Note " + std::string(batch::CsvReader::kMaxRecordBytes, 'n');
    const std::string input = "Nom;" + longName + ";" + kHeaderFr + "\n" +
                              "x;;2;0,5;1;1,4;1\n"
                              "y;\"" +
                              std::string(batch::CsvReader::kMaxRecordBytes, 'a') +
                              "\";2;0,5;1;1,4;1\n"
                              "z;;2;0,5;1,5;1,4;1\n";
    const Outcome run = convert(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, std::vector<std::string>{"ligne 3 : enregistrement de plus de 1 Mio, non recopié"});
    const auto rows = splitRows(run.output, ';');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][1], longName);
    // Name, note, the five quantities, then the added columns.
    ASSERT_EQ(rows[1].size(), 2 + kError + 1);
    EXPECT_EQ(rows[1][0], "x");
    EXPECT_EQ(rows[1][7], "1,21");
    std::vector<std::string> placeholder(2 + kError, "");
    placeholder.emplace_back("ligne 3 : enregistrement de plus de 1 Mio, non recopié");
    EXPECT_EQ(rows[2], placeholder);
    EXPECT_EQ(rows[3][0], "z");
    EXPECT_EQ(rows[3][8], "1,20");
}

TEST(BatchConverter, AHeaderOfAnyWidthIsReadWhole)
{
    // The lipid columns come after more than 1 MiB of other column names.
    std::string header;
    std::string row;
    // The names from col0 to col149999 with their semicolons take 1,388,890 bytes, over the
    // 1,048,576 of 1 MiB. The data row has the same number of fields but, being empty, they take
    // only 150,000 bytes.
    for (int i = 0; i < 150000; ++i) {
        header += "col" + std::to_string(i) + ";";
        row += ";";
    }
    const Outcome run = convert(header + kHeaderFr + "\n" + row + "2;0,5;1;1,4;1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_NE(run.output.find(";2;0,5;1;1,4;1;1,21;1,30;"), std::string::npos);
}

struct RefusedInput {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only, as GoogleTest requires.
    const char* name;
    std::string input;
    ConverterOptions options;
    const char* message;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// RefusedInput. Without it, a failing case would be printed as a dump of the object's bytes.
void PrintTo(const RefusedInput& c, std::ostream* os)
{
    *os << c.name;
}

// This and the two helpers after it set only the options a case is about; the others keep their
// defaults and are left to be found from the header.
ConverterOptions withDelimiter(char d)
{
    ConverterOptions o;
    o.delimiter = d;
    return o;
}

ConverterOptions withDecimal(char d)
{
    ConverterOptions o;
    o.decimalSeparator = d;
    return o;
}

ConverterOptions withUnits(batch::LipidUnit lipids, batch::ApoUnit apolipoproteins)
{
    ConverterOptions o;
    o.lipids = lipids;
    o.apolipoproteins = apolipoproteins;
    return o;
}

// The cases are all settled on the header, before a row is converted. In ColumnTwice, "ct" matches
// CT whatever the case, and columns are counted from 1, hence 1 and 6. NoQuantityAtAll lists the
// three delimiters tried; TotalCholesterolMissing does not, as HDL and TG are found with the
// semicolon.
const RefusedInput kRefused[] = {
    {"Empty", "", {}, "qorvane-calc : x.csv : entrée vide : il manque la ligne d'en-tête"},
    {"NoQuantityAtAll",
     "Nom;Date\n1;2\n",
     {},
     "qorvane-calc : x.csv : colonne introuvable dans l'en-tête : CT (ni avec « ; », ni avec « , », ni avec une "
     "tabulation)"},
    {"TotalCholesterolMissing",
     "Nom;HDL;TG\n1;2;3\n",
     {},
     "qorvane-calc : x.csv : colonne introuvable dans l'en-tête : CT"},
    {"ColumnTwice", "CT;HDL;TG;Apo A1;Apo B;ct\n", {}, "qorvane-calc : x.csv : colonne CT en double : colonnes 1 et 6"},
    {"WrongDelimiterGiven", "CT;HDL;TG;Apo A1;Apo B\n", withDelimiter(','),
     "qorvane-calc : x.csv : colonne introuvable dans l'en-tête : CT (séparateur « , »)"},
    {"DecimalIsTheDelimiter", "CT,HDL,TG,Apo A1,Apo B\n", withDecimal(','),
     "qorvane-calc : x.csv : le séparateur des champs et celui des décimales sont le même caractère « , »"},
    {"HeaderContradictsTheUnitGiven", "CT (mg/dl);HDL;TG\n",
     withUnits(batch::LipidUnit::GramsPerLitre, batch::ApoUnit::GramsPerLitre),
     "qorvane-calc : x.csv : CT en mg/dl selon l'en-tête, en g/l selon --unite"},
    {"ApolipoproteinUnitContradicted", "CT;Apo B (mg/dl)\n",
     withUnits(batch::LipidUnit::GramsPerLitre, batch::ApoUnit::GramsPerLitre),
     "qorvane-calc : x.csv : Apo B en mg/dl selon l'en-tête, en g/l selon --unite-apo"},
    {"SomeUnitsStatedOthersNot",
     "CT (mmol/l);HDL;TG (mmol/l)\n",
     {},
     "qorvane-calc : x.csv : unité absente de l'en-tête pour HDL, alors que TG est en mmol/l : écrivez-la dans "
     "l'en-tête, ou donnez --unite"},
    {"SomeApolipoproteinUnitsStated",
     "CT;Apo A1 (mg/dl);Apo B\n",
     {},
     "qorvane-calc : x.csv : unité absente de l'en-tête pour Apo B, alors que Apo A1 est en mg/dl : écrivez-la "
     "dans l'en-tête, ou donnez --unite-apo"},
    {"UnitNotRead",
     "CT (µmol/l);HDL\n",
     {},
     "qorvane-calc : x.csv : CT : unité « µmol/l » non prise en charge (g/l, mg/dl ou mmol/l)"},
};

class RefusedInputs : public ::testing::TestWithParam<RefusedInput> {};

TEST_P(RefusedInputs, AreReportedWithStatusTwo)
{
    const RefusedInput& c = GetParam();
    const Outcome run = convert({{"x.csv", c.input}}, c.options);
    EXPECT_EQ(run.status, 2);
    // A refused input writes nothing, not even its header, and gives exactly one message. Since it
    // goes through convert(), this is checked on one thread and on several.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.messages, std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedInputs, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchConverter, SeveralInputsMakeOneOutput)
{
    const std::string a = kHeaderFr + "\n2;0,5;1;1,4;1\n";
    const std::string b = kHeaderFr + "\n2;0,5;1,5;1,4;1\n";
    const Outcome run = convert({{"a.csv", a}, {"b.csv", b}});
    EXPECT_EQ(run.status, 0);
    // The header is written once, from the first input, and the rows of the second follow
    // directly.
    EXPECT_EQ(run.output, kHeaderFr + kAddedFr + "\n2;0,5;1;1,4;1;1,21;1,30;1,22;1,23;1,34;1,50;1,32;1,29;;\n" +
                              "2;0,5;1,5;1,4;1;1,16;1,20;1,13;1,16;1,27;1,50;1,23;1,24;;\n");

    const Outcome mixed = convert({{"a.csv", a}, {"c.csv", "Nom;" + kHeaderFr + "\n"}, {"b.csv", b}});
    // The refusal of c.csv fixes the status at 2 for the whole run, even though b.csv, which comes
    // after it, is converted without error.
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(mixed.messages, std::vector<std::string>{
                                  "qorvane-calc : c.csv : en-tête, séparateurs ou encodage différents de ceux de la "
                                  "première entrée"});
    EXPECT_NE(mixed.output.find("1,5;1,4;1;1,16"), std::string::npos); // the next input is still converted
}

// A Windows-1252 name far beyond the beginning the encoding is decided on.
std::string lateAccent()
{
    std::string input = "Nom;CT;HDL;TG;Apo A1;Apo B\n";
    for (int i = 0; i < 30000; ++i) input += "p" + std::to_string(i) + ";2;0,5;1;1,4;1\n";
    input += "H\xE9l\xE8ne;2;0,5;4,5;1,4;1\n";
    return input;
}

TEST(BatchConverter, AFileReadThroughFirstIsWrittenInItsOneEncoding)
{
    // The third argument passes the encoding as the result of having looked at the whole input,
    // apart from the options. It settles what the beginning alone cannot show.
    const Outcome run = convert({{"", lateAccent()}}, {}, batch::Encoding::Windows1252);
    EXPECT_EQ(run.status, 0);
    const auto rows = splitRows(run.output, ';');
    ASSERT_EQ(rows.size(), 30002u);
    EXPECT_EQ(rows[30001][0], "H\xE9l\xE8ne");
    EXPECT_EQ(rows[30001][7], "0,60");
    // The tool's own alert must also be in Windows-1252: index 14 is the alerts column after six
    // input columns and eight results.
    EXPECT_NE(rows[30001][14].find("conseill\xE9"), std::string::npos);
}

TEST(BatchConverter, AStreamThatTurnsOutNotUtf8StopsRatherThanMixEncodings)
{
    const Outcome run = convert(lateAccent());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.messages,
              std::vector<std::string>{"qorvane-calc : ligne 30002 : octets qui ne sont pas de l'UTF-8, alors que le "
                                       "début de l'entrée en était ; relancez avec --encodage windows-1252 (ou sur un "
                                       "fichier plutôt qu'un tube)"});
    // The status alone would not show whether the bytes went out before the stop; this makes sure
    // that the row that cannot be decoded is not in the output.
    EXPECT_EQ(run.output.find("H\xE9l\xE8ne"), std::string::npos);
    // The same stream with its encoding given goes through.
    ConverterOptions o;
    o.inputEncoding = batch::Encoding::Windows1252;
    EXPECT_EQ(convert(lateAccent(), o).status, 0);
}

// Quotes and line ends where a cut into runs could go wrong: line breaks and delimiters inside
// quotes, a doubled quote, a quote inside a field or after a closing one, CR line ends, a CR LF
// inside quotes, no line end at the end.
TEST(BatchConverter, QuotesAndLineEndsAreCutAsOneReaderReadsThem)
{
    const std::string input = "Nom;CT;HDL;TG;Apo A1;Apo B\r"
                              "\"L\nM\";2;0,5;1;1,4;1\r"
                              "a\"b;2;0,5;1,5;1,4;1\r"
                              "\"x\"\"y;z\"\"\";2;0,5;4,5;1,4;1\r"
                              "\"q\"tail\";2;0,5;1;1,4;1\r"
                              "\r"
                              "\"\r\n\r\";2;;1;1,4;1\n"
                              "c;2;0,5;1;1,4;1\r\n"
                              "d;2;0,5;1;1,4";
    const Outcome run = convert(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, std::vector<std::string>{"ligne 12 : 5 champs au lieu de 6"});
    EXPECT_NE(run.output.find("\r\"L\nM\";2;0,5;1;1,4;1;1,21;"), std::string::npos);
    EXPECT_NE(run.output.find("\r\"x\"\"y;z\"\"\";2;0,5;4,5;"), std::string::npos);
    // A quote closed in mid-field does not end the field: "q"tail" is read as qtail", the last
    // quote being plain text. On output the field is quoted again and that quote doubled.
    EXPECT_NE(run.output.find("\r\"qtail\"\"\";2;0,5;1;"), std::string::npos);
}

// Gives its bytes a few at a time, as a pipe does, and can fail after some of them.
class PipeSource : public batch::ByteSource {
public:
    enum class Failure { None, ReadError, Exception };
    // The source keeps a view, so the text must outlive it. failAt may not exceed its length,
    // since read() is bounded by m_failAt alone. With Failure::None the given failAt is ignored
    // and the end of the bytes takes its place, which ends the input with a read of 0.
    PipeSource(std::string_view bytes, std::size_t piece, std::size_t failAt = 0, Failure failure = Failure::None)
        : m_bytes(bytes), m_piece(piece), m_failAt(failure == Failure::None ? bytes.size() : failAt), m_failure(failure)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        // The failure is checked before copying, so the bytes up to failAt are delivered first and
        // the next read throws. With pieces of 1000 and failAt 150007, a large enough buffer gets
        // 150 full pieces, then 7 bytes, then the exception.
        if (m_at == m_failAt && m_failure == Failure::ReadError)
            throw batch::StreamError("erreur de lecture : erreur d'entrée/sortie");
        // Unlike StreamError, which the converter turns into a message and status 2, this plain
        // exception is one it is expected to let through.
        if (m_at == m_failAt && m_failure == Failure::Exception) throw std::runtime_error("source broken");
        const std::size_t n = std::min({size, m_piece, m_failAt - m_at});
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return n;
    }

private:
    std::string_view m_bytes;
    std::size_t m_piece;
    std::size_t m_failAt;
    Failure m_failure;
    std::size_t m_at = 0;
};

// The source is taken by value because reading moves its position: each conversion starts from its
// own copy at byte 0. The empty name is what makes a read error speak of "entrée standard".
Outcome convertFromPipe(const batch::Parallelism& parallelism, PipeSource source)
{
    batch::StringSink sink;
    Lines lines;
    batch::BatchConverter converter({}, sink, lines, parallelism);
    converter.convert(source, {});
    converter.finish();
    return {sink.bytes(), lines.all, converter.exitStatus()};
}

std::string manyRows(int rows)
{
    std::string input = kHeaderFr + "\n";
    // Rows 0, 97, 194 and so on have an unreadable TG, which spreads messages over the whole
    // input; if runs were put together in the wrong order, the messages would show it. Both kinds
    // of row are 14 bytes long, so offsets can be computed.
    for (int i = 0; i < rows; ++i) input += i % 97 == 0 ? "2;0,5;x;1,4;1\n" : "2;0,5;1;1,4;1\n";
    return input;
}

TEST(BatchConverter, ALongRecordAmongManyRowsFromAPipe)
{
    // Quoted line breaks in it, and the rows on both sides cut into runs of every size.
    const std::string input = manyRows(3000) + "\"" + std::string(600000, 'a') + "\n\n" + std::string(600000, 'b') +
                              "\";2;0,5;1;1,4;1\n" + manyRows(3000).substr(kHeaderFr.size() + 1);
    const Outcome one = convertFromPipe({}, PipeSource(input, 4096));
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(std::count(one.messages.begin(), one.messages.end(),
                         "lignes 3002 à 3004 : enregistrement de plus de 1 Mio, non recopié"),
              1);
    // The header, the rows before, one placeholder row for the skipped record and the rows after.
    // The line breaks inside the record must not reach the output.
    EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '\n'), 1 + 3000 + 1 + 3000);
    for (const batch::Parallelism& p : kSeveralThreads)
        EXPECT_EQ(difference(one, convertFromPipe(p, PipeSource(input, 4096))), "")
            << p.threads << " threads, runs of " << p.chunkBytes << " bytes";
}

TEST(BatchConverter, AFailedReadStopsTheInputAfterTheRowsReadWhole)
{
    const std::string input = manyRows(20000);
    // Inside the beginning the dialect is found on, then further down, inside a row and just
    // after one.
    for (const std::size_t failAt :
         {std::size_t(100), std::size_t(70000), std::size_t(150007), input.find('\n', 200000) + 1}) {
        const Outcome one = convertFromPipe({}, PipeSource(input, 1000, failAt, PipeSource::Failure::ReadError));
        EXPECT_EQ(one.status, 2);
        ASSERT_FALSE(one.messages.empty());
        EXPECT_EQ(one.messages.back(), "qorvane-calc : entrée standard : erreur de lecture : erreur d'entrée/sortie");
        // Every row whole before the failure, the header first; none after.
        const auto rowsBefore = std::count(input.begin(), input.begin() + std::ptrdiff_t(failAt), '\n');
        // Below 65536 bytes the failure falls in the beginning read to find the dialect, so not
        // even the header has been written. After that, the cut row is left out and the whole ones
        // are kept.
        EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '\n'), failAt < 65536 ? 0 : rowsBefore)
            << "failing at " << failAt;
        for (const batch::Parallelism& p : kSeveralThreads)
            EXPECT_EQ(
                difference(one, convertFromPipe(p, PipeSource(input, 1000, failAt, PipeSource::Failure::ReadError))),
                "")
                << p.threads << " threads, runs of " << p.chunkBytes << " bytes, failing at " << failAt;
    }
}

// What no conversion expects (here thrown by the source, or on a converting thread) leaves the
// call as it would on one thread: every thread stopped, nothing waiting on them.
TEST(BatchConverter, AnExceptionOnAnyThreadLeavesTheCall)
{
    const std::string input = manyRows(20000);
    for (const batch::Parallelism& p : kSeveralThreads)
        EXPECT_THROW(convertFromPipe(p, PipeSource(input, 1000, 150000, PipeSource::Failure::Exception)),
                     std::runtime_error);
    EXPECT_THROW(convertFromPipe({}, PipeSource(input, 1000, 150000, PipeSource::Failure::Exception)),
                 std::runtime_error);

    // From the chosen run on, each run throws, so several threads may fail at nearly the same time
    // and the caller must still get a single exception. The input is about 280,000 bytes in runs
    // of 512, over 500 runs, so run 40 is reached.
    for (const std::uint64_t failing : {0, 1, 5, 40}) {
        batch::Parallelism p = onThreads(4, 512);
        p.beforeEachRun = [failing](std::uint64_t run) {
            if (run >= failing) throw std::runtime_error("run " + std::to_string(run));
        };
        EXPECT_THROW(convertFromPipe(p, PipeSource(input, 1000)), std::runtime_error) << "from run " << failing;
    }
}

// A sink that fails as a full disk does, after some bytes.
class FullSink : public batch::ByteSink {
public:
    explicit FullSink(std::size_t room) : m_room(room) {}
    void write(std::string_view bytes) override
    {
        // A write goes in whole or not at all: when it does not fit, nothing is taken and the room
        // is unchanged. With no room, the first write that has any bytes fails.
        if (bytes.size() > m_room) throw batch::WriteError(batch::writeFailure(ENOSPC));
        m_room -= bytes.size();
    }

private:
    std::size_t m_room;
};

TEST(BatchConverter, AFailedWriteStopsEveryThread)
{
    const std::string input = manyRows(20000);
    // The three sizes make the write fail at once, early, and well into the conversion. An
    // ordinary row is 56 bytes once its results are added, so the full output exceeds 1.1 million
    // bytes and 300000 is passed with much still to convert.
    for (const std::size_t room : {std::size_t(0), std::size_t(1000), std::size_t(300000)}) {
        for (const batch::Parallelism& p : {batch::Parallelism{}, onThreads(2, 1), onThreads(8, 4096)}) {
            FullSink sink(room);
            Lines lines;
            batch::BatchConverter converter({}, sink, lines, p);
            batch::MemorySource source(input);
            // Both calls are inside the check because the failed write may surface in convert() or
            // only in finish(). The converter is destroyed at the end of each turn of the loop, so
            // a thread left waiting after the failure would show as a hang here.
            EXPECT_THROW(
                {
                    converter.convert(source, {});
                    converter.finish();
                },
                batch::WriteError)
                << p.threads << " threads, room for " << room << " bytes";
        }
    }
}

} // namespace
