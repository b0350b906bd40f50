// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChart.h"

#include "BarChartPainting.h"
#include "NumberSymbols.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace kit {

namespace {

// Past this many the caches start again. A step needs only the texts it shows, and stepping back
// shows the ones before: a few steps' worth of boxes is all that pays, and a session of a thousand
// steps through as many values must not keep a box (a picture) for each; a width is a number.
constexpr qsizetype kMostMarkBoxes = 32;
constexpr qsizetype kMostTextWidths = 256;

// Where a bar draws: its front and the faces slid back over the depth (a bar without height keeps
// its top face, one row a step).
QRect barExtent(const ChartBar& bar, int depth)
{
    if (!bar.shown || bar.front.width() <= 0) return {};
    const QRect& front = bar.front;
    return QRect(front.left(), front.top() - depth, front.width() + depth, std::max(front.height(), 1) + depth);
}

QRect markExtent(const ChartMark& mark)
{
    return mark.shown ? mark.box.united(mark.arrow) : QRect();
}

// The layers are written straight into the picture, which takes whole pixels and opaque colours;
// anything else is painted whole through the painter, as before there were layers.
bool layersApply(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                 qreal devicePixelRatio)
{
    if (devicePixelRatio < 1 || devicePixelRatio != std::floor(devicePixelRatio)) return false;
    const ChartMarksSettings& marks = series.marks;
    for (const QColor& colour : {chart.colour, marks.colour, marks.frameColour, marks.arrowColour})
        if (colour.alpha() != 255) return false;
    for (const ChartPoint& point : points)
        if (point.colour.alpha() != 255) return false;
    return true;
}

// Copies the pixels of `from` starting at `source` onto `rect` of `to` (both RGB32).
void copyPixels(const QImage& from, QPoint source, QImage& to, const QRect& rect)
{
    const std::size_t bytes = std::size_t(rect.width()) * 4;
    const qsizetype inStride = from.bytesPerLine(), outStride = to.bytesPerLine();
    const uchar* in = from.constBits() + source.y() * inStride + source.x() * 4;
    uchar* out = to.bits() + rect.top() * outStride + rect.left() * 4;
    for (int y = 0; y < rect.height(); ++y, in += inStride, out += outStride) std::memcpy(out, in, bytes);
}

QRect scaled(const QRect& rect, int scale)
{
    return QRect(rect.topLeft() * scale, rect.size() * scale);
}

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the white ground covers every pixel
    // clear() and add() only schedule a paint: the chart is drawn once from its final content, and a
    // refill that ends with the same content only copies the picture it already has.
    connect(&m_series, &BarSeries::changed, this, &BarChart::contentChanged);
    applyInputSetting();
}

BarChart::PictureKey BarChart::currentKey() const
{
    const NumberSymbols& symbols = currentNumberSymbols();
    return {m_series.points(),        m_settings,
            m_series.settings(),      size(),
            devicePixelRatioF(),      symbols.decimalSeparator,
            symbols.thousandSeparator};
}

void BarChart::setSettings(const ChartSettings& settings)
{
    m_settings = settings;
    applyInputSetting();
    update();
}

