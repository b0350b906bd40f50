// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Pixel tools of the artwork generator: coverage masks, blurs, bevel lighting and soft shadows.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace artwork {

// A grey-level field (coverage, height) of one value per pixel, 0 outside.
struct Field {
    int w = 0;
    int h = 0;
    std::vector<float> v;

    Field(int width, int height) : w(width), h(height), v(std::size_t(width) * height, 0.f) {}
    float at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.f;
        return v[std::size_t(y) * w + x];
    }
    float& operator()(int x, int y) { return v[std::size_t(y) * w + x]; }
};

// How much of each pixel the path covers (antialiased); a pen width above 0 fattens the shape.
Field coverage(const QPainterPath& path, int w, int h, qreal penWidth = 0);

// Gaussian-like blur of the given standard deviation in pixels (three box passes).
Field blurred(const Field& field, float sigma);

// An image of one colour whose alpha is the field times the colour's own alpha.
QImage tinted(const Field& alpha, const QColor& colour);

// Lighting of a raised shape: the height is the mask blurred by `radius`, lit from the top left.
// Each covered pixel takes base(x, y), brightened on slopes facing the light and darkened on the
// others by up to `highlight` and `shade`; alpha is the mask's coverage.
struct Bevel {
    float radius = 2.f;
    float depth = 3.f;      // steepness of the slopes
    float highlight = 0.8f; // 0..1 mix towards white on lit slopes
    float shade = 0.6f;     // 0..1 mix towards `dark` on slopes turned away
    QColor dark = QColor(40, 40, 44);
};
QImage bevelled(const Field& mask, const std::function<QColor(int x, int y)>& base, const Bevel& bevel);

// Draws `top` over `bottom` (both premultiplied ARGB of one size).
void over(QImage& bottom, const QImage& top);

// A colour between a and b, t from 0 (a) to 1 (b).
QColor mix(const QColor& a, const QColor& b, float t);

// The colour of a gradient of stops (position 0..1, colour) at t, clamped at both ends.
QColor ramp(const std::vector<std::pair<float, QColor>>& stops, float t);

} // namespace artwork
