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
constexpr char ContextProperty[] = "kitHelpContext";
}

HelpFile::HelpFile(QWidget* form, const HelpFileSettings& settings, const QString& programFolder)
    : QObject(form), HtmlHelp(&kit::HtmlHelp), m_form(form), m_settings(settings)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    m_fullPath = QDir(folder).filePath(m_settings.FileName);
    // Key presses go to the focused control first; watching the application sees them all.
    qApp->installEventFilter(this);
}

HelpFile::~HelpFile()
{
    qApp->removeEventFilter(this);
    if (HtmlHelp) HtmlHelp(nullptr, m_fullPath, HH_CLOSE_ALL, 0);
}

void HelpFile::SetHelpContext(QWidget* control, int context)
{
    control->setProperty(ContextProperty, context);
}

int HelpFile::HelpContext(const QWidget* control)
{
    return control->property(ContextProperty).toInt();
}

int HelpFile::ContextFor(const QWidget* focused, const QWidget* form)
{
    if (focused && focused != form) {
        if (const int own = HelpContext(focused)) return own;
        const QWidget* parent = focused->parentWidget();
        if (parent && parent != form) {
            if (const int owner = HelpContext(parent)) return owner;
        }
    }
    return HelpContext(form);
}

bool HelpFile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_form) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (key->key() != Qt::Key_F1 || (key->modifiers() & held)) return false;

    Guarded([&] {
        if (m_settings.FileName.isEmpty() || !HtmlHelp) return;
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != m_form) focused = m_form;
        HtmlHelp(nullptr, m_fullPath, HH_HELP_CONTEXT, quintptr(ContextFor(focused, m_form)));
    });
    return true; // consumed, whether or not the viewer was asked
}

} // namespace kit
