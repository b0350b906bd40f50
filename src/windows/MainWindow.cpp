// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "MainWindow.h"

#include "AboutWindow.h"
#include "Author.h"
#include "MainWindowDefinition.h"
#include "ReportPage.h"

#include "BarChart.h"
#include "BarSeries.h"
#include "ClickableImage.h"
#include "CloseRequestWatcher.h"
#include "Compositor.h"
#include "EventGuard.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "GradientBackground.h"
#include "GreyLogo.h"
#include "HelpFile.h"
#include "HtmlHelp.h"
#include "LinkLabel.h"
#include "NumberSymbols.h"
#include "OutlineShape.h"
#include "Pictures.h"
#include "Placement.h"
#include "PopupMenu.h"
#include "ResultsText.h"
#include "RoundRectRegion.h"
#include "RoundedCard.h"
#include "WindowMover.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using namespace main_window;

namespace {

QFont captionFont(const Caption& c)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    return font;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(kClientSize);
    QFont font(QString::fromLatin1(kDefaultFontFamily));
    font.setPixelSize(kDefaultFontPixels);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(kBaseColour));
    setPalette(p);
    setAutoFillBackground(true);
    kit::prepareMaskedWindow(this); // rounded corners also where the mask cuts only input

    // Bottom to top: gradient, outline, then everything else.
    createFrame();
    createPictures();
    createCaptions();
    createMailLink();
    createCommandBar();
    createCharts();
    createValueFields();

    m_mover = new kit::WindowMover(this, {true, kMagEffect, true});
    for (QWidget* w : std::initializer_list<QWidget*>{m_measuredCard, m_estimatesCard}) m_mover->exclude(w);
    for (QWidget* w : inputFields()) m_mover->exclude(w);
    for (QWidget* w : resultBoxes()) m_mover->exclude(w);

    m_mover->setObjectName(QStringLiteral("Magnetic1"));
    m_quitMenu = new kit::PopupMenu(this);
    m_quitMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_quitMenu, &kit::PopupMenu::requested, this, &MainWindow::askToQuit);
    m_help = new kit::HelpFile(this, {QString::fromLatin1(kHelpFile)});
    m_help->setObjectName(QStringLiteral("HHComp1"));
    m_services.terminate = [] { QCoreApplication::quit(); };
    // A close request from the system ends the program, also while a question is open.
    m_closeRequest = std::make_unique<kit::CloseRequestWatcher>(this);
    // exit() ends every loop, nested ones too
    connect(m_closeRequest.get(), &kit::CloseRequestWatcher::closeRequested, [] { QCoreApplication::exit(0); });
    m_services.htmlHelp = &kit::htmlHelp;

    applyWindowRegion();
}

MainWindow::~MainWindow() = default;

void MainWindow::applyWindowRegion()
{
    setMask(kit::roundRectRegion(kRegionBox.left(), kRegionBox.top(), kRegionBox.right() + 1, kRegionBox.bottom() + 1,
                                 kRegionCorner, kRegionCorner));
    update();
}

void MainWindow::createFrame()
{
    m_background = new kit::GradientBackground(this, {QColor::fromRgb(kGradientStart), QColor::fromRgb(kGradientEnd),
                                                      kit::GradientDirection::Horizontal, true});
    m_background->setObjectName(QStringLiteral("GradForm1"));
    m_outline = new kit::OutlineShape(this, {kOutlinePenWidth, Qt::white});
    m_outline->setObjectName(QStringLiteral("Shape1"));
}

void MainWindow::createPictures()
{
    m_wordmark = new QLabel(this);
    m_wordmark->setObjectName(QString::fromLatin1(kWordmark.name));
    const QPixmap wordmark = kit::loadPixmap(QString::fromLatin1(kWordmark.resource));
    m_wordmark->setPixmap(wordmark);
    m_wordmark->setGeometry(QRect(kWordmark.pos, wordmark.deviceIndependentSize().toSize()));

    kit::GreyLogoSettings logo;
    logo.pictureOriginal = kit::loadImage(QString::fromLatin1(kLogo.resource));
    logo.picGreyScale = true;
    logo.transparent = true;
    logo.autoSize = true;
    m_greyLogo = new kit::GreyLogo(this, logo);
    m_greyLogo->setObjectName(QString::fromLatin1(kLogo.name));
    m_greyLogo->move(kLogo.pos);
}

void MainWindow::createMailLink()
{
    kit::LinkLabelSettings link;
    link.normal.caption = QString::fromUtf8(author::kMail);
    link.normal.font = QFont(QStringLiteral("Arial"));
    link.normal.font.setPixelSize(kMailLink.pixelSize);
    link.normal.fontColour = QColor::fromRgb(kMailLink.colour);
    link.normal.alignment = Qt::AlignLeft;
    link.normal.layout = Qt::AlignVCenter;
    link.hover = link.normal;
    link.hover.font.setUnderline(true);
    link.hover.fontColour = QColor::fromRgb(kMailLink.hoverColour);
    link.url = QStringLiteral("mailto:") + QString::fromUtf8(author::kMail);
    m_mailLink = new kit::LinkLabel(this, link);
    m_mailLink->setObjectName(QString::fromLatin1(kMailLink.name));
    m_mailLink->setGeometry(kMailLink.box);
}

