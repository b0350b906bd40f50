// A filled rectangle of a report band: the rules of a page.
#pragma once

#include "kit/TQuickRep.h"

#include <QColor>

namespace kit {

struct TQRShapeSettings {
    QColor BrushColor = Qt::black;

    bool operator==(const TQRShapeSettings&) const = default;
};

class TQRShape : public TQRPrintable {
public:
    TQRShape(QString name, const TQRRect& rect, const TQRShapeSettings& settings);

    const TQRShapeSettings& Settings() const { return m_settings; }

    TQRPaint Print(const TQRPageMap& map) const override;

private:
    TQRShapeSettings m_settings;
};

} // namespace kit
