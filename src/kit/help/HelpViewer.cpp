// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpViewer.h"

#include "ChmFile.h"
#include "EventGuard.h"
#include "HelpPageBrowser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr int PathRole = Qt::UserRole;

// Inside-file path of a sitemap's page name: relative to the file's root.
QString SitemapPath(const QString& local)
{
    const QUrl url = HelpPageBrowser::Resolve(QStringLiteral("/"), QUrl(local));
    return url.isValid() ? url.path() : QString();
}

QToolButton* NavigationButton(const QString& text, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

HelpViewer::HelpViewer(std::unique_ptr<ChmFile> file, QWidget* caller)
    : m_file(std::move(file)), m_fileName(m_file->FileName()), m_caller(caller)
{
    const QString start = m_file->DefaultTopic();
    if (start.isEmpty() || !m_file->Read(start)) {
        throw ChmError(QStringLiteral("Le fichier d'aide %1 est endommagé : page d'accueil illisible")
                           .arg(m_file->FileName())
                           .toStdString());
    }
    Build(ReadSitemap(m_file->ContentsFile()), ReadSitemap(m_file->IndexFile()));
    setWindowTitle(m_file->Title().isEmpty() ? QStringLiteral("Aide") : m_file->Title());
}

HelpViewer::HelpViewer(const QString& fileName, const QString& failure, QWidget* caller)
    : m_fileName(fileName), m_failure(failure), m_caller(caller)
{
    Build({}, {});
    setWindowTitle(QStringLiteral("Aide"));
    // Nothing to browse: only the message is left active.
    m_tabs->setEnabled(false);
    m_keyword->setEnabled(false);
    m_home->setEnabled(false);
    m_browser->setHtml(QStringLiteral("<html><body><h2>Aide indisponible</h2><p>%1</p>"
                                      "<p>Le fichier d'aide n'a pas été ouvert. Le calcul et les autres "
                                      "commandes fonctionnent normalement&nbsp;; pour retrouver l'aide, "
                                      "réinstallez le programme.</p></body></html>")
                           .arg(failure.toHtmlEscaped()));
}

void HelpViewer::Build(const std::vector<SitemapEntry>& contents, const std::vector<SitemapEntry>& keywords)
{
    setWindowFlag(Qt::Window);
    // The viewer never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAccessibleName(QStringLiteral("Aide"));
    resize(880, 600);

    auto* back = NavigationButton(QStringLiteral("Précédent"), QStyle::SP_ArrowBack, this);
    auto* forward = NavigationButton(QStringLiteral("Suivant"), QStyle::SP_ArrowForward, this);
    auto* home = NavigationButton(QStringLiteral("Accueil"), QStyle::SP_DirHomeIcon, this);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(home);
    m_home = home;
    bar->addStretch();

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->header()->hide();
    AddContents(m_contents->invisibleRootItem(), contents);
    m_contents->expandAll();

    auto* indexPane = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPane);
    m_keyword = new QLineEdit;
    m_keyword->setObjectName(QStringLiteral("keyword"));
    auto* prompt = new QLabel(QStringLiteral("&Tapez le mot clé à rechercher :"));
    prompt->setBuddy(m_keyword);
    m_keywords = new QListWidget;
    m_keywords->setObjectName(QStringLiteral("keywords"));
    AddKeywords(keywords, 0);
    auto* display = new QPushButton(QStringLiteral("&Afficher"));
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(m_keywords, 1);
    indexLayout->addWidget(display, 0, Qt::AlignRight);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(m_contents, QStringLiteral("&Sommaire"));
    m_tabs->addTab(indexPane, QStringLiteral("&Index"));

    m_browser = m_file ? new HelpPageBrowser(*m_file) : new HelpPageBrowser;
    m_browser->setObjectName(QStringLiteral("page"));

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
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

    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(home, &QToolButton::clicked, this,
            [this] { Guarded([this] { ShowPage(m_file ? m_file->DefaultTopic() : QString()); }); });
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Guarded([&] { FollowLink(link); }); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { Guarded([this] { PageChanged(); }); });
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Guarded([&] { ShowPage(item->data(0, PathRole).toString()); }); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Guarded([&] { ShowPage(item->data(0, PathRole).toString()); }); });
    connect(m_keyword, &QLineEdit::textEdited, this,
            [this](const QString& text) { Guarded([&] { FindKeyword(text); }); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { Guarded([this] { ShowKeyword(); }); });
    connect(m_keywords, &QListWidget::itemActivated, this, [this] { Guarded([this] { ShowKeyword(); }); });
    connect(display, &QPushButton::clicked, this, [this] { Guarded([this] { ShowKeyword(); }); });
}

