// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ConfirmationDialog.h"

#include "Placement.h"
#include "RoundingDivision.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextLayout>
#include <QtMath>

#include "AlertSound.h"
#include "EventGuard.h"
#include "FrameWatch.h"

namespace kit {

namespace {

const QString kTitle = QStringLiteral("Confirmation");
const QStringList kCaptions = {QStringLiteral("&Oui"), QStringLiteral("&Non")};
const ConfirmationDialog::Answer kButtonAnswers[] = {ConfirmationDialog::Answer::Yes, ConfirmationDialog::Answer::No};

// "&&" stands for a literal "&"; any other "&" only marks the access key that follows it.
QString withoutAccessKeys(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// Tab stops every eight average characters, the same for measuring and for painting.
QTextOption textOption(const QFont& font, QTextOption::WrapMode wrap)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap);
    option.setTabStopDistance(8 * ConfirmationDialog::averageCharSize(font).width());
    return option;
}

int lineWidth(const QFont& font, const QString& line)
{
    QTextOption option = textOption(font, QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    QTextLayout layout(line, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(1e6);
    layout.endLayout();
    return qRound(textLine.naturalTextWidth());
}

} // namespace

ConfirmationServices ConfirmationServices::system()
{
    ConfirmationServices services;
    services.beep = [] { kit::beep(); }; // the one alert sound, which tests can count
    services.setClipboardText = [](const QString& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(text, QClipboard::Clipboard);
        return true;
    };
    return services;
}

ConfirmationDialog::Answer ConfirmationDialog::ask(QWidget* owner, const QString& text,
                                                   const ConfirmationServices& services)
{
    // Guarded: the owner may take the dialog with it while the nested loop runs.
    QPointer<ConfirmationDialog> form = new ConfirmationDialog(owner, text, services);
    const auto destroy = qScopeGuard([&form] { delete form.data(); });

    QRect ownerFrame;
    if (owner)
        ownerFrame = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        ownerFrame = screen->geometry();
    form->m_ownerFrame = ownerFrame;
    form->move(centreOver(ownerFrame, form->frameGeometry().size()));

    form->exec();
    return form ? form->m_answer : Answer::Cancel;
}

ConfirmationDialog::ConfirmationDialog(QWidget* owner, const QString& text, const ConfirmationServices& services)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(text), m_services(services), m_icon(questionIcon())
{
    setWindowTitle(kTitle);
    setFont(messageFont());
    setAccessibleName(kTitle);
    setAccessibleDescription(text);

    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->geometry().width() / 2 : 400;
    m_lines = measureText(font(), text, maxWidth);

    const QFontMetrics metrics(font());
    int widestCaption = 0;
    for (const QString& caption : kCaptions)
        widestCaption = std::max(widestCaption, metrics.horizontalAdvance(withoutAccessKeys(caption)));
    m_layout = computeLayout(averageCharSize(font()), m_lines.size, widestCaption);

    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(kCaptions[i], this);
        button->setGeometry(m_layout.buttons[i]);
        const Answer answer = kButtonAnswers[i];
        connect(button, &QPushButton::clicked, this, [this, answer] { finish(answer); });
        m_buttons[i] = button;
    }
    m_buttons[0]->setDefault(true);
    m_buttons[0]->setFocus();
    setFixedSize(m_layout.client);

    // The window manager's frame is known only once the dialog is up: it is centred again by its
    // outer size then, once. A desktop that frames nothing leaves it where it was put.
    new FrameWatch(this, [this] { centreByFrame(); });
}

QFont ConfirmationDialog::messageFont()
{
    // The classic 8-point message face: 11 pixels of character height at 96 dpi.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QSize ConfirmationDialog::averageCharSize(const QFont& font)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

ConfirmationText ConfirmationDialog::measureText(const QFont& font, const QString& text, int maxWidth)
{
    ConfirmationText out;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QTextOption option = textOption(font, QTextOption::WordWrap);
    int width = 0;
    for (const QString& paragraph : normalized.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(maxWidth);
            out.lines << paragraph.mid(line.textStart(), line.textLength());
            // Blanks where a line breaks hang beyond it; they do not widen the text.
            width = std::max(width, qRound(line.naturalTextWidth()));
        }
        layout.endLayout();
    }
    // The text's own final blanks do count: the last line is measured whole.
    width = std::max(width, lineWidth(font, out.lines.back()));
    out.size = QSize(width, int(out.lines.size()) * QFontMetrics(font).height());
    return out;
}

ConfirmationLayout ConfirmationDialog::computeLayout(QSize averageChar, QSize textSize, int widestCaption)
{
    const int x = averageChar.width();
    const int y = averageChar.height();
    const int horzMargin = roundedMulDiv(2, x, 1);
    const int vertMargin = y;
    const int iconSpacing = roundedMulDiv(5, x, 2);
    const int textToButtons = roundedMulDiv(5, y, 4);
    const int buttonWidth = std::max(roundedMulDiv(25, x, 2), widestCaption + 8);
    const int buttonHeight = roundedMulDiv(7, y, 4);
    const int buttonSpacing = x;

    const int upperWidth = kIconSize + iconSpacing + textSize.width();
    const int upperHeight = std::max(textSize.height(), kIconSize);
    const int groupWidth = 2 * buttonWidth + buttonSpacing;

    ConfirmationLayout layout;
    layout.client = QSize(std::max(upperWidth, groupWidth) + 2 * horzMargin,
                          upperHeight + buttonHeight + textToButtons + 2 * vertMargin);
    layout.icon = QRect(horzMargin, vertMargin, kIconSize, kIconSize);
    layout.text = QRect(QPoint(horzMargin + kIconSize + iconSpacing, vertMargin), textSize);
    const int buttonTop = upperHeight + vertMargin + textToButtons;
    int left = (layout.client.width() - groupWidth) / 2;
    for (QRect& button : layout.buttons) {
        button = QRect(left, buttonTop, buttonWidth, buttonHeight);
        left += buttonWidth + buttonSpacing;
    }
    return layout;
}

QString ConfirmationDialog::contentText(const QString& title, const QString& text, const QStringList& captions)
{
    const QString rule = QString(27, u'-');
    const QString eol = QStringLiteral("\r\n");
    QString buttons;
    for (const QString& caption : captions) buttons += withoutAccessKeys(caption) + QStringLiteral("   ");
    return rule + eol + title + eol + rule + eol + text + eol + rule + eol + buttons + eol + rule + eol;
}

QImage ConfirmationDialog::questionIcon()
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(0x1a, 0x3f, 0x8c));
    painter.setBrush(QColor(0x2a, 0x64, 0xc8));
    painter.drawEllipse(QRect(1, 1, 29, 29));
    QFont glyph(QStringLiteral("Arial"));
    glyph.setBold(true);
    glyph.setPixelSize(24);
    painter.setFont(glyph);
    painter.setPen(Qt::white);
    painter.drawText(QRect(1, 1, 30, 30), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

void ConfirmationDialog::reject()
{
    finish(Answer::Cancel);
}

void ConfirmationDialog::finish(Answer answer)
{
    m_answer = answer;
    done(answer == Answer::Yes ? Accepted : Rejected);
}

void ConfirmationDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        guarded([this] { copyContent(); });
        return;
    }
    // Esc answers with the cancel button, No; only the close box leaves without an answer.
    if (event->matches(QKeySequence::Cancel)) {
        m_buttons[1]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConfirmationDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(m_layout.icon.topLeft(), m_icon);
    painter.setPen(palette().color(QPalette::WindowText));
    const QTextOption option = textOption(font(), QTextOption::NoWrap);
    const int lineHeight = QFontMetrics(font()).height();
    QRectF line(m_layout.text.left(), m_layout.text.top(), m_layout.text.width(), lineHeight);
    for (const QString& text : m_lines.lines) {
        painter.drawText(line, text, option);
        line.translate(0, lineHeight);
    }
}

void ConfirmationDialog::centreByFrame()
{
    move(centreOver(m_ownerFrame, frameGeometry().size())); // move() places the frame
}

void ConfirmationDialog::showEvent(QShowEvent* event)
{
    // A drag under way in the window below must not carry on behind the question.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QDialog::showEvent(event);
}

void ConfirmationDialog::copyContent()
{
    if (m_services.beep) m_services.beep();
    const QString content = contentText(kTitle, m_text, kCaptions);
    if (!m_services.setClipboardText || !m_services.setClipboardText(content))
        throw std::runtime_error("Impossible d'ouvrir le Presse-papiers");
}

} // namespace kit
