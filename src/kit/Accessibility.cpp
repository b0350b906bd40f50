#include "kit/Accessibility.h"

#include "kit/EventGuard.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TChart.h"
#include "kit/TClickImage.h"
#include "kit/TTimerSpeedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kit {

namespace {

// A command picture: a button whose press runs its command, as a click does.
class TClickImageAccessible : public QAccessibleWidget {
public:
    explicit TClickImageAccessible(TClickImage* image) : QAccessibleWidget(image, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        auto* image = static_cast<TClickImage*>(widget());
        if (name == pressAction() && image->OnClick) Guarded([image] { image->OnClick(); });
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String("kit::TClickImage"))
        return new TClickImageAccessible(static_cast<TClickImage*>(widget));
    if (className == QLatin1String("kit::TChart")) return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("kit::TAsUrlLabel")) return new QAccessibleWidget(widget, QAccessible::Link);
    if (className == QLatin1String("kit::TTimerSpeedButton"))
        return new QAccessibleWidget(widget, QAccessible::Button);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(&Factory); }

} // namespace kit
