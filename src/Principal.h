// The main window: five input fields, five result boxes, two charts, and the recalculation
// that ties them together.
#pragma once

#include "lipid/Estimators.h"

#include "kit/TMessageForm.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class TAboutForm;
class TQuickReportImage;
namespace kit {
class TAsUrlLabel;
class TBarSeries;
class TBlockedCloseRequest;
class TClickImage;
class THHComp;
class TPopupMenu;
class TChart;
class TFlatEdit;
class TFlatSpinEditFloat;
class TGradForm;
class TImageColorizer;
class TMagnetic;
class TMMJPanel;
class TShape;
} // namespace kit

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Applies the rounded window region; runs once, when the definition has been loaded.
    void FormCreate();

    // The recalculation: reads the five input texts, writes the five results, refills both
    // charts and the results buffer. Serves the first activation and every input change.
    void Image1Click();

    // The results text of the last successful recalculation (what Copy puts on the clipboard).
    const QString& ResultsBuffer() const { return m_resultsBuffer; }
    // How many recalculations have run to their end.
    int RecalculationCount() const { return m_recalculations; }

    // The commands.
    void Image3Click();     // Copy
    void Image11Click();    // Print
    void Image10Click();    // Help
    void Image5Click();     // About
    void PopupMenu1Popup(); // Quit

    // The other windows of the program, set by the program entry once they exist.
    TAboutForm* AboutForm = nullptr;
    TQuickReportImage* QuickReportImage = nullptr;

    // Seams to the outside world, replaced by tests.
    kit::TMessageFormServices MessageServices = kit::TMessageFormServices::System();
    std::function<void()> Terminate;
    std::function<QWidget*(QWidget*, const QString&, int, quintptr)> HtmlHelp;

    kit::TGradForm* GradForm1 = nullptr;
    kit::TShape* Shape1 = nullptr;
    QLabel* Image4 = nullptr;
    kit::TImageColorizer* ImageColorizer1 = nullptr;
    kit::TAsUrlLabel* AsUrlLabel2 = nullptr;
    kit::TMagnetic* Magnetic1 = nullptr;
    kit::TPopupMenu* PopupMenu1 = nullptr;
    kit::THHComp* HHComp1 = nullptr;
    std::array<kit::TClickImage*, 5> CommandIcons{}; // Image3, Image2, Image10, Image5, Image9
    kit::TFlatSpinEditFloat* EditCT = nullptr;
    kit::TFlatSpinEditFloat* EditHDL = nullptr;
    kit::TFlatSpinEditFloat* EditTG = nullptr;
    kit::TFlatSpinEditFloat* EditAPOA1 = nullptr;
    kit::TFlatSpinEditFloat* EditAPOB = nullptr;
    kit::TFlatEdit* EditAMORIS = nullptr;
    kit::TFlatEdit* EditFRIEDEWALD = nullptr;
    kit::TFlatEdit* EditHATTORI = nullptr;
    kit::TFlatEdit* EditPLANELLA = nullptr;
    kit::TFlatEdit* EditWAGNER = nullptr;
    kit::TMMJPanel* MMJPanel1 = nullptr;
    kit::TMMJPanel* MMJPanel2 = nullptr;
    kit::TChart* Chart1 = nullptr;
    kit::TChart* Chart2 = nullptr;
    kit::TBarSeries* BarSeries1 = nullptr;
    kit::TBarSeries* BarSeries2 = nullptr;

    std::array<kit::TFlatSpinEditFloat*, 5> InputFields() const { return {EditCT, EditHDL, EditTG, EditAPOA1, EditAPOB}; }
    std::array<kit::TFlatEdit*, 5> ResultBoxes() const
    {
        return {EditAMORIS, EditFRIEDEWALD, EditHATTORI, EditPLANELLA, EditWAGNER};
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateFrame();
    void CreatePictures();
    void CreateMailLink();
    void CreateCaptions();
    void CreateCommandBar();
    int AskConfirmation(const char* question);
    void CreateValueFields();
    void CreateCharts();

    lipid::LipidInput m_input;
    lipid::LdlEstimates m_estimates;
    QString m_resultsBuffer;
    int m_recalculations = 0;
    std::unique_ptr<kit::TBlockedCloseRequest> m_closeRequest;
    bool m_shownOnce = false;
};