void MainWindow::createCommandBar()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCommandCaptionPixels);
    for (std::size_t i = 0; i < commandButtons().size(); ++i) {
        const CommandButton& def = commandButtons()[i];
        auto* icon = new kit::ClickableImage(this, kit::loadPixmap(QString::fromLatin1(def.resource)));
        icon->setObjectName(QString::fromLatin1(def.iconName));
        icon->setAccessibleName(QString::fromLatin1(def.caption));
        icon->move(def.left, kIconTop);
        switch (def.command) {
        case Command::Copy:
            connect(icon, &kit::ClickableImage::clicked, this, &MainWindow::copyResults);
            break;
        case Command::Print:
            connect(icon, &kit::ClickableImage::clicked, this, &MainWindow::printReport);
            break;
        case Command::Help:
            connect(icon, &kit::ClickableImage::clicked, this, &MainWindow::showHelp);
            break;
        case Command::About:
            connect(icon, &kit::ClickableImage::clicked, this, &MainWindow::showAbout);
            break;
        case Command::Quit:
            connect(icon, &kit::ClickableImage::clicked, this, &MainWindow::askToQuit);
            break;
        }
        m_commandIcons[i] = icon;

        auto* caption = new QLabel(QString::fromLatin1(def.caption), this);
        caption->setObjectName(QString::fromLatin1(def.captionName));
        caption->setGeometry(QRect(QPoint(def.captionLeft, kCommandCaptionTop), kCommandCaptionSize));
        caption->setFont(font);
        caption->setAlignment(Qt::AlignCenter);
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        caption->setPalette(p);
    }
}

int MainWindow::askConfirmation(const char* question)
{
    return kit::ConfirmationDialog::ask(this, QString::fromUtf8(question), m_services.confirmation);
}

void MainWindow::copyResults()
{
    if (askConfirmation(kCopyQuestion) != kit::ConfirmationDialog::kMrYes) return;
    QGuiApplication::clipboard()->setText(m_resultsBuffer);
}

void MainWindow::printReport()
{
    if (askConfirmation(kPrintQuestion) != kit::ConfirmationDialog::kMrYes) return;
    if (!m_services.reportPage) return;
    m_services.reportPage->printFromFields({m_ctField->text(), m_hdlField->text(), m_tgField->text(),
                                            m_apoA1Field->text(), m_apoBField->text(), m_amorisBox->text(),
                                            m_friedewaldBox->text(), m_hattoriBox->text(), m_planellaBox->text(),
                                            m_wagnerBox->text()},
                                           *m_measuredChart, *m_estimatesChart);
}

void MainWindow::showHelp()
{
    m_services.htmlHelp(nullptr, QString::fromLatin1(kHelpFile), kit::HelpRequest::index());
}

void MainWindow::showAbout()
{
    if (m_services.aboutWindow) m_services.aboutWindow->showOver(this);
}

void MainWindow::askToQuit()
{
    if (askConfirmation(kQuitQuestion) != kit::ConfirmationDialog::kMrYes) return;
    m_services.terminate();
}

void MainWindow::createCaptions()
{
    for (const Caption& c : captions()) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(c.name));
        label->setGeometry(c.box);
        label->setFont(captionFont(c));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(c.colour));
        label->setPalette(p);
        label->setAlignment(c.alignment);
        label->setText(QString::fromUtf8(c.text));
    }
    findChild<QLabel*>(QString::fromLatin1(kCreditName))
        ->setText(QStringLiteral("Logiciel d\u00e9velopp\u00e9 par le ") + QString::fromUtf8(author::kTitleAndName));
}

void MainWindow::createCharts()
{
    std::array<kit::RoundedCard**, 2> panels = {&m_measuredCard, &m_estimatesCard};
    std::array<kit::BarChart**, 2> charts = {&m_measuredChart, &m_estimatesChart};
    for (std::size_t i = 0; i < chartCards().size(); ++i) {
        const ChartCard& card = chartCards()[i];
        auto* panel = new kit::RoundedCard(this);
        panel->setObjectName(QString::fromLatin1(card.panelName));
        panel->setGeometry(card.panel);
        auto* chart = new kit::BarChart(panel);
        chart->setObjectName(QString::fromLatin1(card.chartName));
        chart->setAccessibleName(QString::fromUtf8(card.accessibleName));
        chart->setGeometry(card.chart);
        *panels[i] = panel;
        *charts[i] = chart;
    }
    m_measuredSeries = &m_measuredChart->series();
    m_estimatesSeries = &m_estimatesChart->series();
}

