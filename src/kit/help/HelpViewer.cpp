// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpViewer.h"

#include "BackgroundPrint.h"
#include "ChmFile.h"
#include "EventGuard.h"
#include "FrameWatch.h"
#include "HelpFileLoad.h"
#include "HelpIcons.h"
#include "HelpIndexPane.h"
#include "HelpPageBrowser.h"
#include "HelpSearchPane.h"
#include "PageFindBar.h"
#include "PageLimits.h"
#include "PagePrinting.h"
#include "ViewerPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr int kPathRole = Qt::UserRole;
// The window's title while no file names one: before it is read, when it has none, when it fails.
const QString kUntitled = QStringLiteral("Aide");
constexpr std::chrono::milliseconds kLoadCheckInterval{20};

// What the last viewer of the run was like when it closed.
struct Remembered {
    bool known = false;
    QPoint frameTopLeft;
    QSize size; // inside the frame
    int tab = -1;
    int zoom = 100;
};

Remembered& rememberedViewer()
{
    static Remembered memory;
    return memory;
}

// A contents or index file's bytes, read with the file so that a damaged one is told on opening;
// empty when the file has none.
QByteArray readSitemapBytes(const ChmFile& file, const QString& path)
{
    if (path.isEmpty() || !file.contains(path)) return {};
    const std::optional<QByteArray> bytes = file.read(path);
    if (!bytes) throw ChmError::damaged(file.fileName(), path + QStringLiteral(" illisible"));
    return *bytes;
}

std::vector<SitemapEntry> parseSitemap(const QByteArray& bytes)
{
    return bytes.isEmpty() ? std::vector<SitemapEntry>{} : Sitemap::parse(ChmFile::decodeText(bytes));
}

// The file the last viewer of the run opened. The file is read again for each viewer, as it may
// have changed; when its bytes have not, the viewer shares what the last one opened, with the
// pages, style sheet and pictures it has already decompressed.
struct OpenedFile {
    QString fileName;
    QByteArray bytes;
    std::shared_ptr<const ChmFile> file;
};

OpenedFile& lastOpened()
{
    static OpenedFile opened;
    return opened;
}

std::shared_ptr<const ChmFile> openedFile(const QString& fileName, const QByteArray& bytes)
{
    const OpenedFile& last = lastOpened();
    if (last.file && last.fileName == fileName && last.bytes == bytes) return last.file;
    return std::make_shared<const ChmFile>(fileName, bytes);
}

// Only a file that opened is kept: one that failed is checked afresh.
void rememberOpened(const QString& fileName, const QByteArray& bytes, const std::shared_ptr<const ChmFile>& file)
{
    lastOpened() = OpenedFile{fileName, bytes, file};
}

QToolButton* barButton(const QString& text, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QString noticePage(const QString& heading, const QString& body)
{
    return QStringLiteral("<html><body><h2>%1</h2>%2</body></html>").arg(heading, body);
}

} // namespace

HelpViewer::HelpViewer(const QString& path, QWidget* caller) : m_fileName(path), m_caller(caller)
{
    build();
    addShortcuts();
    m_frameWatch = new FrameWatch(this, [this] { placeByFrame(); });
    if (rememberedViewer().known) {
        m_rememberedTab = rememberedViewer().tab;
        m_browser->setZoom(rememberedViewer().zoom);
    }
    m_loadCheck.setInterval(kLoadCheckInterval);
    connect(&m_loadCheck, &QTimer::timeout, this, [this] { guarded([this] { checkLoad(); }); });

    m_load = std::make_unique<HelpFileLoad>(path);
    if (m_load->wait(currentHelpReadLimits().windowWait)) {
        finishLoad();
        return;
    }
    m_browser->showMessage(noticePage(QStringLiteral("Lecture du fichier d'aide…"),
                                      QStringLiteral("<p>%1</p><p>L'aide s'affichera dès que le fichier sera lu. "
                                                     "Le calcul et les autres commandes restent disponibles.</p>")
                                          .arg(path.toHtmlEscaped())));
    m_loadCheck.start();
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::build()
{
    setWindowFlag(Qt::Window);
    // The viewer never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAccessibleName(QStringLiteral("Aide"));
    setWindowTitle(kUntitled);
    resize(kDefaultSize);

    QHBoxLayout* bar = buildToolBar();
    QWidget* tabs = buildTabs();
    QWidget* pagePane = buildPagePane();
    auto* splitter = new QSplitter;
    splitter->addWidget(tabs);
    splitter->addWidget(pagePane);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 620});

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    // Nothing to browse until the file is read.
    setBrowsable(false);
    connectToolBar();
    connectPanes();
}

