// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Accessibility.h"

#include "BarChart.h"
#include "ClickableImage.h"
#include "EventGuard.h"
#include "LinkLabel.h"
#include "RepeatButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kit {

namespace {

// A command picture: a button whose press runs its command, as a click does.
class ClickableImageAccessible : public QAccessibleWidget {
public:
    explicit ClickableImageAccessible(ClickableImage* image) : QAccessibleWidget(image, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        auto* image = static_cast<ClickableImage*>(widget());
        if (name == pressAction()) Guarded([image] { emit image->clicked(); });
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String("kit::ClickableImage"))
        return new ClickableImageAccessible(static_cast<ClickableImage*>(widget));
    if (className == QLatin1String("kit::BarChart")) return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("kit::LinkLabel")) return new QAccessibleWidget(widget, QAccessible::Link);
    if (className == QLatin1String("kit::RepeatButton")) return new QAccessibleWidget(widget, QAccessible::Button);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    QAccessible::installFactory(&Factory);
}

} // namespace kit
