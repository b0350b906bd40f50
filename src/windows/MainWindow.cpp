// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "MainWindow.h"

#include "AboutWindow.h"
#include "Author.h"
#include "BorderlessWindow.h"
#include "MainWindowDefinition.h"
#include "ReportPage.h"

#include "AccessibleWidget.h"
#include "BarChart.h"
#include "BarSeries.h"
#include "ClickableImage.h"
#include "CloseRequestWatcher.h"
#include "Estimators.h"
#include "EventGuard.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "Frame.h"
#include "GradientBackground.h"
#include "HelpFile.h"
#include "HtmlHelp.h"
#include "NumberSymbols.h"
#include "OutlineShape.h"
#include "Pictures.h"
#include "Placement.h"
#include "PopupMenu.h"
#include "ResultsText.h"
#include "RoundedCard.h"
#include "WindowKeys.h"
#include "WindowMover.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using namespace main_window;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    QFont font(QString::fromLatin1(kDefaultFontFamily));
    font.setPixelSize(kDefaultFontPixels);
    setFont(font);
    borderless::prepareWindow(*this, kClientSize, kBaseColour);

    // Bottom to top: gradient, outline, then everything else.
    createFrame();
    createPictures();
    createLabels();
    borderless::addLink(*this, kMailLink);
    createCommandBar();
    createCharts();
    createValueFields();
    createKeys();

    auto* mover = new kit::WindowMover(this, {true, kSnapDistance, true});
    for (QWidget* w : std::initializer_list<QWidget*>{m_measuredCard, m_estimatesCard}) mover->exclude(w);
    for (QWidget* w : inputFields()) mover->exclude(w);
    for (QWidget* w : resultBoxes()) mover->exclude(w);

    mover->setObjectName(QStringLiteral("Magnetic1"));
    auto* quitMenu = new kit::PopupMenu(this);
    quitMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(quitMenu, &kit::PopupMenu::requested, this, kit::guardedSlot([this] { askToQuit(); }));
    auto* help = new kit::HelpFile(this, {QString::fromLatin1(kHelpFile)}); // F1
    help->setObjectName(QStringLiteral("HHComp1"));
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
    borderless::applyRegion(*this, kRegion);
    update();
}

void MainWindow::createFrame()
{
    auto* gradient = new kit::GradientBackground(this, main_window::background());
    gradient->setObjectName(QStringLiteral("GradForm1"));
    auto* shape = new kit::OutlineShape(this, main_window::outline());
    shape->setObjectName(QStringLiteral("Shape1"));
}

void MainWindow::createPictures()
{
    borderless::addPicture(*this, kWordmark);
    borderless::addGreyLogo(*this, kLogo);
}

void MainWindow::createLabels()
{
    borderless::addLabel(*this, main_window::title());
    QLabel* credit = borderless::addLabel(*this, creditLine());
    credit->setText(credit->text() + QString::fromUtf8(author::kTitleAndName));
    for (const borderless::Label& caption : gridCaptions()) borderless::addLabel(*this, caption);
}

void MainWindow::createCommandBar()
{
    for (const CommandButton& button : commandButtons()) {
        auto* icon = new kit::ClickableImage(this, kit::loadPixmap(QString::fromLatin1(button.resource)));
        icon->setObjectName(QString::fromLatin1(button.iconName));
        icon->setAccessibleName(QString::fromUtf8(button.accessibleName));
        icon->move(button.left, kIconTop);
        connect(icon, &kit::ClickableImage::clicked, this,
                kit::guardedSlot([this, command = button.command] { runCommand(command); }));
        // The icon's name says it already: one object per command for a reader.
        kit::leaveOutOfAccessibleTree(borderless::addLabel(*this, button.caption));
    }
}

void MainWindow::createKeys()
{
    auto* keys = new kit::WindowKeys(this);
    for (const CommandKey& binding : commandKeys())
        keys->bind(binding.key, [this, command = binding.command] { runCommand(command); });
    const auto fields = inputFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        keys->bind(kFieldKeyModifier | Qt::Key(kFirstFieldKey + int(i)),
                   [field = fields[i]] { field->setFocus(Qt::ShortcutFocusReason); });
}

void MainWindow::runCommand(Command command)
{
    switch (command) {
    case Command::Copy:
        copyResults();
        break;
    case Command::Print:
        printReport();
        break;
    case Command::Help:
        showHelp();
        break;
    case Command::About:
        showAbout();
        break;
    case Command::Quit:
        askToQuit();
        break;
    }
}

bool MainWindow::confirmed(const char* question)
{
    return kit::ConfirmationDialog::ask(this, QString::fromUtf8(question), m_services.confirmation) ==
           kit::ConfirmationDialog::Answer::Yes;
}

std::array<QString, 10> MainWindow::fieldTexts() const
{
    std::array<QString, 10> texts;
    const auto inputs = inputFields();
    const auto results = resultBoxes();
    for (std::size_t i = 0; i < 5; ++i) {
        texts[i] = inputs[i]->text();
        texts[5 + i] = results[i]->text();
    }
    return texts;
}

void MainWindow::copyResults()
{
    if (!confirmed(kCopyQuestion)) return;
    QGuiApplication::clipboard()->setText(m_resultsBuffer);
}

