// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The About window: the wordmark over the grey ball, the author credit, a line that cycles
// through nine texts with cross-fades, and two links. Created hidden at start-up and reused.
#pragma once

#include "BorderlessWindow.h"
#include "TextFader.h"

#include <QDialog>

#include <span>

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // The fader starts cycling at once on `armTimer`, its own timer unless a test passes one.
    explicit AboutWindow(QWidget* parent = nullptr, kit::TextFader::ArmTimer armTimer = {});

    // Places the window over `mainWindow`, shows it modally and returns when it is closed.
    void showOver(QWidget* mainWindow);

    // Every activation: the window region, so every showing is rounded.
    void applyRegionOnActivation();
    // The (empty) pop-up menu is about to open: it closes the window instead.
    void closeFromMenu();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyRegion();
    void createPictures();
    void createLabels(std::span<const borderless::Label> labels);
};