void MainWindow::createValueFields()
{
    const int textHeight = QFontMetrics(font()).height();
    const kit::SpinEditSettings spin{kMinValue, kMaxValue, kIncrement, kPrecision, kExponentDigits};
    const kit::FlatEditLook inputLook{Qt::white, Qt::white, QColor(0xA0, 0x96, 0x83)};
    std::array<kit::FlatSpinEdit**, 5> inputs = {&m_ctField, &m_hdlField, &m_tgField, &m_apoA1Field, &m_apoBField};
    for (std::size_t i = 0; i < main_window::inputFields().size(); ++i) {
        const InputField& def = main_window::inputFields()[i];
        auto* edit = new kit::FlatSpinEdit(spin, inputLook, &lipid::parseValue, this);
        edit->setObjectName(QString::fromLatin1(def.name));
        edit->setAccessibleName(QString::fromUtf8(def.accessibleName));
        edit->setGeometry(QRect(def.pos, QSize(kFieldWidth, std::max(kInputFieldMinHeight, textHeight + 7))));
        edit->setFocusPolicy(Qt::NoFocus); // never a Tab stop; only a right-click focuses it
        edit->setValue(def.initialValue);
        *inputs[i] = edit;
    }

    const kit::FlatEditLook resultLook{QColor::fromRgb(kResultColour), QColor::fromRgb(kResultColour),
                                       QColor(0xA0, 0x96, 0x83)};
    std::array<kit::FlatEdit**, 5> results = {&m_amorisBox, &m_friedewaldBox, &m_hattoriBox, &m_planellaBox,
                                              &m_wagnerBox};
    std::array<kit::FlatEdit*, 5> tabCycle{};
    for (std::size_t i = 0; i < main_window::resultBoxes().size(); ++i) {
        const ResultBox& def = main_window::resultBoxes()[i];
        auto* box = new kit::FlatEdit(resultLook, this);
        box->setObjectName(QString::fromLatin1(def.name));
        box->setAccessibleName(QString::fromUtf8(def.accessibleName));
        box->setGeometry(QRect(def.pos, QSize(kFieldWidth, textHeight + 6)));
        box->setFocusPolicy(Qt::TabFocus);
        *results[i] = box;
        tabCycle[std::size_t(def.tabPlace - 1)] = box;
    }
    for (std::size_t i = 0; i + 1 < tabCycle.size(); ++i) setTabOrder(tabCycle[i], tabCycle[i + 1]);

    // Bound only now, after the initial values: loading the window recalculates nothing.
    for (kit::FlatSpinEdit* edit : inputFields())
        connect(edit, &kit::FlatSpinEdit::changed, this, &MainWindow::recalculate);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Centred on the primary screen the first time only; the user moves it afterwards.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(kit::centreOver(QRect(QPoint(0, 0), screen->size()), size()));
    // The keyboard focus starts on the first chart card, so no field shows a selection.
    m_measuredCard->setFocus(Qt::ActiveWindowFocusReason);
    // The one start-up recalculation: every field, chart and the buffer exist, the user has not
    // acted yet.
    kit::guarded([this] { recalculate(); });
}

void MainWindow::recalculate()
{
    const char sep = kit::currentNumberSymbols().decimalSeparator;
    auto read = [sep](const kit::FlatSpinEdit* edit) { return lipid::parseValue(utf8(edit->text()), sep); };
    // One field after the other: values read before a failing one stay stored.
    m_input.ct = read(m_ctField);
    m_input.hdl = read(m_hdlField);
    m_input.tg = read(m_tgField);
    m_input.apoA1 = read(m_apoA1Field);
    m_input.apoB = read(m_apoBField);

    m_estimates = lipid::computeEstimates(m_input);
    const std::array<double, 5> estimates = {m_estimates.amoris, m_estimates.friedewald, m_estimates.hattori,
                                             m_estimates.planella, m_estimates.wagner};
    const auto boxes = resultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setTextIfDifferent(QString::fromStdString(lipid::formatEstimate(estimates[i], sep)));

    const std::array<double, 5> measured = {m_input.ct, m_input.hdl, m_input.tg, m_input.apoA1, m_input.apoB};
    m_measuredSeries->clear();
    for (std::size_t i = 0; i < 5; ++i)
        m_measuredSeries->add(measured[i], QString::fromLatin1(measuredPoints()[i].label),
                              QColor::fromRgb(measuredPoints()[i].colour));
    m_estimatesSeries->clear();
    for (std::size_t i = 0; i < 5; ++i)
        m_estimatesSeries->add(estimates[i], QString::fromLatin1(estimatePoints()[i].label),
                               QColor::fromRgb(estimatePoints()[i].colour));

    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        texts[i] = utf8(inputFields()[i]->text());
        texts[5 + i] = utf8(boxes[i]->text());
    }
    lipid::FieldTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
    m_resultsBuffer = QString::fromStdString(lipid::buildResultsText(views));
    ++m_recalculations;
}
