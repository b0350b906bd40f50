// The About window: the wordmark over the grey ball, the author credit, a line that cycles
// through nine texts with cross-fades, and two links. Created hidden at start-up and reused.
#pragma once

#include "kit/TTextFader.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

namespace kit {
class TAsUrlLabel;
class TPopupMenu;
} // namespace kit

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // The fader starts cycling at once on `armTimer`, its own timer unless a test passes one.
    explicit TAboutForm(QWidget* parent = nullptr, kit::TTextFader::TArmTimer armTimer = {});

    // Places the window over `mainWindow`, shows it modally and returns when it is closed.
    void ShowOver(QWidget* mainWindow);


    // Every activation: the window region, so every showing is rounded.
    void FormActivate();
    // The (empty) pop-up menu is about to open: it closes the window instead.
    void PopupMenu1Popup();

    kit::TPopupMenu* PopupMenu1 = nullptr;
    kit::TTextFader* TextFader1 = nullptr;
    kit::TAsUrlLabel* AsUrlLabel3 = nullptr; // the web site
    kit::TAsUrlLabel* AsUrlLabel2 = nullptr; // the mail address

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyRegion();
    void CreatePictures();
    void CreateLabels(std::size_t first, std::size_t end);
    void CreateLinks();
};
