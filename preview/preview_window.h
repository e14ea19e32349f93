// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_types.h"
#include "core/preview_page.h"
#include "preview/font_color_dialog.h"
#include "preview/preview_host.h"
#include "widgets/panel.h"
#include "widgets/speed_button.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <string>

namespace ombrix::platform {
class TempPage;
}

namespace ombrix::preview {

/** The preview window: docked at the main window's right edge, it holds the page's
 *  background and font, and writes the main window's code into a temporary page that the
 *  desktop opens in the default browser. */
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    /** Creates the window hidden, a child of the host's window, which deletes it while it
     *  is still whole (its destructor does, before Qt's own would). */
    explicit PreviewWindow(QWidget* host);
    ~PreviewWindow() override;

    /** What the view button pages and the background's colour dialog; until it is given,
     *  there is no code to page and no dialog to open. */
    void serve(const PreviewHost& host);

    /** Moves the window to the main window's right edge (outer rectangles, tops level). */
    void dock();
    /** Docks the window before its first showing, then shows or hides it. */
    void setVisible(bool visible) override;
    /** The view button works while the code box holds code. */
    void setViewAvailable(bool available);
    /** Sets or clears one style of the page font, as a style button of the host says. */
    void setFontStyle(void (QFont::*setter)(bool), bool on);

    QGroupBox* backgroundGroup;
    QRadioButton* ColorRadioButton;
    QRadioButton* ImageRadioButton;
    QLineEdit* ImageNameEdit;
    ombrix::widgets::SpeedButton* btnOpenImage;
    QFileDialog* OpenDialog = nullptr;  // built at its first use, like fontDialog
    ombrix::widgets::Panel* BgColor;
    QPushButton* ViewBtn;
    QGroupBox* fontGroup;
    FontColorDialog* fontDialog = nullptr;
    ombrix::widgets::Panel* FontPanel;
    QStringList writtenPages;  // every page written during the run, in order

    // Handlers; each takes the object that raised the event.
    void FormCreate(QObject* Sender);
    void btnOpenImageClick(QObject* Sender);
    void ColorRadioButtonClick(QObject* Sender);
    void ImageRadioButtonClick(QObject* Sender);
    void BgColorDblClick(QObject* Sender);
    void ViewBtnClick(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FontPanelDblClick(QObject* Sender);
    void FormClose(QObject* Sender);

signals:
    /** A font was chosen or the font dialog closed: the page font's styles, for the host's
     *  style buttons. */
    void fontStylesChosen(ombrix::Styles styles);
    /** The close box has hidden the window. */
    void closedByUser();

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createBackgroundGroup();
    void createOpenDialog();
    void createFontDialog();
    static QFont startFont();  // the page font at start, and the font dialog's
    void createFontGroup();
    void connectHandlers();
    ombrix::PageSettings pageSettings() const;
    ombrix::PageSettings pageSettingsFor(const QString& page);
    static bool writePage(ombrix::platform::TempPage& page, const ombrix::PageSettings& settings, const std::string& code);

    QWidget* hostWindow_;
    PreviewHost host_;
};

} // namespace ombrix::preview
