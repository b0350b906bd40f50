#include "Principal.h"

#include "Author.h"
#include "Impression.h"
#include "PrincipalDefinition.h"
#include "Propos.h"

#include "kit/EventGuard.h"
#include "kit/RoundRectRegion.h"
#include "kit/TBlockedCloseRequest.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TBarSeries.h"
#include "kit/HtmlHelp.h"
#include "kit/Placement.h"
#include "kit/Pictures.h"
#include "kit/TChart.h"
#include "kit/TClickImage.h"
#include "kit/TFlatEdit.h"
#include "kit/TFlatSpinEditFloat.h"
#include "kit/TFormatSettings.h"
#include "kit/TGradForm.h"
#include "kit/THHComp.h"
#include "kit/TImageColorizer.h"
#include "kit/TMagnetic.h"
#include "kit/TMMJPanel.h"
#include "kit/TPopupMenu.h"
#include "kit/TShape.h"
#include "lipid/ResultsText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using namespace principal;

namespace {

QFont CaptionFont(const TCaption& c)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    return font;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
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

    // Bottom to top: gradient, outline, then everything else.
    CreateFrame();
    CreatePictures();
    CreateCaptions();
    CreateMailLink();
    CreateCommandBar();
    CreateCharts();
    CreateValueFields();

    Magnetic1 = new kit::TMagnetic(this, {true, kMagEffect, true});
    for (QWidget* w : std::initializer_list<QWidget*>{MMJPanel1, MMJPanel2}) Magnetic1->Exclude(w);
    for (QWidget* w : InputFields()) Magnetic1->Exclude(w);
    for (QWidget* w : ResultBoxes()) Magnetic1->Exclude(w);

    PopupMenu1 = new kit::TPopupMenu(this);
    PopupMenu1->OnPopup = [this] { PopupMenu1Popup(); };
    HHComp1 = new kit::THHComp(this, {QString::fromLatin1(kHelpFile)});
    Terminate = [] { QCoreApplication::quit(); };
    // A close request from the system ends the program, also while a question is open.
    m_closeRequest = std::make_unique<kit::TBlockedCloseRequest>(this);
    m_closeRequest->OnCloseRequest = [] { QCoreApplication::exit(0); }; // ends every loop, nested ones too
    HtmlHelp = &kit::HtmlHelp;

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    setMask(kit::RoundRectRegion(kRegionBox.left(), kRegionBox.top(), kRegionBox.right() + 1, kRegionBox.bottom() + 1,
                                 kRegionCorner, kRegionCorner));
    update();
}

void TForm1::CreateFrame()
{
    GradForm1 = new kit::TGradForm(
        this, {QColor::fromRgb(kGradientStart), QColor::fromRgb(kGradientEnd), kit::TGradSens::sHorizontal, true});
    GradForm1->setObjectName(QStringLiteral("GradForm1"));
    Shape1 = new kit::TShape(this, {kOutlinePenWidth, Qt::white});
    Shape1->setObjectName(QStringLiteral("Shape1"));
}

void TForm1::CreatePictures()
{
    Image4 = new QLabel(this);
    Image4->setObjectName(QString::fromLatin1(kWordmark.name));
    const QPixmap wordmark = kit::LoadPixmap(QString::fromLatin1(kWordmark.resource));
    Image4->setPixmap(wordmark);
    Image4->setGeometry(QRect(kWordmark.pos, wordmark.deviceIndependentSize().toSize()));

    kit::TImageColorizerSettings logo;
    logo.PictureOriginal = kit::LoadImage(QString::fromLatin1(kLogo.resource));
    logo.PicGrayScale = true;
    logo.Transparent = true;
    logo.AutoSize = true;
    ImageColorizer1 = new kit::TImageColorizer(this, logo);
    ImageColorizer1->setObjectName(QString::fromLatin1(kLogo.name));
    ImageColorizer1->move(kLogo.pos);
}

void TForm1::CreateMailLink()
{
    kit::TAsUrlLabelSettings link;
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
    AsUrlLabel2 = new kit::TAsUrlLabel(this, link);
    AsUrlLabel2->setObjectName(QString::fromLatin1(kMailLink.name));
    AsUrlLabel2->setGeometry(kMailLink.box);
}

