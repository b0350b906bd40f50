// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A printed report of one page: a detail band of elements placed in tenths of a millimetre from
// the sheet's top-left corner, sent to the default printer without a dialog or a preview.
#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace kit {

// A rectangle in tenths of a millimetre, measured from the sheet's top-left corner.
struct ReportRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    bool operator==(const ReportRect&) const = default;
};

// How positions on the sheet become printer pixels. The painter's origin is the corner of the
// printable area, so each position loses the unprintable offset of its side: the page stays put
// relative to the physical sheet edge, whatever margin the printer cannot reach.
struct ReportPageMap {
    int DpiX = 96;
    int DpiY = 96;
    int OffsetX = 0; // unprintable offsets, in printer pixels
    int OffsetY = 0;

    int X(double tenths) const;
    int Y(double tenths) const;
    QRect Rect(const ReportRect& rect) const;

    // The resolution and unprintable offsets of a printer set up for a job.
    static ReportPageMap Of(const QPrinter& printer);
};

// What an element leaves on the page, with everything it needs taken at the moment its band
// was printed, so that later changes of the report cannot alter a page already produced.
using ReportPaint = std::function<void(QPainter&)>;

// An element of a band.
class ReportElement {
public:
    ReportElement(QString name, const ReportRect& rect) : m_name(std::move(name)), m_rect(rect) {}
    virtual ~ReportElement() = default;
    ReportElement(const ReportElement&) = delete;
    ReportElement& operator=(const ReportElement&) = delete;

    const QString& Name() const { return m_name; }
    const ReportRect& Rect() const { return m_rect; }

    // Prints the element for a page of the given geometry; may throw, which abandons the job.
    virtual ReportPaint Print(const ReportPageMap& map) const = 0;

private:
    QString m_name;
    ReportRect m_rect;
};

struct ReportPageSettings {
    QPageSize::PageSizeId PaperSize = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double LeftMargin = 100; // tenths of a millimetre
    double TopMargin = 100;
    double RightMargin = 100;
    double BottomMargin = 100;
    int Copies = 1;

    bool operator==(const ReportPageSettings&) const = default;
};

// The one detail band: placed at the top-left margin corner and filled before its elements.
struct ReportBandSettings {
    double Width = 0; // tenths of a millimetre
    double Height = 0;
    QColor Color = Qt::white;

    bool operator==(const ReportBandSettings&) const = default;
};

// The outside world of printing. Tests give a list of their own and a page device writing a PDF.
struct PrinterServices {
    std::function<QStringList()> PrinterNames;
    std::function<QString()> DefaultPrinterName;
    // A printer set to the named queue, in its high resolution.
    std::function<std::shared_ptr<QPrinter>(const QString& printerName)> OpenPrinter;
    // Lets the message loop run between the steps of a print.
    std::function<void()> ProcessEvents;

    static PrinterServices System();
};

class Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString ReportTitle; // the print job's name
    ReportPageSettings Page;
    ReportBandSettings DetailBand;
    PrinterServices Printer = PrinterServices::System();

    // Called twice per print: with MoreData true before the band is printed, then with false.
    std::function<void(Report& sender, bool& moreData)> OnNeedData;

    // Appends an element to the detail band; elements print in the order they were added.
    template <class Element, class... Args> Element& Add(Args&&... args)
    {
        auto element = std::make_unique<Element>(std::forward<Args>(args)...);
        Element& added = *element;
        m_elements.push_back(std::move(element));
        return added;
    }
    const std::vector<std::unique_ptr<ReportElement>>& Elements() const { return m_elements; }
    template <class Element> Element* Find(const QString& name) const
    {
        for (const auto& element : m_elements)
            if (element->Name() == name) return dynamic_cast<Element*>(element.get());
        return nullptr;
    }

    // The band's place on the sheet, in tenths of a millimetre.
    ReportRect BandRect() const { return {Page.LeftMargin, Page.TopMargin, DetailBand.Width, DetailBand.Height}; }

    // Produces the page on the default printer. Ignored while a print runs, and does nothing
    // at all when no printer is installed. A failure raised while the page is produced leaves
    // no job behind and is passed on to the caller.
    void Print();
    bool Printing() const { return m_printing; }

private:
    void SetUpJob(QPrinter& printer) const;
    std::vector<ReportPaint> PrintBand(const ReportPageMap& map) const;
    void NeedData(bool& moreData);
    void LetEventsRun() const;

    std::vector<std::unique_ptr<ReportElement>> m_elements;
    bool m_printing = false;
};

} // namespace kit
