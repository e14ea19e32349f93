// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/link_label.h"

#include <QDialog>
#include <QLabel>
#include <QString>

namespace ombrix::about {

/** The modal About window, built anew for every opening: the logo, the author line with
 *  the mail link, the web link and the version. Building it installs the hand cursor. */
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent);

    QLabel* LogoImage;
    ombrix::widgets::TglLabel* mailLink;
    ombrix::widgets::TglLabel* webLink;
    QLabel* versionLabel;

    // Handlers; each takes the object that raised the event.
    void FormCreate(QObject* Sender);
    void LinkLabel1Click(QObject* Sender);
    void LinkLabel2Click(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void installHandCursor();
};

/** Where the About window finds its logo (a JPEG) and its hand cursor (a picture for
 *  loadCursor). A test may point them at files of its own. */
struct Resources {
    QString logo = QStringLiteral(":/about/logo.jpg");
    QString logo2x = QStringLiteral(":/about/logo@2x.jpg");  // the same logo at 500 × 320, for scaled screens
    QString handCursor = QStringLiteral(":/about/hand_cursor.png");
};

/** Puts `replacement` in place of the program's own resources; `Resources{}` restores them. */
void setResources(const Resources& replacement);

} // namespace ombrix::about
