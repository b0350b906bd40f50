// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A printed report of one page: a detail band of elements placed in tenths of a millimetre from
// the sheet's top-left corner, sent to the default printer without a dialog or a preview. The
// band is taken on the window thread; the printing system is talked to, and the page produced,
// on a thread of the print's own, so that nothing the system does can hold the windows.
#pragma once

#include "BackgroundPrint.h"
#include "PrintService.h"

#include <QColor>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kit {

// A rectangle in tenths of a millimetre, measured from the sheet's top-left corner.
struct ReportRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const ReportRect&) const = default;
};

// How positions on the sheet become printer pixels. The painter's origin is the corner of the
// printable area, so each position loses the unprintable offset of its side: the page stays put
// relative to the physical sheet edge, whatever margin the printer cannot reach.
struct ReportPageMap {
    int dpiX = 96;
    int dpiY = 96;
    int offsetX = 0; // unprintable offsets, in printer pixels
    int offsetY = 0;

    int x(double tenths) const;
    int y(double tenths) const;
    QRect rect(const ReportRect& rect) const;

    // The resolution and unprintable offsets of a page device set up for a job.
    static ReportPageMap of(const QPagedPaintDevice& device);
};

// What an element leaves on a page of the given geometry, with everything it needs taken as
// values at the moment its band was printed: later changes of the report cannot alter a page in
// production, and the page can be painted on another thread.
using ReportPaint = std::function<void(QPainter&, const ReportPageMap&)>;

// An element of a band.
class ReportElement {
public:
    ReportElement(QString name, const ReportRect& rect) : m_name(std::move(name)), m_rect(rect) {}
    virtual ~ReportElement() = default;
    ReportElement(const ReportElement&) = delete;
    ReportElement& operator=(const ReportElement&) = delete;

    const QString& name() const { return m_name; }
    const ReportRect& rect() const { return m_rect; }

    // Takes what the element will leave on the page; may throw, which abandons the job.
    virtual ReportPaint print() const = 0;

private:
    QString m_name;
    ReportRect m_rect;
};

struct ReportPageSettings {
    QPageSize::PageSizeId paperSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double leftMargin = 100; // tenths of a millimetre
    double topMargin = 100;
    double rightMargin = 100;
    double bottomMargin = 100;
    int copies = 1;

    bool operator==(const ReportPageSettings&) const = default;
};

// The one detail band: placed at the top-left margin corner and filled before its elements.
struct ReportBandSettings {
    double width = 0; // tenths of a millimetre
    double height = 0;
    QColor background = Qt::white;

    bool operator==(const ReportBandSettings&) const = default;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    QString reportTitle; // the print job's name
    ReportPageSettings page;
    ReportBandSettings detailBand;
    // Opens the printing system for one print; called on the print's thread. Tests give their own.
    PrintServiceOpener openPrintService;

    // Runs at the start of every print, before the band is taken: the moment to fill the elements
    // whose content comes from elsewhere. What it throws abandons the print and is reported.
    std::function<void()> beforePrint;

    // Appends an element to the detail band; elements print in the order they were added.
    template <class Element, class... Args> Element& add(Args&&... args)
    {
        auto element = std::make_unique<Element>(std::forward<Args>(args)...);
        Element& added = *element;
        m_elements.push_back(std::move(element));
        return added;
    }
    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    template <class Element> Element* find(const QString& name) const
    {
        for (const auto& element : m_elements)
            if (element->name() == name) return dynamic_cast<Element*>(element.get());
        return nullptr;
    }

    // The band's place on the sheet, in tenths of a millimetre.
    ReportRect bandRect() const { return {page.leftMargin, page.topMargin, detailBand.width, detailBand.height}; }

    // Takes the band and returns at once; the rest of the print runs on its own thread, and
    // finished() follows its end. Nothing is handed to the printer until the whole page has been
    // produced. Every way the print can come to nothing (no printer, no answer, a refusal, a
    // failure of the band) reaches the error box with what happened and why; a request made
    // while a print runs prints nothing and says so.
    void print();
    bool printing() const { return m_printing; }

    // The page as a PDF document, for a sheet whose printer cannot reach the given margins
    // (millimetres). Runs on any thread.
    static QByteArray producePage(const PrintJobSettings& job, const std::vector<ReportPaint>& band,
                                  const QMarginsF& unprintable);

signals:
    // A print ended: accepted by the printing system, or failed and reported.
    void finished();

private:
    std::vector<ReportPaint> printBand() const;
    void finish(const PrintOutcome& outcome);

    std::vector<std::unique_ptr<ReportElement>> m_elements;
    bool m_printing = false;
};

} // namespace kit