QHBoxLayout* HelpViewer::buildToolBar()
{
    m_back = barButton(QStringLiteral("Précédent"), styleIcon(style(), QStyle::SP_ArrowBack), this);
    m_forward = barButton(QStringLiteral("Suivant"), styleIcon(style(), QStyle::SP_ArrowForward), this);
    m_home = barButton(QStringLiteral("Accueil"), homeIcon(), this);
    m_print = barButton(QStringLiteral("Imprimer"), QIcon::fromTheme(QStringLiteral("document-print")), this);
    m_back->setObjectName(QStringLiteral("back"));
    m_forward->setObjectName(QStringLiteral("forward"));
    m_home->setObjectName(QStringLiteral("home"));
    m_print->setObjectName(QStringLiteral("print"));
    m_back->setToolTip(QStringLiteral("Page précédente (Alt+Gauche)"));
    m_forward->setToolTip(QStringLiteral("Page suivante (Alt+Droite)"));
    m_home->setToolTip(QStringLiteral("Page d'accueil de l'aide"));
    m_print->setToolTip(QStringLiteral("Imprimer la page (Ctrl+P)"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_home);
    bar->addStretch();
    bar->addWidget(m_print);
    return bar;
}

QWidget* HelpViewer::buildTabs()
{
    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->header()->hide();

    m_index = new HelpIndexPane;
    m_index->setObjectName(QStringLiteral("index"));

    m_search = new HelpSearchPane;
    m_search->setObjectName(QStringLiteral("search"));

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(m_contents, QStringLiteral("&Sommaire"));
    m_tabs->addTab(m_index, QStringLiteral("&Index"));
    m_tabs->addTab(m_search, QStringLiteral("&Rechercher"));
    return m_tabs;
}

QWidget* HelpViewer::buildPagePane()
{
    m_browser = new HelpPageBrowser;
    m_browser->setObjectName(QStringLiteral("page"));
    m_findBar = new PageFindBar(m_browser);
    auto* pagePane = new QWidget;
    auto* pageLayout = new QVBoxLayout(pagePane);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_browser, 1);
    pageLayout->addWidget(m_findBar);
    return pagePane;
}

void HelpViewer::setBrowsable(bool browsable)
{
    m_tabs->setEnabled(browsable);
    m_home->setEnabled(browsable);
    m_print->setEnabled(browsable);
}

void HelpViewer::connectToolBar()
{
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_home, &QToolButton::clicked, this,
            [this] { guarded([this] { showPage(m_file ? m_file->defaultTopic() : QString()); }); });
    connect(m_print, &QToolButton::clicked, this, [this] { guarded([this] { printPage(); }); });
}

