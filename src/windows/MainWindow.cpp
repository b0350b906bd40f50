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

QFont CaptionFont(const Caption& c)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    return font;
}

std::string Utf8(const QString& text)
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
    p.setColor(QPalette::Window, QColor::fromRgb(kBaseColor));
    setPalette(p);
    setAutoFillBackground(true);
    kit::PrepareMaskedWindow(this); // rounded corners also where the mask cuts only input

    // Bottom to top: gradient, outline, then everything else.
    CreateFrame();
    CreatePictures();
    CreateCaptions();
    CreateMailLink();
    CreateCommandBar();
    CreateCharts();
    CreateValueFields();

    m_mover = new kit::WindowMover(this, {true, kMagEffect, true});
    for (QWidget* w : std::initializer_list<QWidget*>{m_measuredCard, m_estimatesCard}) m_mover->Exclude(w);
    for (QWidget* w : InputFields()) m_mover->Exclude(w);
    for (QWidget* w : ResultBoxes()) m_mover->Exclude(w);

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
    m_services.htmlHelp = &kit::HtmlHelp;

    applyWindowRegion();
}

MainWindow::~MainWindow() = default;

void MainWindow::applyWindowRegion()
{
    setMask(kit::RoundRectRegion(kRegionBox.left(), kRegionBox.top(), kRegionBox.right() + 1, kRegionBox.bottom() + 1,
                                 kRegionCorner, kRegionCorner));
    update();
}

void MainWindow::CreateFrame()
{
    m_background = new kit::GradientBackground(this, {QColor::fromRgb(kGradientStart), QColor::fromRgb(kGradientEnd),
                                                      kit::GradientDirection::sHorizontal, true});
    m_background->setObjectName(QStringLiteral("GradForm1"));
    m_outline = new kit::OutlineShape(this, {kOutlinePenWidth, Qt::white});
    m_outline->setObjectName(QStringLiteral("Shape1"));
}

void MainWindow::CreatePictures()
{
    m_wordmark = new QLabel(this);
    m_wordmark->setObjectName(QString::fromLatin1(kWordmark.name));
    const QPixmap wordmark = kit::LoadPixmap(QString::fromLatin1(kWordmark.resource));
    m_wordmark->setPixmap(wordmark);
    m_wordmark->setGeometry(QRect(kWordmark.pos, wordmark.deviceIndependentSize().toSize()));

    kit::GreyLogoSettings logo;
    logo.PictureOriginal = kit::LoadImage(QString::fromLatin1(kLogo.resource));
    logo.PicGrayScale = true;
    logo.Transparent = true;
    logo.AutoSize = true;
    m_greyLogo = new kit::GreyLogo(this, logo);
    m_greyLogo->setObjectName(QString::fromLatin1(kLogo.name));
    m_greyLogo->move(kLogo.pos);
}

void MainWindow::CreateMailLink()
{
    kit::LinkLabelSettings link;
    link.Normal.Caption = QString::fromUtf8(author::kMail);
    link.Normal.Font = QFont(QStringLiteral("Arial"));
    link.Normal.Font.setPixelSize(kMailLink.pixelSize);
    link.Normal.FontColor = QColor::fromRgb(kMailLink.color);
    link.Normal.Alignment = Qt::AlignLeft;
    link.Normal.Layout = Qt::AlignVCenter;
    link.Hover = link.Normal;
    link.Hover.Font.setUnderline(true);
    link.Hover.FontColor = QColor::fromRgb(kMailLink.hoverColor);
    link.Url = QStringLiteral("mailto:") + QString::fromUtf8(author::kMail);
    m_mailLink = new kit::LinkLabel(this, link);
    m_mailLink->setObjectName(QString::fromLatin1(kMailLink.name));
    m_mailLink->setGeometry(kMailLink.box);
}

void MainWindow::CreateCommandBar()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCommandCaptionPixels);
    for (std::size_t i = 0; i < CommandButtons().size(); ++i) {
        const CommandButton& def = CommandButtons()[i];
        auto* icon = new kit::ClickableImage(this, kit::LoadPixmap(QString::fromLatin1(def.resource)));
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

int MainWindow::AskConfirmation(const char* question)
{
    return kit::ConfirmationDialog::Ask(this, QString::fromUtf8(question), m_services.confirmation);
}

void MainWindow::copyResults()
{
    if (AskConfirmation(kCopyQuestion) != kit::ConfirmationDialog::mrYes) return;
    QGuiApplication::clipboard()->setText(m_resultsBuffer);
}

void MainWindow::printReport()
{
    if (AskConfirmation(kPrintQuestion) != kit::ConfirmationDialog::mrYes) return;
    if (!m_services.reportPage) return;
    m_services.reportPage->PrintFromFields({m_ctField->text(), m_hdlField->text(), m_tgField->text(),
                                            m_apoA1Field->text(), m_apoBField->text(), m_amorisBox->text(),
                                            m_friedewaldBox->text(), m_hattoriBox->text(), m_planellaBox->text(),
                                            m_wagnerBox->text()},
                                           *m_measuredChart, *m_estimatesChart);
}

void MainWindow::showHelp()
{
    m_services.htmlHelp(nullptr, QString::fromLatin1(kHelpFile), kit::HH_DISPLAY_INDEX, 0);
}

void MainWindow::showAbout()
{
    if (m_services.aboutWindow) m_services.aboutWindow->ShowOver(this);
}

void MainWindow::askToQuit()
{
    if (AskConfirmation(kQuitQuestion) != kit::ConfirmationDialog::mrYes) return;
    m_services.terminate();
}

void MainWindow::CreateCaptions()
{
    for (const Caption& c : Captions()) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(c.name));
        label->setGeometry(c.box);
        label->setFont(CaptionFont(c));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(c.color));
        label->setPalette(p);
        label->setAlignment(c.alignment);
        label->setText(QString::fromUtf8(c.text));
    }
    findChild<QLabel*>(QString::fromLatin1(kCreditName))
        ->setText(QStringLiteral("Logiciel d\u00e9velopp\u00e9 par le ") + QString::fromUtf8(author::kTitleAndName));
}