HelpViewer::~HelpViewer() = default;

std::vector<SitemapEntry> HelpViewer::ReadSitemap(const QString& path) const
{
    if (path.isEmpty() || !m_file->Contains(path)) return {};
    const std::optional<QByteArray> bytes = m_file->Read(path);
    if (!bytes) {
        throw ChmError(QStringLiteral("Le fichier d'aide %1 est endommagé : %2 illisible")
                           .arg(m_file->FileName(), path)
                           .toStdString());
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(*bytes);
    if (utf8.hasError()) text = QString::fromLatin1(*bytes);
    return Sitemap::Parse(text);
}

void HelpViewer::AddContents(QTreeWidgetItem* parent, const std::vector<SitemapEntry>& entries)
{
    for (const SitemapEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(parent, QStringList{entry.Name});
        item->setData(0, PathRole, SitemapPath(entry.Local));
        AddContents(item, entry.Children);
    }
}

void HelpViewer::AddKeywords(const std::vector<SitemapEntry>& entries, int depth)
{
    for (const SitemapEntry& entry : entries) {
        auto* item = new QListWidgetItem(QString(depth * 4, u' ') + entry.Name, m_keywords);
        item->setData(PathRole, SitemapPath(entry.Local));
        AddKeywords(entry.Children, depth + 1);
    }
}

void HelpViewer::ShowIndex()
{
    m_tabs->setCurrentIndex(1);
    if (!m_file) return;
    ShowPage(m_file->DefaultTopic());
    m_keyword->setFocus();
}

void HelpViewer::ShowContext(quintptr context)
{
    m_tabs->setCurrentIndex(0);
    if (!m_file) return;
    ShowPage(m_file->DefaultTopic());
    if (context != 0) {
        m_status->setText(
            QStringLiteral("Aucune rubrique n'est associée au contexte %1 : page d'accueil affichée.").arg(context));
    }
}

void HelpViewer::ShowPage(const QString& path)
{
    if (!m_file || path.isEmpty()) return;
    const QUrl url = HelpPageBrowser::Resolve(QStringLiteral("/"), QUrl(path));
    if (url.isValid()) m_browser->setSource(url);
}

void HelpViewer::FollowLink(const QUrl& link)
{
    const QUrl target = HelpPageBrowser::Resolve(m_browser->CurrentPage(), link);
    if (!target.isValid()) {
        m_status->setText(QStringLiteral("Lien hors du fichier d'aide, non suivi : %1").arg(link.toDisplayString()));
        return;
    }
    m_browser->setSource(target);
}

void HelpViewer::PageChanged()
{
    m_status->clear();
    const QString page = m_browser->CurrentPage();
    // Keep the contents tree on the page shown, without navigating again.
    const QSignalBlocker blocker(m_contents);
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, PathRole).toString().compare(page, Qt::CaseInsensitive) == 0) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
    m_contents->clearSelection();
}

void HelpViewer::FindKeyword(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < m_keywords->count(); ++i) {
        QListWidgetItem* item = m_keywords->item(i);
        if (item->text().trimmed().startsWith(wanted, Qt::CaseInsensitive)) {
            m_keywords->setCurrentItem(item);
            m_keywords->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpViewer::ShowKeyword()
{
    if (const QListWidgetItem* item = m_keywords->currentItem()) ShowPage(item->data(PathRole).toString());
}

} // namespace kit
