// A picture of a report band, at its natural size taken at the screen's 96 pixels per inch,
// centred in its area and cut to it, never stretched.
#pragma once

#include "kit/TQuickRep.h"

#include <QSize>
#include <QString>

namespace kit {

struct TQRImageSettings {
    QString Picture; // a file or resource; a "@2x" file beside it serves for the sharper print
    bool Center = true;

    bool operator==(const TQRImageSettings&) const = default;
};

class TQRImage : public TQRPrintable {
public:
    TQRImage(QString name, const TQRRect& rect, const TQRImageSettings& settings);

    const TQRImageSettings& Settings() const { return m_settings; }

    // Where a picture of the given size in 96-dpi pixels lands on the page, for an area in
    // printer pixels: centred (or at the top-left corner), possibly beyond the area.
    static QRect Placement(const QRect& area, QSize natural, const TQRPageMap& map, bool center);

    // Reads the picture; throws when it cannot be read, which abandons the job.
    TQRPaint Print(const TQRPageMap& map) const override;

private:
    TQRImageSettings m_settings;
};

} // namespace kit
