// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RowCalculation.h"

#include "EstimateText.h"
#include "FrenchText.h"
#include "MartinHopkins.h"
#include "PlainDecimal.h"
#include "Plausibility.h"

#include "Estimators.h"

namespace batch {

namespace {

// Turns one row's field texts into cholesterol results, alert bits and negative-result bits, or
// into a list of problems. calculateRow reads every column the settings declare, converts the
// values to g/l to test their plausibility, and computes only when no problem was found. Each
// result is then written only if the quantities it needs were measured. Plain decimals also keep
// their digits, so that differences and thresholds can be worked out exactly, with doubles as the
// fallback. The describe functions later turn the stored problems and bits into French text, so a
// row without any builds no message.
constexpr std::string_view kResultNames[ResultCount] = {"Amoris", "Friedewald", "Hattori", "Planella",
                                                        "Wagner", "non-HDL",    "NIH",     "Martin/Hopkins"};

// Indexed by Result, like the names above: the rows of both tables must stay in the enum's order.
// calculateRow tests these masks against what was measured, so a quantity left out here would
// enter its formula as zero.
constexpr QuantitySet kNeeded[ResultCount] = {
    bit(CT) | bit(TG) | bit(ApoA1), // Amoris
    bit(CT) | bit(HDL) | bit(TG),   // Friedewald
    bit(CT) | bit(HDL) | bit(TG),   // Hattori
    bit(CT) | bit(TG) | bit(ApoB),  // Planella
    bit(CT) | bit(TG) | bit(ApoB),  // Wagner
    bit(CT) | bit(HDL),             // non-HDL
    bit(CT) | bit(HDL) | bit(TG),   // NIH
    bit(CT) | bit(HDL) | bit(TG),   // Martin/Hopkins
};

// Changes only A to Z, whatever the locale, so bytes of accented letters pass through in either
// encoding.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blank, or what laboratories and statistics programs write for a value not measured.
bool isNotMeasured(std::string_view text)
{
    // Only spaces are trimmed: " N/A " counts as not measured, while a tab makes the text
    // something else.
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return true;
    const std::size_t e = text.find_last_not_of(' ');
    const std::string_view t = text.substr(b, e - b + 1);
    // The longest marker accepted, "n.d.", has four characters; anything longer is settled without
    // building the lower-case copy.
    if (t.size() > 4) return false;
    std::string lower;
    for (const char c : t) lower.push_back(asciiLower(c));
    return lower == "na" || lower == "n/a" || lower == "n.d." || lower == "nd";
}

struct Mantissa {
    bool anyDigit = false;
    bool nonZeroDigit = false;
};

// The digits before any exponent: a text with none is no number, and one with a non-zero digit
// that reads as zero has fallen below what a double holds.
Mantissa mantissaOf(std::string_view text)
{
    Mantissa m;
    for (const char c : text) {
        // Digits of the exponent must not count: "0E5" is a true zero, and its 5 would otherwise
        // make it look like a value too small to hold.
        if (c == 'e' || c == 'E') break;
        if (c >= '0' && c <= '9') {
            m.anyDigit = true;
            if (c != '0') m.nonZeroDigit = true;
        }
    }
    return m;
}

enum class FieldState : std::uint8_t { Value, NotMeasured, NotANumber, Negative };

// The window's own reading, with the same decimal separator and nothing removed; the plain
// decimals nearly every field holds take the short way to the same value and keep their digits
// (plain). It refuses, where the window reads zero, a text with no digit ("," or "-,") and one
// whose value is too small for a double ("1E-400").
FieldState readField(std::string_view text, char sep, double& value, DecimalDigits& digits, bool& plain)
{
    // digits may be used only when plain is true; callers must test it before any exact
    // arithmetic.
    plain = readPlainDecimal(text, sep, value, digits);
    if (!plain) {
        // Tested before the digits are looked for, since a blank or "NA" has none and would
        // otherwise be reported as not a number.
        if (isNotMeasured(text)) return FieldState::NotMeasured;
        const Mantissa m = mantissaOf(text);
        if (!m.anyDigit) return FieldState::NotANumber;
        try {
            value = lipid::parseValue(text, sep);
        } catch (const lipid::ConvertError&) {
            return FieldState::NotANumber;
        }
        // "1E-400" has the non-zero digit 1 but reads as 0, so it is refused; "0,000" has none and
        // stays a valid zero.
        if (value == 0 && m.nonZeroDigit) return FieldState::NotANumber;
    }
    return value < 0 ? FieldState::Negative : FieldState::Value;
}

// A quantity's plain decimal, in mg/dl, exactly. False when it cannot be held so.
bool exactMilligramsPerDecilitre(std::size_t quantity, const DecimalDigits& digits, LipidUnit unit, ExactDecimal& out)
{
    // Any quantity other than TG takes the cholesterol factor in mmol/l, so the apolipoproteins
    // must not be passed here. For example, 5 mmol/l of cholesterol gives 5 x 3867 with two more
    // decimals, 193.35 mg/dl; 1.5 g/l gives 150.
    const ExactDecimal v = fromDigits(digits);
    switch (unit) {
    case LipidUnit::GramsPerLitre:
        return scale(v, 100, 0, out);
    case LipidUnit::MilligramsPerDecilitre:
        out = v;
        return true;
    case LipidUnit::MillimolesPerLitre:
        // 38,67 and 88,57 mg/dl a millimole, the factors the conversions use.
        return scale(v, quantity == TG ? 8857 : 3867, 2, out);
    }
    return false;
}

// The thresholds of the alerts as their rules write them, in the triglycerides' unit.
struct AlertTexts {
    std::string direct, friedewald, nih, martinHopkins;
};

AlertTexts thresholdTexts(LipidUnit tgUnit, char sep)
{
    // The validity limits are defined in mg/dl, so their mmol/l form is derived: 400 / 88.57 is
    // about 4.516 before formatting.
    const auto inMillimoles = [sep](double mgdl) {
        return lipid::formatEstimate(mgdl / kTriglycerideMilligramsPerDecilitrePerMillimole, sep) + " mmol/l";
    };
    switch (tgUnit) {
    case LipidUnit::MilligramsPerDecilitre:
        return {"TG > 340 mg/dl", "TG > 400 mg/dl", "TG > 800 mg/dl", "TG de 800 mg/dl ou plus"};
    case LipidUnit::MillimolesPerLitre:
        // The std::string is needed: adding a char to a bare literal would move the pointer
        // instead of appending the separator.
        return {std::string("TG > 3") + sep + "9 mmol/l", "TG > 400 mg/dl (" + inMillimoles(400) + ")",
                "TG > 800 mg/dl (" + inMillimoles(800) + ")", "TG de 800 mg/dl (" + inMillimoles(800) + ") ou plus"};
    case LipidUnit::GramsPerLitre:
        break;
    }
    return {std::string("TG > 3") + sep + "4 g/l", "TG > 4 g/l", "TG > 8 g/l", "TG de 8 g/l ou plus"};
}

// The triglycerides beyond which laboratories may measure LDL cholesterol directly, in the
// column's unit: the French rule writes both 3,9 mmol/l and 3,4 g/l.
double directMeasurementThreshold(LipidUnit tgUnit)
{
    // The two forms of the rule are not quite equal: 3.9 mmol/l is about 345 mg/dl. A value of 342
    // mg/dl is above 340, yet the same value in mmol/l, about 3.86, is not above 3.9. This is why
    // the comparison is made in the column's own unit and never after conversion.
    switch (tgUnit) {
    case LipidUnit::MilligramsPerDecilitre:
        return 340;
    case LipidUnit::MillimolesPerLitre:
        return 3.9;
    case LipidUnit::GramsPerLitre:
        break;
    }
    return 3.4;
}

std::string unitWithArticle(LipidUnit unit)
{
    return "des " + std::string(unitName(unit));
}

} // namespace

std::string_view resultName(std::size_t result)
{
    // The index is not checked: result must be below ResultCount.
    return kResultNames[result];
}

QuantitySet quantitiesNeeded(std::size_t result)
{
    return kNeeded[result];
}

void ResultText::set(double value, char decimalSeparator)
{
    static_assert(sizeof m_short >= kEstimateTextRoom);
    // A size of 0 means the text could not be written in the fixed buffer, and the string takes
    // over.
    m_size = writeEstimateText(value, decimalSeparator, m_short);
    if (m_size == 0) {
        m_long = lipid::formatEstimate(value, decimalSeparator);
    } else {
        // view() prefers m_long whenever it holds anything, so a long text left from an earlier
        // row would hide the new short one.
        m_long.clear();
    }
}

bool ResultText::set(const ExactDecimal& value, char decimalSeparator)
{
    const std::size_t size = writeHundredths(value, decimalSeparator, m_short);
    // Tested before any member is assigned, so the size and the long text stay as they were and
    // the caller can fall back on the double.
    if (size == 0) return false;
    m_size = size;
    m_long.clear();
    return true;
}

void ResultText::clear()
{
    // The old characters stay in m_short; a size of 0 is enough to hide them. Both members must be
    // reset, as empty() looks at both.
    m_size = 0;
    m_long.clear();
}

std::vector<std::string> resultColumnNames(const CalculationSettings& settings)
{
    std::vector<std::string> names;
    const std::string unit = " (" + std::string(unitName(settings.resultUnit())) + ")";
    // The order must match the one RowWriter writes a row in: results by enum value, then the
    // alerts, then the error. "LDL " is left off non-HDL, which is not an LDL estimate.
    for (std::size_t r = 0; r < ResultCount; ++r)
        names.push_back((r == NonHdl ? std::string() : std::string("LDL ")) + std::string(kResultNames[r]) + unit);
    names.emplace_back("alertes");
    names.emplace_back("erreur");
    return names;
}

std::string describeProblem(const FieldProblem& problem, std::string_view text, Encoding encoding)
{
    // text is already in the target encoding and is appended untouched; only the literals with
    // non-ASCII characters go through inEncoding. Converting the whole message at the end would
    // encode the field's text twice.
    std::string out(quantityName(problem.quantity));
    out += " : ";
    switch (problem.what) {
    case FieldProblem::Kind::Missing:
        out += "valeur manquante";
        break;
    // The window's own message, whose fixed parts are plain ASCII.
    case FieldProblem::Kind::NotANumber:
        out += lipid::ConvertError(text).message();
        break;
    case FieldProblem::Kind::Negative:
        out += "'";
        out += text;
        out += inEncoding("' est une valeur négative", encoding);
        break;
    case FieldProblem::Kind::Implausible: {
        out += text;
        // Built whole in UTF-8, dash and suggestions included, then converted once. With two
        // likely units it ends as " — des … ou des … ?"; with none it stops after the unit.
        std::string reason = " : invraisemblable en " + std::string(unitName(problem.unit));
        std::vector<std::string> likely;
        for (const LipidUnit u : likelyUnits(problem.quantity, problem.value, problem.unit))
            likely.push_back(unitWithArticle(u));
        if (!likely.empty()) {
            reason += " — ";
            for (std::size_t i = 0; i < likely.size(); ++i) reason += (i ? " ou " : "") + likely[i];
            reason += " ?";
        }
        out += inEncoding(reason, encoding);
        break;
    }
    }
    return out;
}

void calculateRow(const std::array<std::string_view, QuantityCount>& texts, const CalculationSettings& s,
                  RowOutcome& outcome)
{
    // outcome is reused from row to row, so everything in it is reset here or before the early
    // return. The problems keep views of the caller's texts, which must outlive their use.
    outcome.problems.clear();
    outcome.alerts = 0;
    outcome.negativeResults = 0;
    // v holds values in each column's own unit, gramsPerLitre the converted ones. The latter is
    // filled only for fields that read as values, so a quantity not measured stays 0 there.
    std::array<double, QuantityCount> v{};
    std::array<double, QuantityCount> gramsPerLitre{};
    std::array<DecimalDigits, QuantityCount> digits{};
    std::array<bool, QuantityCount> plain{};
    QuantitySet measured = 0;
    // Goes through all the columns even after a problem, so that one pass reports every bad field
    // of the row.
    for (std::size_t q = 0; q < QuantityCount; ++q) {
        if (!(s.columns & bit(q))) continue;
        switch (readField(texts[q], s.decimalSeparator, v[q], digits[q], plain[q])) {
        case FieldState::NotMeasured:
            if (q == CT) outcome.problems.push_back({q, FieldProblem::Kind::Missing, texts[q]});
            break;
        case FieldState::NotANumber:
            outcome.problems.push_back({q, FieldProblem::Kind::NotANumber, texts[q]});
            break;
        case FieldState::Negative:
            outcome.problems.push_back({q, FieldProblem::Kind::Negative, texts[q]});
            break;
        case FieldState::Value:
            gramsPerLitre[q] = toGramsPerLitre(q, v[q], s.units[q]);
            // The break leaves the switch before the measured bit is set. The value and its unit
            // go with the problem because describeProblem looks for likelier units from them.
            if (!isPlausible(q, gramsPerLitre[q])) {
                outcome.problems.push_back({q, FieldProblem::Kind::Implausible, texts[q], v[q], s.units[q]});
                break;
            }
            measured |= bit(q);
            break;
        }
    }
    // The loop skips a quantity without a column, so a missing total cholesterol column is
    // reported here, and only once.
    if (!(s.columns & bit(CT))) outcome.problems.push_back({CT, FieldProblem::Kind::Missing, {}});
    outcome.computed = outcome.problems.empty();
    // Done before the return, so that an error row never shows the results of the row before it.
    for (ResultText& r : outcome.results) r.clear();
    if (!outcome.computed) return;

    // Every needed bit must be present: with CT, HDL and TG measured, Friedewald is available, but
    // Amoris is not, as its ApoA1 bit is missing.
    const auto available = [measured](std::size_t r) { return (kNeeded[r] & measured) == kNeeded[r]; };
    const char sep = s.decimalSeparator;
    const LipidUnit out = s.resultUnit();

    // Quantities not measured enter as zero only formulas whose results are left empty.
    const lipid::LipidInput window = {gramsPerLitre[CT], gramsPerLitre[HDL], gramsPerLitre[TG], gramsPerLitre[ApoA1],
                                      gramsPerLitre[ApoB]};
    const lipid::LdlEstimates e = lipid::computeEstimates(window);
    // Must follow the first five values of Result, since the loop uses one index for the estimate,
    // its mask and its place in the results.
    const double estimates[] = {e.amoris, e.friedewald, e.hattori, e.planella, e.wagner};
    for (std::size_t r = 0; r < 5; ++r)
        if (available(r)) outcome.results[r].set(cholesterolFromGramsPerLitre(estimates[r], out), sep);

    if (available(NonHdl)) {
        // Exactly the difference of the two texts when they are plain decimals in one unit.
        ExactDecimal difference;
        // Each step runs only if the one before it succeeded, and the last one writes the result.
        // In doubles, 2.3 - 0.5 gives 1.7999999999999998; from the digits it is 1.8. The units
        // must be equal because the digits are subtracted unconverted.
        const bool exact = plain[CT] && plain[HDL] && s.units[CT] == s.units[HDL] &&
                           subtract(fromDigits(digits[CT]), fromDigits(digits[HDL]), difference) &&
                           outcome.results[NonHdl].set(difference, sep);
        if (!exact) {
            // The result's unit is total cholesterol's own, so v[CT] needs no conversion. HDL is
            // taken as read when it shares that unit, which avoids the rounding of a trip through
            // g/l.
            const double hdl = s.units[HDL] == out ? v[HDL] : cholesterolFromGramsPerLitre(gramsPerLitre[HDL], out);
            outcome.results[NonHdl].set(v[CT] - hdl, sep);
        }
    }

    // Needs only triglycerides, so this alert can appear on a row where HDL is missing and most
    // results are empty.
    if (measured & bit(TG)) {
        if (v[TG] > directMeasurementThreshold(s.units[TG])) outcome.alerts |= DirectMeasurementAdvised;
    }
    // The equations defined in mg/dl (they need the same three quantities).
    static_assert(kNeeded[Nih] == kNeeded[MartinHopkins] && kNeeded[Nih] == kNeeded[Friedewald]);
    if (available(Nih)) {
        // In mg/dl, exactly from the texts where it can be: a table's stratum is decided on it.
        ExactDecimal tgExact, ctExact, hdlExact, nonHdlExact;
        // All or nothing: if one of the three texts cannot be held exactly, both tg and nonHdl
        // come from the doubles. The gain shows at a limit: 1.15 * 100 in doubles is
        // 114.99999999999999, while the digits of "1,15" g/l give 115.
        const bool exact = plain[TG] && plain[CT] && plain[HDL] &&
                           exactMilligramsPerDecilitre(TG, digits[TG], s.units[TG], tgExact) &&
                           exactMilligramsPerDecilitre(CT, digits[CT], s.units[CT], ctExact) &&
                           exactMilligramsPerDecilitre(HDL, digits[HDL], s.units[HDL], hdlExact) &&
                           subtract(ctExact, hdlExact, nonHdlExact);
        const double ct = cholesterolToMilligramsPerDecilitre(v[CT], s.units[CT]);
        const double hdl = cholesterolToMilligramsPerDecilitre(v[HDL], s.units[HDL]);
        const double tgConverted = triglyceridesToMilligramsPerDecilitre(v[TG], s.units[TG]);
        const double tg = exact ? toDouble(tgExact) : tgConverted;
        const double nonHdl = exact ? toDouble(nonHdlExact) : ct - hdl;

        // The NIH equation takes the converted doubles, like the window's formulas.
        const double nih = nihLdlMilligramsPerDecilitre(ct, hdl, tgConverted);
        outcome.results[Nih].set(cholesterolFromMilligramsPerDecilitre(nih, out), sep);

        // Strict comparisons: "4,00" g/l is exactly 400 and raises nothing. The alerts do not
        // remove a result; the Friedewald and NIH figures stay in the row beside them.
        if (tg > 400) outcome.alerts |= FriedewaldNotValid;
        if (tg > 800) outcome.alerts |= NihNotValid;
        const double factor = martinHopkinsFactor(tg, nonHdl);
        // A factor that is not positive means there is none for these values; the result then
        // stays empty, as cleared above, and the alert explains the gap.
        if (factor > 0) {
            const double mh = martinHopkinsLdlMilligramsPerDecilitre(nonHdl, tg, factor);
            outcome.results[MartinHopkins].set(cholesterolFromMilligramsPerDecilitre(mh, out), sep);
        } else {
            outcome.alerts |= MartinHopkinsOutOfRange;
        }
    }
    // The written text decides, so the flag agrees with what the reader sees. The empty test must
    // come before front(), which is undefined on an empty view. Result r sets bit r: Friedewald,
    // 1, gives 2, and Martin/Hopkins, 7, gives 128, the last bit the byte has room for.
    for (std::size_t r = 0; r < ResultCount; ++r)
        if (r != NonHdl && !outcome.results[r].empty() && outcome.results[r].view().front() == '-')
            outcome.negativeResults |= std::uint8_t(1u << r);
}

std::string describeAlerts(const RowOutcome& outcome, const CalculationSettings& settings)
{
    // The text depends only on the two sets of bits and the settings, not on the row's values.
    // Parts come in a fixed order, joined by " / ".
    std::vector<std::string> parts;
    if (outcome.alerts != 0) {
        // Thresholds are quoted in the triglycerides' unit, which may differ from the unit the
        // results are written in.
        const AlertTexts t = thresholdTexts(settings.units[TG], settings.decimalSeparator);
        if (outcome.alerts & DirectMeasurementAdvised) parts.push_back(t.direct + " : dosage direct du LDL conseillé");
        if (outcome.alerts & FriedewaldNotValid) parts.push_back(t.friedewald + " : Friedewald non valide");
        if (outcome.alerts & NihNotValid) parts.push_back(t.nih + " : NIH non valide");
        if (outcome.alerts & MartinHopkinsOutOfRange)
            parts.push_back(t.martinHopkins + " : Martin/Hopkins non calculé");
    }
    if (outcome.negativeResults != 0) {
        std::vector<std::string> names;
        for (std::size_t r = 0; r < ResultCount; ++r)
            if (outcome.negativeResults & (1u << r)) names.emplace_back(kResultNames[r]);
        parts.push_back((names.size() == 1 ? "estimation négative : " : "estimations négatives : ") +
                        frenchList(names));
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " / ") + p;
    return out;
}

} // namespace batch
