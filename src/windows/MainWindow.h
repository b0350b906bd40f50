// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The main window: five input fields, five result boxes, two charts, and the recalculation
// that ties them together.
#pragma once

#include "ConfirmationDialog.h"
#include "HtmlHelp.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class AboutWindow;
class ReportPage;
namespace kit {
class BarChart;
class CloseRequestWatcher;
class FlatEdit;
class FlatSpinEdit;
class RoundedCard;
} // namespace kit
namespace main_window {
enum class Command;
} // namespace main_window

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The recalculation: reads the five input texts, writes the five results, refills both
    // charts and the results buffer. Serves the first activation and every input change.
    void recalculate();

    // The results text of the last successful recalculation (what Copy puts on the clipboard).
    const QString& resultsBuffer() const { return m_resultsBuffer; }
    // How many recalculations have run to their end.
    int recalculationCount() const { return m_recalculations; }

    // The commands.
    void copyResults(); // Copy
    void printReport(); // Print
    void showHelp();    // Help
    void showAbout();   // About
    void askToQuit();   // Quit

    // What the window uses but does not own, in one place: the program entry hands over the other
    // two windows once they exist, and tests replace the seams to the outside world.
    struct Services {
        AboutWindow* aboutWindow = nullptr;
        ReportPage* reportPage = nullptr;
        kit::ConfirmationServices confirmation = kit::ConfirmationServices::system();
        std::function<void()> terminate; // Quit's Oui
        kit::HtmlHelpEntry htmlHelp;     // the Help command
    };
    Services& services() { return m_services; }

    std::array<kit::FlatSpinEdit*, 5> inputFields() const
    {
        return {m_ctField, m_hdlField, m_tgField, m_apoA1Field, m_apoBField};
    }
    std::array<kit::FlatEdit*, 5> resultBoxes() const
    {
        return {m_amorisBox, m_friedewaldBox, m_hattoriBox, m_planellaBox, m_wagnerBox};
    }
    // The ten texts the fields show: the five inputs, then the five results, each in its order above.
    std::array<QString, 10> fieldTexts() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyWindowRegion();
    void createFrame();
    void createPictures();
    void createLabels();
    void createCommandBar();
    void createKeys();
    void runCommand(main_window::Command command);
    // Asks the question; true when the answer is Oui.
    bool confirmed(const char* question);
    void createValueFields();
    void createCharts();

    kit::FlatSpinEdit* m_ctField = nullptr;
    kit::FlatSpinEdit* m_hdlField = nullptr;
    kit::FlatSpinEdit* m_tgField = nullptr;
    kit::FlatSpinEdit* m_apoA1Field = nullptr;
    kit::FlatSpinEdit* m_apoBField = nullptr;
    kit::FlatEdit* m_amorisBox = nullptr;
    kit::FlatEdit* m_friedewaldBox = nullptr;
    kit::FlatEdit* m_hattoriBox = nullptr;
    kit::FlatEdit* m_planellaBox = nullptr;
    kit::FlatEdit* m_wagnerBox = nullptr;
    kit::RoundedCard* m_measuredCard = nullptr;
    kit::RoundedCard* m_estimatesCard = nullptr;
    kit::BarChart* m_measuredChart = nullptr;
    kit::BarChart* m_estimatesChart = nullptr;

    Services m_services;
    QString m_resultsBuffer;
    int m_recalculations = 0;
    std::unique_ptr<kit::CloseRequestWatcher> m_closeRequest;
    bool m_shownOnce = false;
};
