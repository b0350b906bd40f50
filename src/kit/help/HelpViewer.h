// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help viewer window: contents, keyword index and full-text search beside the page pane, for
// one help file read in-process. The file is read off the window thread; a file that cannot be
// used still gets its window, which says why. What a viewer was like when it closed (size,
// place, tab, zoom) is what the next one of the run starts with; nothing is written to disk.
#pragma once

#include "Sitemap.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace kit {

class ChmFile;
class FrameWatch;
class HelpFileLoad;
class HelpIndexPane;
class HelpPageBrowser;
class HelpSearchPane;
class PageFindBar;
class PrintService;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    enum Tab { ContentsTab, IndexTab, SearchTab };
    static constexpr QSize kDefaultSize{880, 600};

    // Starts reading the file at path (HelpFileLoad): when the read ends within the window
    // thread's short wait, the window is ready on return; otherwise it says it is reading, and
    // fills itself, or shows the failure, once the read ends or its time is up.
    HelpViewer(const QString& path, QWidget* caller);
    ~HelpViewer() override;

    QString fileName() const { return m_fileName; }
    // The failure shown instead of the file (a French message naming it); empty while the file
    // is read and once it is shown.
    QString failure() const { return m_failure; }
    bool loading() const { return m_load != nullptr; }
    // The window that asked for this viewer; null when the application itself did.
    QWidget* caller() const { return m_caller; }

    // The index side with the start page. Asked while the file is read, done once it is.
    void showIndex();
    // The page of a context number: the start page for 0. The file carries no context map, so
    // another number shows the start page too and says so in the status line.
    void showContext(int context);

    void showPage(const QString& path);
    // A search result: the page, with the words beginning with the terms marked.
    void showSearchResult(const QString& path, const QStringList& terms);

    // Before the window is first shown: its size and place where the last viewer of the run was
    // closed, else centred over the given window (none: the screen), wholly inside the screen's
    // available area either way, and again once the window manager has framed it.
    void placeOver(QWidget* window);

    // The page shown, on the default printer (Ctrl+P), off the window thread as the main
    // window prints; the status line says where it went, the error box why nothing was printed
    // (told even when the viewer was closed meanwhile).
    void printPage();
    bool printing() const { return m_printing; }
    // The printing system: the machine's unless a test stands in. Called on the print's thread.
    std::function<std::unique_ptr<PrintService>()> openPrintService;

    // What closed viewers left for the next (tests start each case afresh).
    static void forgetRemembered();

signals:
    // The read ended: the file is shown, or its failure is.
    void loaded();
    // A print ended: accepted by the printing system, or failed and reported.
    void printed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Request { None, Index, Context };

    // The window, in steps: the tool bar, the contents/index/search tabs and the page pane are
    // made first, in the order they take the focus, then wired to each other.
    void build();
    QHBoxLayout* buildToolBar();
    QWidget* buildTabs();
    QWidget* buildPagePane();
    void connectToolBar();
    void connectPanes();
    void chainPaneFocus();
    void addShortcuts();
    // The tabs, Home and Print: usable once the file is read.
    void setBrowsable(bool browsable);
    void checkLoad();
    void finishLoad();
    void open(const QByteArray& bytes);
    void showFailure(const QString& failure);
    void serveRequest();
    void chooseTab(Tab requested);
    void focusTab(int tab);
    void followLink(const QUrl& link);
    void pageChanged();
    void fillContents(const std::vector<SitemapEntry>& contents, std::map<QString, QString>& names);
    static QTreeWidgetItem* contentsItem(const SitemapEntry& entry, std::map<QString, QString>& names);
    // The start page a request asked for, and what the status line says with it.
    struct StartPage {
        QString path;
        QString status;
    };
    void showStartPage(const StartPage& start);
    void placeByFrame();

    std::shared_ptr<const ChmFile> m_file; // null until read, and when the file could not be used
    std::unique_ptr<HelpFileLoad> m_load;  // while the file is read
    QTimer m_loadCheck;
    QString m_fileName;
    QString m_failure;
    QPointer<QWidget> m_caller;
    Request m_request = Request::None;
    int m_requestedContext = 0;
    bool m_printing = false;
    int m_rememberedTab = -1;             // the tab the last viewer closed on, until the first request
    std::optional<StartPage> m_startPage; // asked for before the window was first shown
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    HelpIndexPane* m_index = nullptr;
    HelpSearchPane* m_search = nullptr;
    HelpPageBrowser* m_browser = nullptr;
    PageFindBar* m_findBar = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
    QToolButton* m_print = nullptr;
    QLabel* m_status = nullptr;

    // Placement: the area and the window it was placed over, and whether the frame was known.
    QRect m_area;
    QRect m_over;
    QRect m_rememberedPlace; // outer rectangle; invalid when placed over m_over
    bool m_placedByFrame = true;
    FrameWatch* m_frameWatch = nullptr;
};

} // namespace kit
