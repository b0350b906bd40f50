#include "kit/TMMJPanel.h"

#include <QPainter>

#include <algorithm>

namespace kit {

TMMJPanel::TMMJPanel(QWidget* parent) : QWidget(parent) { UpdateMask(); }

void TMMJPanel::SetSettings(const TMMJPanelSettings& settings)
{
    m_settings = settings;
    UpdateMask();
    update();
}

QRegion TMMJPanel::RoundedRegion(int width, int height, int cornerWidth, int cornerHeight)
{
    QRegion region;
    if (width <= 0 || height <= 0) return region;
    const long long ew = std::clamp(cornerWidth, 0, width);
    const long long eh = std::clamp(cornerHeight, 0, height);

    // A pixel of a corner row is inside when its centre lies inside the ellipse whose radii
    // are a quarter pixel longer than half the corner size, in quarter-pixel units. This is the
    // rule that reproduces the desktop's own corner shapes, odd and even sizes alike.
    const long long a = 2 * ew + 1, b = 2 * eh + 1;
    const auto inset = [&](int row) {
        const long long dy = 4LL * row + 2 - b;
        if (dy >= 0) return 0;
        const long long room = a * a * b * b - dy * dy * a * a;
        int x = 0;
        while (x < width / 2) {
            const long long dx = 4LL * x + 2 - a;
            if (dx * dx * b * b < room) break;
            ++x;
        }
        return x;
    };

    // Rows with the same inset merge into one rectangle.
    int runStart = 0, runInset = inset(0);
    for (int y = 1; y <= height; ++y) {
        const int current = y < height ? inset(std::min(y, height - 1 - y)) : -1;
        if (current == runInset) continue;
        if (width - 2 * runInset > 0)
            region += QRect(runInset, runStart, width - 2 * runInset, y - runStart);
        runStart = y;
        runInset = current;
    }
    return region;
}

void TMMJPanel::UpdateMask()
{
    setMask(RoundedRegion(width(), height(), m_settings.CornerWidth, m_settings.CornerHeight));
}

void TMMJPanel::resizeEvent(QResizeEvent*) { UpdateMask(); }

void TMMJPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width(), h = height();
    painter.fillRect(rect(), m_settings.Color);
    painter.fillRect(QRect(0, 0, w, 1), m_settings.BevelHighlight);
    painter.fillRect(QRect(0, 0, 1, h), m_settings.BevelHighlight);
    painter.fillRect(QRect(0, h - 1, w, 1), m_settings.BevelShadow);
    painter.fillRect(QRect(w - 1, 0, 1, h), m_settings.BevelShadow);
}

} // namespace kit
