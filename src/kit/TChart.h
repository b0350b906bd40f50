// A bar chart showing one series. It takes no input.
#pragma once

#include "kit/TBarSeries.h"

#include <QWidget>

namespace kit {

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    TBarSeries& Series() { return m_series; }
    const TBarSeries& Series() const { return m_series; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBarSeries m_series;
};

} // namespace kit