void HelpViewer::connectPanes()
{
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { guarded([&] { followLink(link); }); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { guarded([this] { pageChanged(); }); });
    connect(m_browser, &HelpPageBrowser::zoomChanged, this, [this](int percent) {
        m_status->setText(QStringLiteral("Zoom\u00a0: %1\u00a0%").arg(QString::number(percent)));
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, &HelpViewer::focusTab);
    // A contents entry opens its page when clicked, or chosen with the keyboard.
    const auto showItem = [this](QTreeWidgetItem* item) {
        guarded([&] { showPage(item->data(0, kPathRole).toString()); });
    };
    connect(m_contents, &QTreeWidget::itemActivated, this, showItem);
    connect(m_contents, &QTreeWidget::itemClicked, this, showItem);
    connect(m_index, &HelpIndexPane::pageRequested, this,
            [this](const QString& path) { guarded([&] { showPage(path); }); });
    connect(m_index, &HelpIndexPane::built, this, &HelpViewer::chainPaneFocus);
    connect(m_search, &HelpSearchPane::built, this, &HelpViewer::chainPaneFocus);
    connect(m_search, &HelpSearchPane::pageRequested, this,
            [this](const QString& path, const QStringList& terms) { guarded([&] { showSearchResult(path, terms); }); });
}

void HelpViewer::chainPaneFocus()
{
    // The index and search tabs make their widgets late: Tab goes through them in the tabs' order.
    m_search->chainFocusAfter(m_index->chainFocusAfter(m_contents));
}

void HelpViewer::addShortcuts()
{
    // Window-wide, so that they work wherever the focus is in the viewer.
    const auto add = [this](const QList<QKeySequence>& keys, auto action) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [action] { guarded(action); });
    };
    add({Qt::Key_Escape}, [this] {
        if (m_findBar->isVisible() && m_findBar->isAncestorOf(focusWidget()))
            m_findBar->dismiss();
        else
            close();
    });
    add({QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] { close(); });
    add({QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { m_browser->backward(); });
    add({QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { m_browser->forward(); });
    add({QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { m_findBar->open(); });
    add({Qt::Key_F3}, [this] { m_findBar->findNext(); });
    add({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { m_findBar->findPrevious(); });
    // "+" is a shifted key on most layouts (then it arrives with Shift held), and some users
    // press Ctrl+= for it; "0" is a shifted key on French keyboards.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
         QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { m_browser->stepZoomIn(); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { m_browser->stepZoomOut(); });
    add({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)},
        [this] { m_browser->setZoom(100); });
    add({QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { printPage(); });
}

void HelpViewer::checkLoad()
{
    if (m_load && m_load->ended()) finishLoad();
}

void HelpViewer::finishLoad()
{
    m_loadCheck.stop();
    const QString failure = m_load->failure();
    const QByteArray bytes = m_load->bytes();
    m_load.reset();
    if (failure.isEmpty()) {
        try {
            open(bytes);
        } catch (const ChmError& error) {
            showFailure(QString::fromStdString(error.what()));
        }
    } else {
        showFailure(failure);
    }
    serveRequest();
    emit loaded();
}

void HelpViewer::open(const QByteArray& bytes)
{
    std::shared_ptr<const ChmFile> file = openedFile(m_fileName, bytes);
    const QString start = file->defaultTopic();
    // A start page past the page limits is not decompressed to be checked: the page pane refuses it.
    const std::optional<quint64> startLength = start.isEmpty() ? std::nullopt : file->length(start);
    if (!startLength || (*startLength <= quint64(kPageLimits.bytes) && !file->read(start)))
        throw ChmError::damaged(m_fileName, QStringLiteral("page d'accueil illisible"));
    const std::vector<SitemapEntry> contents = parseSitemap(readSitemapBytes(*file, file->contentsFile()));
    const QByteArray keywords = readSitemapBytes(*file, file->indexFile());
    rememberOpened(m_fileName, bytes, file);
    m_file = std::move(file);

    std::map<QString, QString> pageNames;
    fillContents(contents, pageNames);
    m_index->setKeywords([keywords] { return parseSitemap(keywords); });
    m_browser->setFile(m_file.get());
    m_search->setFile(m_file.get(), std::move(pageNames));
    setWindowTitle(m_file->title().isEmpty() ? kUntitled : m_file->title());
    setBrowsable(true);
}

void HelpViewer::showFailure(const QString& failure)
{
    m_failure = failure;
    setWindowTitle(kUntitled);
    m_browser->showMessage(
        noticePage(QStringLiteral("Aide indisponible"),
                   QStringLiteral("<p>%1</p><p>Le fichier d'aide n'a pas été ouvert. Le calcul et les "
                                  "autres commandes fonctionnent normalement&nbsp;; pour retrouver "
                                  "l'aide, réinstallez le programme.</p>")
                       .arg(failure.toHtmlEscaped())));
}

void HelpViewer::fillContents(const std::vector<SitemapEntry>& contents, std::map<QString, QString>& names)
{
    // Built apart and given to the tree at once, every entry open: the tree then lays itself out
    // once, when shown, rather than at each entry and again for expandAll.
    QList<QTreeWidgetItem*> top;
    top.reserve(qsizetype(contents.size()));
    for (const SitemapEntry& entry : contents) top << contentsItem(entry, names);
    m_contents->addTopLevelItems(top);
    for (QTreeWidgetItemIterator it(m_contents, QTreeWidgetItemIterator::HasChildren); *it; ++it)
        (*it)->setExpanded(true);
}

QTreeWidgetItem* HelpViewer::contentsItem(const SitemapEntry& entry, std::map<QString, QString>& names)
{
    auto* item = new QTreeWidgetItem(QStringList{entry.name});
    const QString path = HelpPageBrowser::sitemapPath(entry.local);
    item->setData(0, kPathRole, path);
    if (!path.isEmpty()) names.emplace(path.toLower(), entry.name);
    for (const SitemapEntry& child : entry.children) item->addChild(contentsItem(child, names));
    return item;
}

void HelpViewer::showIndex()
{
    m_request = Request::Index;
    if (!loading()) serveRequest();
}

void HelpViewer::showContext(int context)
{
    m_request = Request::Context;
    m_requestedContext = context;
    if (!loading()) serveRequest();
}

void HelpViewer::serveRequest()
{
    const Request request = std::exchange(m_request, Request::None);
    if (request == Request::None) return;
    chooseTab(request == Request::Index ? IndexTab : ContentsTab);
    if (!m_file) return;
    StartPage start{m_file->defaultTopic(), {}};
    if (request == Request::Context && m_requestedContext != 0) {
        start.status = QStringLiteral("Aucune rubrique n'est associée au contexte %1\u00a0: page d'accueil affichée.")
                           .arg(m_requestedContext);
    }
    // Before the window is first shown the page pane has no width yet: a page set now would be
    // laid out once at a guessed width and again at its own.
    m_startPage.reset();
    if (isVisible())
        showStartPage(start);
    else
        m_startPage = std::move(start);
}

void HelpViewer::showStartPage(const StartPage& start)
{
    showPage(start.path);
    if (!start.status.isEmpty()) m_status->setText(start.status);
}

void HelpViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_startPage) guarded([this] { showStartPage(*std::exchange(m_startPage, std::nullopt)); });
}

void HelpViewer::chooseTab(Tab requested)
{
    // A viewer opened again comes back on the tab it was closed on; later requests choose.
    const int tab = m_rememberedTab >= 0 ? m_rememberedTab : requested;
    m_rememberedTab = -1;
    m_tabs->setCurrentIndex(tab);
    focusTab(tab);
}

void HelpViewer::focusTab(int tab)
{
    // A tab chosen with Alt+letter or the mouse is ready for typing.
    if (!m_file) return;
    if (tab == IndexTab)
        m_index->field()->setFocus();
    else if (tab == SearchTab)
        m_search->field()->setFocus();
}

void HelpViewer::showPage(const QString& path)
{
    if (!m_file || path.isEmpty()) return;
    // A page asked for before the window is shown comes after the start page, as it would have.
    if (m_startPage) showStartPage(*std::exchange(m_startPage, std::nullopt));
    const QUrl url = HelpPageBrowser::resolve(QStringLiteral("/"), QUrl(path));
    if (url.isValid()) m_browser->setSource(url);
}

void HelpViewer::showSearchResult(const QString& path, const QStringList& terms)
{
    showPage(path);
    m_browser->markWords(terms);
    m_status->setText(m_browser->markedWordCount() == 1
                          ? QStringLiteral("1 mot trouvé dans la page")
                          : QStringLiteral("%1 mots trouvés dans la page").arg(m_browser->markedWordCount()));
}

void HelpViewer::printPage()
{
    if (!m_file) return;
    if (m_printing) throw std::runtime_error(viewerSentence(printStillRunning()).toStdString());
    QString title = m_browser->documentTitle();
    if (title.isEmpty()) title = windowTitle();
    const std::unique_ptr<QTextDocument> page = m_browser->printableCopy();
    QByteArray document;
    try {
        document = pagePdf(*page, title);
    } catch (const PrintFailure& failure) {
        throw std::runtime_error(viewerSentence(failure).toStdString());
    }
    m_printing = true;
    m_status->setText(QStringLiteral("Impression de la page…"));
    // The application hears the end, so that a failure is told even once this window is gone.
    printInBackground(
        QCoreApplication::instance(), openPrintService ? openPrintService : systemPrintService(),
        PrintJobSettings{title}, [document](const QMarginsF&) { return document; },
        [viewer = QPointer<HelpViewer>(this)](const PrintOutcome& outcome) {
            if (outcome.failure) reportFailure(std::runtime_error(viewerSentence(*outcome.failure).toStdString()));
            if (!viewer) return;
            viewer->m_printing = false;
            viewer->m_status->setText(
                outcome.failure
                    ? QString()
                    : QStringLiteral("Page envoyée à l'imprimante %1.").arg(quotedQueueName(outcome.queue)));
            emit viewer->printed();
        });
}

void HelpViewer::followLink(const QUrl& link)
{
    const QUrl target = HelpPageBrowser::resolve(m_browser->currentPage(), link);
    if (!target.isValid()) {
        m_status->setText(
            QStringLiteral("Lien hors du fichier d'aide, non suivi\u00a0: %1").arg(link.toDisplayString()));
        return;
    }
    m_browser->setSource(target);
}

void HelpViewer::pageChanged()
{
    m_status->clear();
    const QString page = m_browser->currentPage();
    // Keep the contents tree on the page shown, without navigating again.
    const QSignalBlocker blocker(m_contents);
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, kPathRole).toString().compare(page, Qt::CaseInsensitive) == 0) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
    m_contents->clearSelection();
}

