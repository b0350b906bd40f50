// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A flat spin editor for a floating-point value: the text is its state, shown in the general
// form with a fixed number of significant digits; it changes only by steps of the arrow pair or
// the Up and Down keys, never by typing.
#pragma once

#include "ArrowButtons.h"
#include "FlatEdit.h"
#include "NumberSymbols.h"

#include <functional>
#include <string_view>

namespace kit {

struct SpinEditSettings {
    double minValue = 0; // equal limits mean no limit
    double maxValue = 0;
    double increment = 1;
    int precision = 9;      // significant digits of the shown text
    int exponentDigits = 2; // least number of exponent digits, in exponent form only
};

// Reads a number written with the given decimal separator; throws on a text that is not one.
using TextToNumber = std::function<double(std::string_view text, char decimalSeparator)>;

class FlatSpinEdit : public FlatEdit {
    Q_OBJECT
public:
    // The text area ends this far before the inner area's right edge, clear of the arrows.
    static constexpr int kArrowReserve = 25;
    // The up button starts this far before the inner area's right edge.
    static constexpr int kArrowPairOffset = ArrowButtons::kWidth;

    FlatSpinEdit(const SpinEditSettings& settings, const FlatEditLook& look, TextToNumber textToFloat,
                 QWidget* parent = nullptr);

    // The value of the shown text; a text that cannot be read counts as the minimum.
    double value() const;
    // Clamps, formats and shows the value; only a different text notifies a change.
    void setValue(double value);
    void stepUp();
    void stepDown();
    // A value asked for from outside the field (assistive technology): put on the increments'
    // grid, then shown as a step shows it, on the next turn of the event loop, with a failure of
    // what follows the change reported like a step's. Not a number: nothing happens.
    void requestValue(double value);

    ArrowButtons* buttons() const { return m_buttons; }
    const SpinEditSettings& settings() const { return m_settings; }

    // The general form: rounded to `precision` significant digits, trailing zeros dropped,
    // exponent form only beyond the precision or below 0.00001.
    static QString formatGeneral(double value, int precision, int digits, char decimalSeparator);
    // The text as it is converted: currency, blanks and thousands separators removed, a
    // parenthesised number made negative. `negate` tells whether parentheses were found.
    static QString textForReading(QString text, const NumberSymbols& format, bool& negate);

signals:
    // The shown value changed (a step, or setValue with another value).
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SpinEditSettings m_settings;
    TextToNumber m_textToFloat;
    ArrowButtons* m_buttons;
};

} // namespace kit