void BarChart::applyInputSetting()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_settings.enabled);
    setFocusPolicy(m_settings.enabled ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<QString> BarChart::markTexts() const
{
    return barChartMarkTexts(m_series.settings(), m_series.points(), currentNumberSymbols());
}

ChartLayout BarChart::chartLayout(QSize size) const
{
    return layoutBarChart(m_settings, m_series.settings(), m_series.points(), currentNumberSymbols(), size);
}

void BarChart::paintTo(QPainter& painter, QSize size) const
{
    paintBarChart(m_settings, m_series.settings(), m_series.points(), currentNumberSymbols(), size, painter);
}

bool BarChart::redrawsOver(const PictureKey& from, const PictureKey& to) const
{
    if (from.settings != to.settings || from.seriesSettings != to.seriesSettings || from.size != to.size ||
        from.devicePixelRatio != to.devicePixelRatio || from.decimalSeparator != to.decimalSeparator ||
        from.thousandSeparator != to.thousandSeparator || from.points.size() != to.points.size())
        return false;
    // The labels are the ground's: which of them fit decides the ticks and the grid.
    for (std::size_t i = 0; i < from.points.size(); ++i)
        if (from.points[i].label != to.points[i].label) return false;
    return layersApply(to.settings, to.seriesSettings, to.points, to.devicePixelRatio);
}

BarChart::Frame BarChart::frameFor(PictureKey key)
{
    // The widths measured for the settings shown so far; other settings measure afresh.
    if (m_shown && (m_shown->key.settings != key.settings || m_shown->key.seriesSettings != key.seriesSettings))
        m_labelWidths.clear(), m_markWidths.clear();
    if (m_labelWidths.size() > kMostTextWidths) m_labelWidths.clear();
    if (m_markWidths.size() > kMostTextWidths) m_markWidths.clear();
    const auto width = [this](ChartText role, const QFontMetrics& metrics, const QString& text) {
        QHash<QString, int>& widths = role == ChartText::Label ? m_labelWidths : m_markWidths;
        const auto found = widths.constFind(text);
        if (found != widths.cend()) return *found;
        const int measured = metrics.horizontalAdvance(text);
        widths.insert(text, measured);
        return measured;
    };
    Frame frame;
    frame.markTexts = barChartMarkTexts(key.seriesSettings, key.points, currentNumberSymbols());
    frame.layout = layoutBarChart(key.settings, key.seriesSettings, key.points, frame.markTexts, key.size, width);
    frame.key = std::move(key);
    return frame;
}

std::vector<QRect> BarChart::changedAreas(const Frame& from, const Frame& to)
{
    // One rectangle a point that changed, over where its bar and mark were and are.
    std::vector<QRect> areas;
    const int depth = to.layout.depth;
    for (std::size_t i = 0; i < to.key.points.size(); ++i) {
        const ChartBar &was = from.layout.bars[i], &is = to.layout.bars[i];
        const ChartMark &wasMark = from.layout.marks[i], &isMark = to.layout.marks[i];
        const bool barMoved =
            was.shown != is.shown || was.front != is.front || from.key.points[i].colour != to.key.points[i].colour;
        const bool markMoved = wasMark.shown != isMark.shown || wasMark.box != isMark.box ||
                               wasMark.arrow != isMark.arrow || wasMark.textTopLeft != isMark.textTopLeft ||
                               from.markTexts[i] != to.markTexts[i];
        if (!barMoved && !markMoved) continue;
        const QRect area = barExtent(was, depth) | barExtent(is, depth) | markExtent(wasMark) | markExtent(isMark);
        if (!area.isEmpty()) areas.push_back(area);
    }
    return areas;
}

void BarChart::contentChanged()
{
    // Asks the screen for what moved alone when the paint to come can redraw just that; a refill
    // in steps (clear, then add after add) compares each step with the picture, so the rectangles
    // asked for cover every change since.
    if (!m_shown || !isVisible() || !redrawsOver(m_shown->key, currentKey())) {
        m_next.reset();
        update();
        return;
    }
    m_next = frameFor(currentKey());
    // One rectangle around them: each rectangle is a request of its own to the display server.
    QRect changed;
    for (const QRect& area : changedAreas(*m_shown, *m_next)) changed |= area;
    update(changed);
}

const QImage& BarChart::markBox(const ChartMark& mark, const QString& text, int scale)
{
    // Keyed by the text alone: the box's size follows from the text in the shown settings.
    auto found = m_markBoxes.find(text);
    if (found != m_markBoxes.end() && found->size() == mark.box.size() * scale) return *found;
    if (m_markBoxes.size() >= kMostMarkBoxes) m_markBoxes.clear();
    return *m_markBoxes.insert(text, paintBarChartMarkBox(mark, text, m_series.settings().marks, scale));
}

void BarChart::dropPicture()
{
    m_picture = QImage();
    m_ground = QImage();
    m_shown.reset();
    m_next.reset();
    m_labelWidths.clear();
    m_markWidths.clear();
    m_markBoxes.clear();
}

void BarChart::paintWhole(Frame frame)
{
    // The ground waits for the first change of values: a chart that never changes never needs it.
    m_ground = QImage();
    m_markBoxes.clear();
    const qreal ratio = frame.key.devicePixelRatio;
    m_picture = QImage(size() * ratio, QImage::Format_RGB32);
    m_picture.setDevicePixelRatio(ratio);
    QPainter picturePainter(&m_picture);
    paintTo(picturePainter, size());
    m_shown = std::move(frame);
}

void BarChart::paintChanges(Frame frame)
{
    const int scale = int(frame.key.devicePixelRatio);
    if (m_ground.isNull()) {
        m_ground = QImage(m_picture.size(), QImage::Format_RGB32);
        m_ground.setDevicePixelRatio(scale);
        QPainter groundPainter(&m_ground);
        paintBarChartGround(frame.key.settings, frame.key.points, frame.layout, size(), groundPainter);
    }
    const BarSeriesSettings& series = frame.key.seriesSettings;
    const ChartLayout& layout = frame.layout;
    // Each rectangle that changed is drawn as a whole paint would leave it: the ground, then every
    // bar, then every mark, each kept inside the rectangle, so what lies outside stays as it was,
    // and where two rectangles overlap both draw the same pixels.
    for (const QRect& area : changedAreas(*m_shown, frame)) {
        const QRect pixels = scaled(area, scale).intersected(m_picture.rect());
        if (pixels.isEmpty()) continue;
        copyPixels(m_ground, pixels.topLeft(), m_picture, pixels);
        fillBarChartBars(m_picture, scale, pixels, layout, frame.key.points, series, m_gradients);
        for (std::size_t i = 0; series.marks.visible && i < layout.marks.size(); ++i) {
            const ChartMark& mark = layout.marks[i];
            if (!mark.shown || !markExtent(mark).intersects(area)) continue;
            fillBarChartArrow(m_picture, scale, pixels, mark, series.marks);
            const QRect box = scaled(mark.box, scale);
            const QRect inside = box.intersected(pixels);
            if (!inside.isEmpty())
                copyPixels(markBox(mark, frame.markTexts[i], scale), inside.topLeft() - box.topLeft(), m_picture,
                           inside);
        }
    }
    m_shown = std::move(frame);
}

void BarChart::paintEvent(QPaintEvent* event)
{
    // The picture is brought up to the present content, then copied wherever the screen asks.
    PictureKey key = currentKey();
    if (!m_shown || !(m_shown->key == key)) {
        std::optional<Frame> next = std::move(m_next);
        m_next.reset();
        if (!next || !(next->key == key)) next.reset();
        if (m_shown && redrawsOver(m_shown->key, key))
            paintChanges(next ? std::move(*next) : frameFor(std::move(key)));
        else
            paintWhole(next ? std::move(*next) : frameFor(std::move(key)));
    }
    QPainter painter(this);
    const qreal ratio = m_picture.devicePixelRatio();
    for (const QRect& area : event->region())
        painter.drawImage(area, m_picture, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void BarChart::changeEvent(QEvent* event)
{
    // The chart's fonts take what they leave unset from the application's, and a style or palette
    // may change how text is drawn: the whole chart is drawn again, nothing kept measured.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        dropPicture();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

} // namespace kit
