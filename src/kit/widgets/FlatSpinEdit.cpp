// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FlatSpinEdit.h"

#include "AlertSound.h"
#include "EventGuard.h"

#include <QAccessible>
#include <QKeyEvent>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kit {

// Edits a number whose stored form is the shown text: reading parses that text, and writing
// clamps, formats and replaces it. Arrow buttons, arrow keys and queued outside requests all end
// in setValue(), which announces a change only when the text differs. Formatting and parsing both
// take the decimal separator from the current number symbols, so they must stay in step. Keys that
// would type are refused with a beep.
FlatSpinEdit::FlatSpinEdit(const SpinEditSettings& settings, const FlatEditLook& look, TextToNumber textToFloat,
                           QWidget* parent)
    : FlatEdit(look, parent), m_settings(settings), m_textToFloat(std::move(textToFloat)),
      m_buttons(new ArrowButtons({look.face, look.border}, this))
{
    setTextAreaRightReserve(kArrowReserve);
    connect(m_buttons, &ArrowButtons::upClicked, this, &FlatSpinEdit::stepUp);
    connect(m_buttons, &ArrowButtons::downClicked, this, &FlatSpinEdit::stepDown);
}

// Writes the value with at most precision significant digits and no trailing zeros, in plain
// notation for exponents from -5 to precision - 1 and with an "E" otherwise. Precision must be at
// least 1; the digits argument is the least number of exponent digits.
QString FlatSpinEdit::formatGeneral(double value, int precision, int digits, char sep)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0) return QStringLiteral("0");

    // "d.ddddddddde±x": the significant digits, correctly rounded, and the decimal exponent.
    // std::to_chars and std::from_chars never consult the C library's locale, which on a French
    // desktop would write a comma here; the field's own separator is inserted below.
    char buf[64];
    // The buffer must hold a digit, the point, precision - 1 decimals and up to five characters of
    // exponent, which allows a precision of up to 58.
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string_view scientific(buf, std::size_t(written.ptr - buf));
    const std::size_t exponentMark = scientific.find('e');
    std::string mantissa;
    // With precision 10, 1234.5 arrives as "1.234500000e+03"; dropping the point and then the
    // final zeros leaves "12345" and exponent 3.
    for (const char c : scientific.substr(0, exponentMark))
        if (c != '.') mantissa += c;
    int exponent = 0;
    const char* exponentText = scientific.data() + exponentMark + 1;
    // std::from_chars takes a minus sign but no plus, and would leave the exponent at 0.
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, written.ptr, exponent);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = value < 0 ? "-" : "";
    // The exponent is the one after rounding: 9.99 with precision 2 became "1.0e+01" and is
    // written "10".
    if (exponent < precision && exponent >= -5) {
        if (exponent >= 0) {
            const std::size_t intDigits = std::size_t(exponent) + 1;
            if (mantissa.size() <= intDigits) {
                // Restores the zeros trimmed above: 1200 has the digits "12" and needs four,
                // giving "1200".
                out += mantissa + std::string(intDigits - mantissa.size(), '0');
            } else {
                out += mantissa.substr(0, intDigits) + sep + mantissa.substr(intDigits);
            }
        } else {
            // For 0.0125 the digits are "125" and the exponent -2, so one zero goes between the
            // separator and the digits.
            out += std::string("0") + sep + std::string(std::size_t(-exponent - 1), '0') + mantissa;
        }
    } else {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) out += sep + mantissa.substr(1);
        std::string e = std::to_string(std::abs(exponent));
        // Pads but never cuts: with digits 2, exponent -7 gives "E-07" and -120 gives "E-120".
        if (int(e.size()) < digits) e.insert(0, std::size_t(digits) - e.size(), '0');
        out += std::string(exponent < 0 ? "E-" : "E+") + e;
    }
    return QString::fromStdString(out);
}