void MainWindow::CreateCharts()
{
    std::array<kit::RoundedCard**, 2> panels = {&m_measuredCard, &m_estimatesCard};
    std::array<kit::BarChart**, 2> charts = {&m_measuredChart, &m_estimatesChart};
    for (std::size_t i = 0; i < ChartCards().size(); ++i) {
        const ChartCard& card = ChartCards()[i];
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
    m_measuredSeries = &m_measuredChart->Series();
    m_estimatesSeries = &m_estimatesChart->Series();
}

void MainWindow::CreateValueFields()
{
    const int textHeight = QFontMetrics(font()).height();
    const kit::SpinEditSettings spin{kMinValue, kMaxValue, kIncrement, kPrecision, kExponentDigits};
    const kit::FlatEditLook inputLook{Qt::white, Qt::white, QColor(0xA0, 0x96, 0x83)};
    std::array<kit::FlatSpinEdit**, 5> inputs = {&m_ctField, &m_hdlField, &m_tgField, &m_apoA1Field, &m_apoBField};
    for (std::size_t i = 0; i < main_window::InputFields().size(); ++i) {
        const InputField& def = main_window::InputFields()[i];
        auto* edit = new kit::FlatSpinEdit(spin, inputLook, &lipid::ParseValue, this);
        edit->setObjectName(QString::fromLatin1(def.name));
        edit->setAccessibleName(QString::fromUtf8(def.accessibleName));
        edit->setGeometry(QRect(def.pos, QSize(kFieldWidth, std::max(kInputFieldMinHeight, textHeight + 7))));
        edit->setFocusPolicy(Qt::NoFocus); // never a Tab stop; only a right-click focuses it
        edit->SetValue(def.initialValue);
        *inputs[i] = edit;
    }

    const kit::FlatEditLook resultLook{QColor::fromRgb(kResultColor), QColor::fromRgb(kResultColor),
                                       QColor(0xA0, 0x96, 0x83)};
    std::array<kit::FlatEdit**, 5> results = {&m_amorisBox, &m_friedewaldBox, &m_hattoriBox, &m_planellaBox,
                                              &m_wagnerBox};
    std::array<kit::FlatEdit*, 5> tabCycle{};
    for (std::size_t i = 0; i < main_window::ResultBoxes().size(); ++i) {
        const ResultBox& def = main_window::ResultBoxes()[i];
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
    for (kit::FlatSpinEdit* edit : InputFields())
        connect(edit, &kit::FlatSpinEdit::changed, this, &MainWindow::recalculate);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Centred on the primary screen the first time only; the user moves it afterwards.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(kit::CentreOver(QRect(QPoint(0, 0), screen->size()), size()));
    // The keyboard focus starts on the first chart card, so no field shows a selection.
    m_measuredCard->setFocus(Qt::ActiveWindowFocusReason);
    // The one start-up recalculation: every field, chart and the buffer exist, the user has not
    // acted yet.
    kit::Guarded([this] { recalculate(); });
}

void MainWindow::recalculate()
{
    const char sep = kit::CurrentNumberSymbols().DecimalSeparator;
    auto read = [sep](const kit::FlatSpinEdit* edit) { return lipid::ParseValue(Utf8(edit->text()), sep); };
    // One field after the other: values read before a failing one stay stored.
    m_input.CT = read(m_ctField);
    m_input.HDL = read(m_hdlField);
    m_input.TG = read(m_tgField);
    m_input.APOA1 = read(m_apoA1Field);
    m_input.APOB = read(m_apoBField);

    m_estimates = lipid::ComputeEstimates(m_input);
    const std::array<double, 5> estimates = {m_estimates.AMORIS, m_estimates.FRIEDEWALD, m_estimates.HATTORI,
                                             m_estimates.PLANELLA, m_estimates.WAGNER};
    const auto boxes = ResultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetTextIfDifferent(QString::fromStdString(lipid::FormatEstimate(estimates[i], sep)));

    const std::array<double, 5> measured = {m_input.CT, m_input.HDL, m_input.TG, m_input.APOA1, m_input.APOB};
    m_measuredSeries->Clear();
    for (std::size_t i = 0; i < 5; ++i)
        m_measuredSeries->Add(measured[i], QString::fromLatin1(MeasuredPoints()[i].label),
                              QColor::fromRgb(MeasuredPoints()[i].color));
    m_estimatesSeries->Clear();
    for (std::size_t i = 0; i < 5; ++i)
        m_estimatesSeries->Add(estimates[i], QString::fromLatin1(EstimatePoints()[i].label),
                               QColor::fromRgb(EstimatePoints()[i].color));

    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        texts[i] = Utf8(InputFields()[i]->text());
        texts[5 + i] = Utf8(boxes[i]->text());
    }
    lipid::FieldTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
    m_resultsBuffer = QString::fromStdString(lipid::BuildResultsText(views));
    ++m_recalculations;
}