void TForm1::CreateCommandBar()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCommandCaptionPixels);
    for (std::size_t i = 0; i < CommandButtons().size(); ++i) {
        const TCommandButton& def = CommandButtons()[i];
        auto* icon = new kit::TClickImage(this, kit::LoadPixmap(QString::fromLatin1(def.resource)));
        icon->setObjectName(QString::fromLatin1(def.iconName));
        icon->setAccessibleName(QString::fromLatin1(def.caption));
        icon->move(def.left, kIconTop);
        switch (def.command) {
        case TCommand::Copy: icon->OnClick = [this] { Image3Click(); }; break;
        case TCommand::Print: icon->OnClick = [this] { Image11Click(); }; break;
        case TCommand::Help: icon->OnClick = [this] { Image10Click(); }; break;
        case TCommand::About: icon->OnClick = [this] { Image5Click(); }; break;
        case TCommand::Quit: icon->OnClick = [this] { PopupMenu1Popup(); }; break;
        }
        CommandIcons[i] = icon;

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

int TForm1::AskConfirmation(const char* question)
{
    return kit::TMessageForm::Ask(this, QString::fromUtf8(question), MessageServices);
}

void TForm1::Image3Click()
{
    if (AskConfirmation(kCopyQuestion) != kit::TMessageForm::mrYes) return;
    QGuiApplication::clipboard()->setText(m_resultsBuffer);
}

void TForm1::Image11Click()
{
    if (AskConfirmation(kPrintQuestion) != kit::TMessageForm::mrYes) return;
    if (!QuickReportImage) return;
    QuickReportImage->PrintFromFields({EditCT->text(), EditHDL->text(), EditTG->text(), EditAPOA1->text(),
                                       EditAPOB->text(), EditAMORIS->text(), EditFRIEDEWALD->text(),
                                       EditHATTORI->text(), EditPLANELLA->text(), EditWAGNER->text()},
                                      *Chart1, *Chart2);
}

void TForm1::Image10Click() { HtmlHelp(nullptr, QString::fromLatin1(kHelpFile), kit::HH_DISPLAY_INDEX, 0); }

void TForm1::Image5Click()
{
    if (AboutForm) AboutForm->ShowOver(this);
}

void TForm1::PopupMenu1Popup()
{
    if (AskConfirmation(kQuitQuestion) != kit::TMessageForm::mrYes) return;
    Terminate();
}

void TForm1::CreateCaptions()
{
    for (const TCaption& c : Captions()) {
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

void TForm1::CreateCharts()
{
    std::array<kit::TMMJPanel**, 2> panels = {&MMJPanel1, &MMJPanel2};
    std::array<kit::TChart**, 2> charts = {&Chart1, &Chart2};
    for (std::size_t i = 0; i < ChartCards().size(); ++i) {
        const TChartCard& card = ChartCards()[i];
        auto* panel = new kit::TMMJPanel(this);
        panel->setObjectName(QString::fromLatin1(card.panelName));
        panel->setGeometry(card.panel);
        auto* chart = new kit::TChart(panel);
        chart->setObjectName(QString::fromLatin1(card.chartName));
        chart->setAccessibleName(QString::fromUtf8(card.accessibleName));
        chart->setGeometry(card.chart);
        *panels[i] = panel;
        *charts[i] = chart;
    }
    BarSeries1 = &Chart1->Series();
    BarSeries2 = &Chart2->Series();
}

void TForm1::CreateValueFields()
{
    const int textHeight = QFontMetrics(font()).height();
    const kit::TSpinEditSettings spin{kMinValue, kMaxValue, kIncrement, kPrecision, kExponentDigits};
    const kit::TFlatEditLook inputLook{Qt::white, Qt::white, QColor(0xA0, 0x96, 0x83)};
    std::array<kit::TFlatSpinEditFloat**, 5> inputs = {&EditCT, &EditHDL, &EditTG, &EditAPOA1, &EditAPOB};
    for (std::size_t i = 0; i < principal::InputFields().size(); ++i) {
        const TInputField& def = principal::InputFields()[i];
        auto* edit = new kit::TFlatSpinEditFloat(spin, inputLook, &lipid::ParseValue, this);
        edit->setObjectName(QString::fromLatin1(def.name));
        edit->setAccessibleName(QString::fromUtf8(def.accessibleName));
        edit->setGeometry(QRect(def.pos, QSize(kFieldWidth, std::max(kInputFieldMinHeight, textHeight + 7))));
        edit->setFocusPolicy(Qt::NoFocus); // never a Tab stop; only a right-click focuses it
        edit->SetValue(def.initialValue);
        *inputs[i] = edit;
    }

    const kit::TFlatEditLook resultLook{QColor::fromRgb(kResultColor), QColor::fromRgb(kResultColor),
                                        QColor(0xA0, 0x96, 0x83)};
    std::array<kit::TFlatEdit**, 5> results = {&EditAMORIS, &EditFRIEDEWALD, &EditHATTORI, &EditPLANELLA,
                                               &EditWAGNER};
    std::array<kit::TFlatEdit*, 5> tabCycle{};
    for (std::size_t i = 0; i < principal::ResultBoxes().size(); ++i) {
        const TResultBox& def = principal::ResultBoxes()[i];
        auto* box = new kit::TFlatEdit(resultLook, this);
        box->setObjectName(QString::fromLatin1(def.name));
        box->setAccessibleName(QString::fromUtf8(def.accessibleName));
        box->setGeometry(QRect(def.pos, QSize(kFieldWidth, textHeight + 6)));
        box->setFocusPolicy(Qt::TabFocus);
        *results[i] = box;
        tabCycle[std::size_t(def.tabPlace - 1)] = box;
    }
    for (std::size_t i = 0; i + 1 < tabCycle.size(); ++i) setTabOrder(tabCycle[i], tabCycle[i + 1]);

    // Bound only now, after the initial values: loading the window recalculates nothing.
    for (kit::TFlatSpinEditFloat* edit : InputFields()) edit->OnChange = [this] { Image1Click(); };
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Centred on the primary screen the first time only; the user moves it afterwards.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(kit::CentreOver(QRect(QPoint(0, 0), screen->size()), size()));
    // The keyboard focus starts on the first chart card, so no field shows a selection.
    MMJPanel1->setFocus(Qt::ActiveWindowFocusReason);
    // The one start-up recalculation: every field, chart and the buffer exist, the user has not
    // acted yet.
    kit::Guarded([this] { Image1Click(); });
}

void TForm1::Image1Click()
{
    const char sep = kit::FormatSettings().DecimalSeparator;
    auto read = [sep](const kit::TFlatSpinEditFloat* edit) { return lipid::ParseValue(Utf8(edit->text()), sep); };
    // One field after the other: values read before a failing one stay stored.
    m_input.CT = read(EditCT);
    m_input.HDL = read(EditHDL);
    m_input.TG = read(EditTG);
    m_input.APOA1 = read(EditAPOA1);
    m_input.APOB = read(EditAPOB);

    m_estimates = lipid::ComputeEstimates(m_input);
    const std::array<double, 5> estimates = {m_estimates.AMORIS, m_estimates.FRIEDEWALD, m_estimates.HATTORI,
                                             m_estimates.PLANELLA, m_estimates.WAGNER};
    const auto boxes = ResultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetTextIfDifferent(QString::fromStdString(lipid::FormatEstimate(estimates[i], sep)));

    const std::array<double, 5> measured = {m_input.CT, m_input.HDL, m_input.TG, m_input.APOA1, m_input.APOB};
    BarSeries1->Clear();
    for (std::size_t i = 0; i < 5; ++i)
        BarSeries1->Add(measured[i], QString::fromLatin1(MeasuredPoints()[i].label),
                        QColor::fromRgb(MeasuredPoints()[i].color));
    BarSeries2->Clear();
    for (std::size_t i = 0; i < 5; ++i)
        BarSeries2->Add(estimates[i], QString::fromLatin1(EstimatePoints()[i].label),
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
