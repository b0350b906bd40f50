#include "Propos.h"

#include "kit/Placement.h"

#include "ProposDefinition.h"

#include "kit/EventGuard.h"
#include "kit/RoundRectRegion.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TGradForm.h"
#include "kit/Pictures.h"
#include "kit/TImageColorizer.h"
#include "kit/TPopupMenu.h"
#include "kit/TShape.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

using namespace propos;

namespace {

QFont LabelFont(const TAboutLabel& def)
{
    QFont font(QString::fromLatin1(kLabelFamily));
    font.setPixelSize(def.pixelSize);
    font.setBold(def.bold);
    return font;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent, kit::TTextFader::TArmTimer armTimer)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setAccessibleName(QStringLiteral("AboutForm"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));
    setFixedSize(kClientSize);
    setSizeGripEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(kBaseColor));
    setPalette(p);
    setAutoFillBackground(true);

    // Created bottom to top, so each element lies over the ones before it.
    new kit::TGradForm(this, propos::GradForm1());
    CreatePictures();
    CreateLabels(0, kLabelsBeneathFader);
    TextFader1 = new kit::TTextFader(propos::TextFader1(), this, std::move(armTimer));
    TextFader1->setObjectName(QString::fromLatin1(kFaderName));
    TextFader1->setGeometry(kFaderBox);
    CreateLabels(kLabelsBeneathFader, Labels().size());
    CreateLinks();

    // Right-clicks anywhere, links included, end here on the button's release, so the release
    // never reaches the main window beneath once this one has closed.
    PopupMenu1 = new kit::TPopupMenu(this);
    PopupMenu1->OnPopup = [this] { PopupMenu1Popup(); };
}

void TAboutForm::CreatePictures()
{
    kit::TImageColorizerSettings ball;
    ball.PictureOriginal = kit::LoadImage(QString::fromLatin1(kBallPicture));
    ball.PicGrayScale = true;
    ball.Transparent = true;
    ball.AutoSize = true;
    auto* logo = new kit::TImageColorizer(this, ball);
    logo->setObjectName(QStringLiteral("ImageColorizer1"));
    logo->move(kLogoPos);

    // The outline lies over the logo and beneath the wordmark and the texts.
    new kit::TShape(this, propos::Shape1());

    // A picture with an alpha channel: a label without background blends it onto what lies
    // beneath, the ball included.
    auto* wordmark = new QLabel(this);
    wordmark->setObjectName(QStringLiteral("Image2"));
    wordmark->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap picture = kit::LoadPixmap(QString::fromLatin1(kWordmarkPicture));
    wordmark->setPixmap(picture);
    wordmark->setGeometry(QRect(kWordmarkPos, picture.deviceIndependentSize().toSize()));
}

void TAboutForm::CreateLabels(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        const TAboutLabel& def = Labels()[i];
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(def.name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(LabelFont(def));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(kTextColor));
        label->setPalette(p);
        label->setAlignment(def.alignment);
        label->setText(QString::fromUtf8(def.text));
        QRect box = def.box;
        if (box.isEmpty()) {
            const QFontMetrics metrics(label->font());
            box.setSize(QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
        }
        label->setGeometry(box);
    }
}

void TAboutForm::CreateLinks()
{
    std::array<kit::TAsUrlLabel**, 2> links = {&AsUrlLabel3, &AsUrlLabel2};
    for (std::size_t i = 0; i < Links().size(); ++i) {
        const TAboutLink& def = Links()[i];
        auto* link = new kit::TAsUrlLabel(this, LinkSettings(def));
        link->setObjectName(QString::fromLatin1(def.name));
        link->setGeometry(def.box);
        *links[i] = link;
    }
}

void TAboutForm::ShowOver(QWidget* mainWindow)
{
    if (mainWindow) move(kit::CentreOver(mainWindow->frameGeometry(), frameGeometry().size()));
    exec(); // the result (always the cancel one) tells nothing
}

void TAboutForm::FormActivate()
{
    ApplyRegion();
    repaint();
}

void TAboutForm::ApplyRegion()
{
    setMask(kit::RoundRectRegion(kRegionTopLeft.x(), kRegionTopLeft.y(), width(), height(), kRegionCorner.width(),
                                 kRegionCorner.height()));
}

void TAboutForm::PopupMenu1Popup() { close(); }

bool TAboutForm::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) kit::Guarded([this] { FormActivate(); });
    return handled;
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation comes after the window is on screen, if the desktop activates it at all:
    // cut before it appears, so no showing ever flashes square corners.
    kit::Guarded([this] { ApplyRegion(); });
}

void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // Where the desktop does not turn these keys into a menu request itself.
        event->accept();
        kit::Guarded([this] { PopupMenu1Popup(); });
        return;
    }
    // Esc, Enter and every other key: the window has no shortcuts, and a dialog's own
    // (Esc closes, Enter presses a default button) would close it.
    event->accept();
}
