#include "ArrowButtons.h"

namespace kit {

namespace {
constexpr int kGlyphMargin = 2; // up glyph 2 below the top, down glyph 2 above the bottom
constexpr int kGlyphSize = 5;
} // namespace

ArrowButtons::ArrowButtons(const RepeatButtonLook& look, QWidget* parent)
    : QWidget(parent),
      m_up(new RepeatButton(FlatUpGlyph(), kGlyphMargin, look, this)),
      m_down(new RepeatButton(FlatDownGlyph(), kGlyphMargin, look, this)) // created last: on top
{
    setFocusPolicy(Qt::NoFocus);
    m_up->setAccessibleName(QStringLiteral("Augmenter"));
    m_down->setAccessibleName(QStringLiteral("Diminuer"));
    m_up->OnClick = [this] {
        if (OnUpClick) OnUpClick();
    };
    m_down->OnClick = [this] {
        if (OnDownClick) OnDownClick();
    };
}

void ArrowButtons::resizeEvent(QResizeEvent*)
{
    const int h = height();
    m_up->setGeometry(0, 0, kButtonWidth, h);
    m_down->setGeometry(width() - kButtonWidth, 0, kButtonWidth, h);
    m_down->SetGlyphTop(h - kGlyphMargin - kGlyphSize);
}

} // namespace kit