// Strips what the number parser is not meant to see. The currency string goes before the blanks,
// since it could contain one and would then no longer match. Parentheses mean a negative amount:
// "(12)" becomes "12" with negate set, and the opening one alone is enough.
QString FlatSpinEdit::textForReading(QString text, const NumberSymbols& format, bool& negate)
{
    if (!format.currencyString.isEmpty()) text.remove(format.currencyString);
    text.remove(u' ');
    if (!format.thousandSeparator.isEmpty()) text.remove(format.thousandSeparator);
    negate = false;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        text.remove(open, 1);
        const qsizetype close = text.indexOf(u')');
        if (close >= 0) text.remove(close, 1);
        negate = true;
    }
    return text;
}

double FlatSpinEdit::value() const
{
    const NumberSymbols& format = currentNumberSymbols();
    bool negate = false;
    const QByteArray utf8 = textForReading(text(), format, negate).toUtf8();
    try {
        // The view points into utf8, which must therefore outlive the call.
        const double v =
            m_textToFloat(std::string_view(utf8.constData(), std::size_t(utf8.size())), format.decimalSeparator);
        return negate ? -v : v;
    } catch (const std::exception&) {
        return m_settings.minValue; // e.g. a text written with a separator no longer in force
    }
}

void FlatSpinEdit::setValue(double value)
{
    // Equal limits mean no limits. Otherwise 5.1 with a maximum of 5 becomes 5; a NaN passes both
    // comparisons unchanged.
    if (m_settings.minValue != m_settings.maxValue) {
        if (value < m_settings.minValue) value = m_settings.minValue;
        if (value > m_settings.maxValue) value = m_settings.maxValue;
    }
    const QString shown =
        formatGeneral(value, m_settings.precision, m_settings.exponentDigits, currentNumberSymbols().decimalSeparator);
    // Comparing texts makes a difference below the shown precision no change at all: no event and
    // no signal.
    if (shown == text()) return;
    setText(shown);
    if (QAccessible::isActive()) {
        // Must follow setText(): value() parses the new text, so the number announced is the
        // rounded one on show.
        QAccessibleValueChangeEvent announce(this, this->value());
        QAccessible::updateAccessibility(&announce);
    }
    emit changed();
}

// Moves an outside value onto the step grid before setting it. Infinities and NaN are dropped
// here. With the field as its context, the queued call is discarded if the field is destroyed
// first.
void FlatSpinEdit::requestValue(double value)
{
    if (!std::isfinite(value)) return;
    // Multiples count from zero, not from the minimum: with an increment of 0.05, 1.32 gives 26.4,
    // rounded to 26, hence 1.3. Clamping comes later, so a limit off the grid can still result.
    if (m_settings.increment > 0) value = std::round(value / m_settings.increment) * m_settings.increment;
    // Queued: the request comes from the accessibility bus, which waits for its answer; an error
    // box opened here would hold that answer back until the user closed it.
    QMetaObject::invokeMethod(
        this, [this, value] { guarded([this, value] { setValue(value); }); }, Qt::QueuedConnection);
}

// Every step starts again from the shown text, so rounding errors never pile up.
void FlatSpinEdit::stepUp()
{
    // With the maximum already shown, the clamped result formats to the same text and nothing is
    // signalled.
    setValue(value() + m_settings.increment);
}
void FlatSpinEdit::stepDown()
{
    setValue(value() - m_settings.increment);
}

// A plain return leaves the event accepted, so the key goes no further.
void FlatSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        guarded([this] { stepUp(); });
        return;
    case Qt::Key_Down:
        guarded([this] { stepDown(); });
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beep();
        return;
    case Qt::Key_F1:
        event->ignore(); // the window's help key
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) return; // silently
    const QString typed = event->text();
    // Keeps shortcuts such as Ctrl+C out of the typing test, so they reach the base class without
    // a beep.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
        beep(); // typing is refused
        return;
    }
    FlatEdit::keyPressEvent(event); // caret movement, selection, copy
}

void FlatSpinEdit::resizeEvent(QResizeEvent* event)
{
    FlatEdit::resizeEvent(event);
    // The buttons are placed by hand and must follow each resize: a field 80 wide and 23 high has
    // its inner right edge at 77 and buttons 17 high.
    const int innerRight = width() - kInnerInset;
    m_buttons->setGeometry(innerRight - kArrowPairOffset, kInnerInset, ArrowButtons::kWidth,
                           height() - 2 * kInnerInset);
}

} // namespace kit
