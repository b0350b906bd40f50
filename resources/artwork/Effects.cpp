// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace artwork {

Field coverage(const QPainterPath& path, int w, int h, qreal penWidth)
{
    QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        if (penWidth > 0)
            p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    }
    Field out(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < w; ++x) out(x, y) = qAlpha(line[x]) / 255.f;
    }
    return out;
}

namespace {

// One box pass of the given half width along rows (dx = 1) or columns (dx = 0).
Field boxPass(const Field& in, int r, bool alongRows)
{
    Field out(in.w, in.h);
    const int n = alongRows ? in.w : in.h;
    const int lines = alongRows ? in.h : in.w;
    const float norm = 1.f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) { return alongRows ? in.at(i, l) : in.at(l, i); };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < n; ++i) {
            (alongRows ? out(i, l) : out(l, i)) = sum * norm;
            sum += at(i + r + 1) - at(i - r);
        }
    }
    return out;
}

} // namespace

Field blurred(const Field& field, float sigma)
{
    if (sigma <= 0.f) return field;
    // Three boxes of width w give a variance of 3 (w^2 - 1) / 12 = sigma^2.
    const int r = std::max(1, int(std::lround((std::sqrt(4.f * sigma * sigma + 1.f) - 1.f) / 2.f)));
    Field f = field;
    for (int pass = 0; pass < 3; ++pass) f = boxPass(boxPass(f, r, true), r, false);
    return f;
}

QImage tinted(const Field& alpha, const QColor& colour)
{
    QImage out(alpha.w, alpha.h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alpha.h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < alpha.w; ++x) {
            QColor c = colour;
            c.setAlphaF(std::clamp(alpha.at(x, y), 0.f, 1.f) * colour.alphaF());
            line[x] = qPremultiply(c.rgba());
        }
    }
    return out;
}

QImage bevelled(const Field& mask, const std::function<QColor(int x, int y)>& base, const Bevel& bevel)
{
    const Field height = blurred(mask, bevel.radius);
    // The light comes from the top left, somewhat above the picture plane.
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    QImage out(mask.w, mask.h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < mask.w; ++x) {
            const float a = std::clamp(mask.at(x, y), 0.f, 1.f);
            if (a <= 0.f) {
                line[x] = 0;
                continue;
            }
            const float gx = (height.at(x + 1, y) - height.at(x - 1, y)) * 0.5f * bevel.depth;
            const float gy = (height.at(x, y + 1) - height.at(x, y - 1)) * 0.5f * bevel.depth;
            const float nl = std::sqrt(gx * gx + gy * gy + 1.f);
            const float lit = (-gx * lx - gy * ly + lz) / (nl * ll) - lz / ll;
            QColor c = base(x, y);
            if (lit > 0)
                c = mix(c, Qt::white, std::min(1.f, lit * 2.f) * bevel.highlight);
            else
                c = mix(c, bevel.dark, std::min(1.f, -lit * 2.f) * bevel.shade);
            c.setAlphaF(a * c.alphaF());
            line[x] = qPremultiply(c.rgba());
        }
    }
    return out;
}

void over(QImage& bottom, const QImage& top)
{
    QPainter p(&bottom);
    p.drawImage(0, 0, top);
}

QColor mix(const QColor& a, const QColor& b, float t)
{
    const float s = 1.f - t;
    return QColor::fromRgbF(a.redF() * s + b.redF() * t, a.greenF() * s + b.greenF() * t, a.blueF() * s + b.blueF() * t,
                            a.alphaF() * s + b.alphaF() * t);
}

QColor ramp(const std::vector<std::pair<float, QColor>>& stops, float t)
{
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.f);
        }
    }
    return stops.back().second;
}

} // namespace artwork
