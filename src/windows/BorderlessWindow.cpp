// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BorderlessWindow.h"

#include "AccessibleWidget.h"
#include "Compositor.h"
#include "GreyLogo.h"
#include "LinkLabel.h"
#include "Pictures.h"
#include "RoundRectRegion.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace borderless {

namespace {

// One colour of a widget's palette.
void setPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Arial at a size in pixels, the windows' face for captions and links.
QFont arial(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

// Left-aligned; underlined and in the hover colour while the pointer is over it.
kit::LinkLabelSettings linkSettings(const Link& link)
{
    const QString address = QString::fromUtf8(link.address);
    kit::LinkLabelSettings settings;
    settings.normal.text = address;
    settings.normal.font = arial(link.pixelSize);
    settings.normal.textColour = QColor::fromRgb(link.colour);
    settings.normal.horizontalAlignment = Qt::AlignLeft;
    settings.normal.verticalAlignment = link.verticalAlignment;
    settings.hover = settings.normal;
    settings.hover.font.setUnderline(true);
    settings.hover.textColour = QColor::fromRgb(link.hoverColour);
    settings.url = QString::fromLatin1(link.urlPrefix) + address;
    return settings;
}

} // namespace

void prepareWindow(QWidget& window, QSize clientSize, QRgb baseColour)
{
    window.setFixedSize(clientSize);
    setPaletteColour(window, QPalette::Window, QColor::fromRgb(baseColour));
    window.setAutoFillBackground(true);
    kit::prepareMaskedWindow(&window); // rounded corners also where the mask cuts only input
}

void applyRegion(QWidget& window, const Region& region)
{
    window.setMask(kit::roundRectRegion(region.topLeft.x(), region.topLeft.y(), window.width(), window.height(),
                                        region.corner.width(), region.corner.height()));
}

QLabel* addPicture(QWidget& window, const Picture& picture)
{
    auto* label = new QLabel(&window);
    label->setObjectName(QString::fromLatin1(picture.name));
    const QPixmap pixmap = kit::loadPixmap(QString::fromLatin1(picture.resource));
    label->setPixmap(pixmap);
    label->setGeometry(QRect(picture.pos, pixmap.deviceIndependentSize().toSize()));
    kit::leaveOutOfAccessibleTree(label);
    return label;
}

kit::GreyLogo* addGreyLogo(QWidget& window, const Picture& picture)
{
    kit::GreyLogoSettings settings;
    settings.picture = kit::loadImage(QString::fromLatin1(picture.resource));
    settings.greyScale = true;
    settings.transparent = true;
    settings.sizeToPicture = true;
    auto* logo = new kit::GreyLogo(&window, settings);
    logo->setObjectName(QString::fromLatin1(picture.name));
    logo->move(picture.pos);
    kit::leaveOutOfAccessibleTree(logo);
    return logo;
}

QLabel* addLabel(QWidget& window, const Label& label)
{
    auto* added = new QLabel(&window);
    added->setObjectName(QString::fromLatin1(label.name));
    QFont font = arial(label.pixelSize);
    font.setBold(label.bold);
    added->setFont(font);
    setPaletteColour(*added, QPalette::WindowText, QColor::fromRgb(label.colour));
    added->setAlignment(label.alignment);
    added->setText(QString::fromUtf8(label.text));
    QRect box = label.box;
    if (box.isEmpty()) {
        const QFontMetrics metrics(added->font());
        box.setSize(QSize(metrics.horizontalAdvance(added->text()), metrics.height()));
    }
    added->setGeometry(box);
    return added;
}

kit::LinkLabel* addLink(QWidget& window, const Link& link)
{
    auto* added = new kit::LinkLabel(&window, linkSettings(link));
    added->setObjectName(QString::fromLatin1(link.name));
    added->setGeometry(link.box);
    return added;
}

} // namespace borderless
