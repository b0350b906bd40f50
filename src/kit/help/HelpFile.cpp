// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpFile.h"

#include "EventGuard.h"
#include "HtmlHelp.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

namespace kit {

namespace {
constexpr char kContextProperty[] = "kitHelpContext";
}

HelpFile::HelpFile(QWidget* form, const HelpFileSettings& settings, const QString& programFolder)
    : QObject(form), htmlHelp(&kit::htmlHelp), m_form(form), m_settings(settings)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    m_fullPath = QDir(folder).filePath(m_settings.fileName);
    // Key presses go to the focused control first; watching the application sees them all.
    qApp->installEventFilter(this);
}

HelpFile::~HelpFile()
{
    qApp->removeEventFilter(this);
    if (htmlHelp) htmlHelp(nullptr, m_fullPath, HelpRequest::closeAll());
}

void HelpFile::setHelpContext(QWidget* control, int context)
{
    control->setProperty(kContextProperty, context);
}

int HelpFile::helpContext(const QWidget* control)
{
    return control->property(kContextProperty).toInt();
}

int HelpFile::contextFor(const QWidget* focused, const QWidget* form)
{
    if (focused && focused != form) {
        if (const int own = helpContext(focused)) return own;
        const QWidget* parent = focused->parentWidget();
        if (parent && parent != form) {
            if (const int owner = helpContext(parent)) return owner;
        }
    }
    return helpContext(form);
}

bool HelpFile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_form) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers kHeld = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (key->key() != Qt::Key_F1 || (key->modifiers() & kHeld)) return false;

    guarded([&] {
        if (m_settings.fileName.isEmpty() || !htmlHelp) return;
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != m_form) focused = m_form;
        htmlHelp(nullptr, m_fullPath, HelpRequest::page(contextFor(focused, m_form)));
    });
    return true; // consumed, whether or not the viewer was asked
}

} // namespace kit