void MainWindow::printReport()
{
    if (!confirmed(kPrintQuestion)) return;
    if (!m_services.reportPage) return;
    m_services.reportPage->printFromFields(fieldTexts(), *m_measuredChart, *m_estimatesChart);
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
    if (!confirmed(kQuitQuestion)) return;
    m_services.terminate();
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
}

void MainWindow::createValueFields()
{
    const int textHeight = QFontMetrics(font()).height();
    const kit::SpinEditSettings spin{kMinValue, kMaxValue, kIncrement, kPrecision, kExponentDigits};
    const QColor border = QColor::fromRgb(kit::kFlatBorderColour);
    const kit::FlatEditLook inputLook{Qt::white, Qt::white, border};
    std::array<kit::FlatSpinEdit**, 5> inputs = {&m_ctField, &m_hdlField, &m_tgField, &m_apoA1Field, &m_apoBField};
    for (std::size_t i = 0; i < inputFieldDefinitions().size(); ++i) {
        const InputField& def = inputFieldDefinitions()[i];
        auto* edit = new kit::FlatSpinEdit(spin, inputLook, &lipid::parseValue, this);
        edit->setObjectName(QString::fromLatin1(def.name));
        edit->setAccessibleName(QString::fromUtf8(def.accessibleName));
        edit->setUnit(QString::fromUtf8(kValueUnit));
        edit->setGeometry(QRect(def.pos, QSize(kFieldWidth, std::max(kInputFieldMinHeight, textHeight + 7))));
        edit->setFocusPolicy(Qt::NoFocus); // never a Tab stop; only a right-click focuses it
        edit->setValue(def.initialValue);
        *inputs[i] = edit;
    }

    const kit::FlatEditLook resultLook{QColor::fromRgb(kResultColour), QColor::fromRgb(kResultColour), border};
    std::array<kit::FlatEdit**, 5> results = {&m_amorisBox, &m_friedewaldBox, &m_hattoriBox, &m_planellaBox,
                                              &m_wagnerBox};
    std::array<kit::FlatEdit*, 5> tabCycle{};
    for (std::size_t i = 0; i < resultBoxDefinitions().size(); ++i) {
        const ResultBox& def = resultBoxDefinitions()[i];
        auto* box = new kit::FlatEdit(resultLook, this);
        box->setObjectName(QString::fromLatin1(def.name));
        box->setAccessibleName(QString::fromUtf8(def.accessibleName));
        box->setUnit(QString::fromUtf8(kValueUnit));
        box->setGeometry(QRect(def.pos, QSize(kFieldWidth, textHeight + 6)));
        box->setFocusPolicy(Qt::TabFocus);
        *results[i] = box;
        tabCycle[std::size_t(def.tabPlace - 1)] = box;
    }
    for (std::size_t i = 0; i + 1 < tabCycle.size(); ++i) setTabOrder(tabCycle[i], tabCycle[i + 1]);

    // Bound only now, after the initial values: loading the window recalculates nothing.
    for (kit::FlatSpinEdit* edit : inputFields())
        connect(edit, &kit::FlatSpinEdit::changed, this, kit::guardedSlot([this] { recalculate(); }));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Centred on the primary screen the first time only, wherever that screen stands on the
    // desktop; the user moves it afterwards.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(kit::centreOnScreen(screen->geometry(), size()));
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
    // A text that cannot be read stops the recalculation here: the results stay as they were.
    lipid::LipidInput input;
    input.ct = read(m_ctField);
    input.hdl = read(m_hdlField);
    input.tg = read(m_tgField);
    input.apoA1 = read(m_apoA1Field);
    input.apoB = read(m_apoBField);

    const lipid::LdlEstimates computed = lipid::computeEstimates(input);
    const std::array<double, 5> estimates = {computed.amoris, computed.friedewald, computed.hattori, computed.planella,
                                             computed.wagner};
    const auto boxes = resultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setTextIfDifferent(QString::fromStdString(lipid::formatEstimate(estimates[i], sep)));

    // Each chart gets its five points in one change, so it compares them with what it shows once.
    const std::array<double, 5> measured = {input.ct, input.hdl, input.tg, input.apoA1, input.apoB};
    std::vector<kit::ChartPoint> measuredContent, estimatesContent;
    for (std::size_t i = 0; i < 5; ++i) {
        measuredContent.push_back(
            {measured[i], QString::fromLatin1(measuredPoints()[i].label), QColor::fromRgb(measuredPoints()[i].colour)});
        estimatesContent.push_back({estimates[i], QString::fromLatin1(estimatePoints()[i].label),
                                    QColor::fromRgb(estimatePoints()[i].colour)});
    }
    m_measuredChart->series().setPoints(std::move(measuredContent));
    m_estimatesChart->series().setPoints(std::move(estimatesContent));

    const std::array<QString, 10> shown = fieldTexts();
    std::array<std::string, 10> texts;
    lipid::FieldTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = utf8(shown[i]);
        views[i] = texts[i];
    }
    m_resultsBuffer = QString::fromStdString(lipid::buildResultsText(views));
    ++m_recalculations;
}