void HelpViewer::placeOver(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    m_area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kDefaultSize);
    m_over = window ? window->frameGeometry() : QRect();
    const Remembered& memory = rememberedViewer();
    m_rememberedPlace = memory.known ? QRect(memory.frameTopLeft, memory.size) : QRect();
    // The frame is not known before the window manager has taken the window: placed without it
    // first, then again by placeByFrame.
    const QRect outer = m_rememberedPlace.isValid() ? keepInside(m_area, m_rememberedPlace)
                                                    : kit::placeOver(m_area, m_over, kDefaultSize);
    resize(outer.size());
    move(outer.topLeft()); // places the frame's corner
    m_placedByFrame = false;
    m_frameWatch->restart();
}

void HelpViewer::placeByFrame()
{
    if (m_placedByFrame) return;
    const QRect frame = frameGeometry();
    m_placedByFrame = true;
    const QSize border = frame.size() - size();
    const QSize wanted = (m_rememberedPlace.isValid() ? m_rememberedPlace.size() : kDefaultSize) + border;
    const QRect outer = m_rememberedPlace.isValid() ? keepInside(m_area, QRect(m_rememberedPlace.topLeft(), wanted))
                                                    : kit::placeOver(m_area, m_over, wanted);
    if (outer.size() - border != size()) resize(outer.size() - border);
    if (outer.topLeft() != pos()) move(outer.topLeft());
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    Remembered& memory = rememberedViewer();
    memory.known = true;
    memory.frameTopLeft = pos();
    memory.size = size();
    if (m_file) memory.tab = m_tabs->currentIndex();
    memory.zoom = m_browser->zoom();
    QWidget::closeEvent(event);
}

void HelpViewer::forgetRemembered()
{
    rememberedViewer() = Remembered{};
}

} // namespace kit
