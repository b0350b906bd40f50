// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpSearchPane.h"

#include "ChmFile.h"
#include "EventGuard.h"
#include "HelpPageBrowser.h"
#include "LazyPane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kit {

namespace {

// Each result carries its page's path under this role, since the title it shows need not be
// unique.
constexpr int kPathRole = Qt::UserRole;

// A page read only for its text: it loads nothing, so its style sheet and pictures are not
// looked for anywhere.
class TextOnlyDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

bool isPage(const QString& path)
{
    return path.endsWith(u".htm", Qt::CaseInsensitive) || path.endsWith(u".html", Qt::CaseInsensitive);
}

} // namespace

HelpSearchPane::HelpSearchPane(QWidget* parent) : QWidget(parent)
{
    // The layout is set empty at once; build() fetches it back and relies on it being a
    // QVBoxLayout.
    new QVBoxLayout(this);
}

void HelpSearchPane::build()
{
    // m_text doubles as the sign that the widgets exist. Both field() and every showEvent() come
    // through here, and a second pass would double the widgets and their connections.
    if (m_text) return;
    // Made when first needed, most often never: the viewer opens faster without them.
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_text->setClearButtonEnabled(true);
    auto* prompt = new QLabel(QStringLiteral("&Mots à rechercher\u00A0:"), this);
    prompt->setBuddy(m_text);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("searchStatus"));
    m_status->setWordWrap(true);
    m_display = new QPushButton(QStringLiteral("A&fficher"), this);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(prompt);
    layout->addWidget(m_text);
    layout->addWidget(m_status);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_display, 0, Qt::AlignRight);

    // The filter and the connections come after all the widgets are made, because their handlers
    // use m_results and m_status without checking them.
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this] { guarded([this] { search(); }); });
    connect(m_text, &QLineEdit::returnPressed, this, [this] { guarded([this] { openCurrent(); }); });
    connect(m_results, &QListWidget::itemActivated, this, [this] { guarded([this] { openCurrent(); }); });
    connect(m_display, &QPushButton::clicked, this, [this] { guarded([this] { openCurrent(); }); });
    showBuilt(this);
    // Sent last, so that a receiver can already call chainFocusAfter() and find the widgets.
    emit built();
}

QLineEdit* HelpSearchPane::field()
{
    build();
    return m_text;
}

QWidget* HelpSearchPane::chainFocusAfter(QWidget* previous) const
{
    if (!m_text) return previous;
    for (QWidget* next :
         {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_results), static_cast<QWidget*>(m_display)}) {
        // setTabOrder links one pair at a time, so each widget becomes the predecessor of the
        // next.
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return previous;
}

void HelpSearchPane::setFile(const ChmFile* file, std::map<QString, QString> pageNames)
{
    // Only the pointer is kept: the file must outlive its use here, or be replaced by another
    // call.
    m_file = file;
    m_pageNames = std::move(pageNames);
    m_index.reset();
    // A pane already on screen gets no showEvent to start the reading, so it is done now.
    if (isVisible()) buildIndex();
}

SearchIndex HelpSearchPane::indexPages(const ChmFile& file, const std::map<QString, QString>& pageNames)
{
    SearchIndex index;
    for (const QString& path : file.paths()) {
        if (!isPage(path)) continue;
        // A page the pane would refuse is not searched either: the toolkit never reads it.
        const HelpPageBrowser::FilePage read = HelpPageBrowser::readPage(file, path);
        if (read.state != HelpPageBrowser::FilePage::Readable) continue;
        TextOnlyDocument page;
        page.setHtml(read.html);
        // Line breaks and runs of spaces become single spaces, and a title of blanks alone becomes
        // empty and takes the fallback below.
        QString title = page.metaInformation(QTextDocument::DocumentTitle).simplified();
        if (title.isEmpty()) {
            // The keys of pageNames have to be lower-case paths for this to find them. Failing
            // that, the file name serves: "/html/Intro.htm" gives "Intro.htm", and a path without
            // a slash is kept whole.
            const auto named = pageNames.find(path.toLower());
            title = named != pageNames.end() ? named->second : path.mid(path.lastIndexOf(u'/') + 1);
        }
        index.add(path, title, page.toPlainText());
    }
    return index;
}

void HelpSearchPane::buildIndex()
{
    // The pages are read once for each setFile(); later calls return at once. Without a file the
    // index stays unset.
    if (m_file && !m_index) m_index = indexPages(*m_file, m_pageNames);
}

void HelpSearchPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded([this] {
        build();
        buildIndex();
    });
}

void HelpSearchPane::search()
{
    m_results->clear();
    const QString query = m_text->text();
    // Punctuation alone yields no term and leaves the status blank rather than saying that nothing
    // was found. The test on m_file also ensures that m_index is set when it is used below.
    if (searchTerms(query).isEmpty() || !m_file) {
        m_status->clear();
        return;
    }
    buildIndex();
    const std::vector<SearchResult> results = m_index->find(query);
    for (const SearchResult& result : results) {
        // Given the list as parent, the item adds itself at the end, which keeps the order of the
        // ranking; the list owns it and clear() deletes it.
        auto* item = new QListWidgetItem(result.title, m_results);
        item->setData(kPathRole, result.path);
    }
    if (results.empty()) {
        m_status->setText(QStringLiteral("Aucune page ne contient ces mots."));
        return;
    }
    m_status->setText(results.size() == 1 ? QStringLiteral("1 page trouvée")
                                          : QStringLiteral("%1 pages trouvées").arg(QString::number(results.size())));
    // The best page is made current, so Enter in the field opens it straight away.
    m_results->setCurrentRow(0);
}

void HelpSearchPane::openCurrent()
{
    const QListWidgetItem* item = m_results->currentItem();
    // With no results there is no current item, and Enter does nothing.
    if (!item) return;
    emit pageRequested(item->data(kPathRole).toString(), searchTerms(m_text->text()));
}

bool HelpSearchPane::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down in the field go through the results, as in a list under a search box.
    if (watched == m_text && event->type() == QEvent::KeyPress && m_results->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // The row stops at either end instead of wrapping: with five results, Down on row 4
            // stays on 4. The count tested above keeps the upper bound from falling below 0, which
            // std::clamp requires.
            const int row =
                std::clamp(m_results->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, m_results->count() - 1);
            m_results->setCurrentRow(row);
            // The key is consumed here, so the focus stays in the field and typing can go on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kit
