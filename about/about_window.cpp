// SPDX-License-Identifier: MIT
#include "about/about_window.h"

#include "platform/codepage.h"
#include "platform/cursor_table.h"
#include "platform/error_reporter.h"
#include "platform/jpeg_image.h"
#include "platform/shell.h"

#include <QFile>
#include <QKeyEvent>
#include <QPixmap>

#include <exception>

using ombrix::platform::guarded;
using ombrix::widgets::TglLabel;

namespace ombrix::about {
namespace {

Resources& current()
{
    static Resources resources;
    return resources;
}

// The bytes of a resource; a missing resource has none.
QByteArray resourceBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The logo for a screen of device pixel ratio `ratio`: `logo` itself, or on a scaled screen
// its drawing at twice the size, where that can be had.
QPixmap sharpLogo(const QImage& logo, qreal ratio)
{
    if (ratio > 1) {
        try {
            ombrix::platform::JpegImage twice;
            twice.loadFromMemory(resourceBytes(current().logo2x));
            if (!twice.isEmpty() && twice.image().size() == 2 * logo.size()) {
                QPixmap sharp = QPixmap::fromImage(twice.image());
                sharp.setDevicePixelRatio(2);
                return sharp;
            }
        } catch (const std::exception&) {
            // the logo at 1× serves
        }
    }
    return QPixmap::fromImage(logo);
}

const QColor maroon(128, 0, 0);
const QColor green(0, 128, 0);

// Arial, 15 pixels high, regular; Liberation Sans has its metrics where Arial is missing.
QFont arial15()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(15);
    return font;
}

QFont linkFont()
{
    QFont font = arial15();
    font.setUnderline(true);
    return font;
}

TglLabel* newLink(QWidget* parent, const QString& name, const QString& text, const QString& hint, QPoint place)
{
    auto* link = new TglLabel(parent, text);
    link->setObjectName(name);
    link->setFont(linkFont());
    link->setColors(maroon, green);
    link->setToolTip(hint);
    link->setCursorNumber(platform::crHandPoint);
    link->move(place);
    link->adjustSize();
    return link;
}

} // namespace

void setResources(const Resources& replacement) { current() = replacement; }

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("О программе..."));
    setFixedSize(319, 231);
    move(192, 103);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    createControls();
    connectHandlers();
    guarded(this, &AboutWindow::FormCreate, static_cast<QObject*>(this))();
}

void AboutWindow::createControls()
{
    LogoImage = new QLabel(this);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(0, 0, 250, 160);
    LogoImage->setAccessibleName(QStringLiteral("Ombrix"));
    LogoImage->setAccessibleDescription(QStringLiteral("Логотип программы"));

    mailLink = newLink(this, QStringLiteral("glLabel1"), QStringLiteral("© 2026 Разработчики Ombrix"),
                       QStringLiteral("Написать письмо автору"), QPoint(8, 160));
    webLink = newLink(this, QStringLiteral("glLabel2"), QStringLiteral("Посетить сайт программы"),
                      QString::fromUtf8(OMBRIX_WEB_SITE), QPoint(8, 184));
    // The subject keeps the 1.3 that the program's mail has always carried, whatever the
    // version label says: it is not the project's version.
    mailLink->setTarget(QStringLiteral("mailto:") + QString::fromUtf8(OMBRIX_AUTHOR_MAIL) + QStringLiteral("?subject=Ombrix%201.3"));
    webLink->setTarget(QString::fromUtf8(OMBRIX_WEB_SITE));
    // The window opens with the focus on its first link, so that a screen reader announces
    // the window and Tab moves between the links; the frame shows once Tab is pressed.
    mailLink->setFocus(Qt::OtherFocusReason);

    versionLabel = new QLabel(QStringLiteral("Версия " OMBRIX_VERSION), this);
    versionLabel->setObjectName(QStringLiteral("Label1"));
    versionLabel->setAccessibleDescription(QStringLiteral("Версия программы"));
    versionLabel->setFont(arial15());
    QPalette colours = versionLabel->palette();
    colours.setColor(QPalette::WindowText, maroon);
    versionLabel->setPalette(colours);
    versionLabel->move(8, 208);
    versionLabel->adjustSize();
}

void AboutWindow::connectHandlers()
{
    connect(mailLink, &TglLabel::clicked, this,
            guarded(this, &AboutWindow::LinkLabel1Click, static_cast<QObject*>(mailLink)));
    connect(webLink, &TglLabel::clicked, this,
            guarded(this, &AboutWindow::LinkLabel2Click, static_cast<QObject*>(webLink)));
}

void AboutWindow::FormCreate(QObject*)
{
    // A logo that cannot be decoded throws here, and the hand cursor is then left as it was.
    ombrix::platform::JpegImage logo;
    logo.loadFromMemory(resourceBytes(current().logo));
    if (!logo.isEmpty()) {
        LogoImage->setPixmap(sharpLogo(logo.image(), devicePixelRatioF()));
        LogoImage->resize(logo.image().size());
    }
    installHandCursor();
}

void AboutWindow::installHandCursor()
{
    const auto hand = ombrix::platform::loadCursor(current().handCursor);
    if (hand)
        ombrix::platform::cursors().set(ombrix::platform::crHandPoint, *hand);
    else
        ombrix::platform::cursors().remove(ombrix::platform::crHandPoint);
}

void AboutWindow::LinkLabel1Click(QObject*)
{
    ombrix::platform::shell().open("mailto:" + ombrix::platform::toCp1251(QString::fromUtf8(OMBRIX_AUTHOR_MAIL))
                                   + "?subject=Ombrix%201.3");
}

void AboutWindow::LinkLabel2Click(QObject*)
{
    ombrix::platform::shell().open(ombrix::platform::toCp1251(QString::fromUtf8(OMBRIX_WEB_SITE)));
}

// The window has no cancel button: Esc leaves it open.
void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ombrix::about
