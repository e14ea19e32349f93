// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_types.h"
#include "core/ramp_settings.h"
#include "widgets/code_view.h"
#include "widgets/color_dialog.h"
#include "widgets/panel.h"
#include "widgets/speed_button.h"
#include "widgets/text_box.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QWidget>


namespace ombrix::preview {
class PreviewWindow;
}

namespace ombrix::mainwindow {

class KeyboardPaths;

/** The image that shows the sample strip's bitmap at its natural size. */
class SampleImageView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QImage Picture;  // made at the first drawing

protected:
    void paintEvent(QPaintEvent* event) override;
};

/** The main window: text, colours, colour mode, middle position, code box and tool bar. */
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();
    /** Deletes the preview window and the keyboard paths first, while this one is still whole. */
    ~MainWindow() override;

    /** The preview window, created right after this one with this one as its host: this
     *  window owns it from here, hands it the code's lines and the colour dialog, and
     *  follows its font's styles and its closing. */
    void setPreviewForm(preview::PreviewWindow* preview);
    /** Until a preview window is given, one is made at its first showing (as if given
     *  then), told everything this window has told it so far: the view button's state and
     *  the page font's styles. It docks when it is first shown. */
    void makePreviewWhenShown();

    QGroupBox* textGroup;
    QGroupBox* codeGroup;
    ombrix::widgets::TextBox* edText;
    ombrix::widgets::ColorDialog* dlgColor;
    ombrix::widgets::Panel* begColor;
    ombrix::widgets::Panel* endColor;
    ombrix::widgets::CodeView* codeBox;
    ombrix::widgets::Panel* midColor;
    SampleImageView* SampleImage;
    QWidget* toolBar;
    ombrix::widgets::SpeedButton* generateButton;
    ombrix::widgets::ToolDivider* dividerBeforeCopy;
    ombrix::widgets::SpeedButton* btnCopyHTML;
    ombrix::widgets::SpeedButton* btnToggleOmbrixType;
    ombrix::widgets::SpeedButton* btnBld;
    QWidget* gapBeforeStyles;
    ombrix::widgets::SpeedButton* btnItl;
    ombrix::widgets::SpeedButton* btnUndrl;
    ombrix::widgets::ToolDivider* dividerBeforePreview;
    ombrix::widgets::SpeedButton* btnPreview;
    ombrix::widgets::ToolDivider* dividerBeforeAbout;
    ombrix::widgets::SpeedButton* btnAbout;
    QSlider* MiddleColorPos;
    ombrix::widgets::SpeedButton* sbtnCodeType;
    QMenu* mnuCodeType;
    QAction* HTML;
    QAction* bbCode;
    QActionGroup* MainActions;
    QAction* GenHTML;
    QAction* GenBbCode;
    QLabel* imgHTML;
    QLabel* imgBBCode;
    QAction* CopyAsColouredText;  // the code box's context-menu item

    const ombrix::CodeType* codeType = &ombrix::htmlCodeType;  // the current code type's texts

    // Handlers; each takes the control that raised the event.
    void ChooseColor(ombrix::widgets::Panel* Sender);
    void edTextChange(ombrix::widgets::TextBox* Sender);
    void memHTMLChange(ombrix::widgets::CodeView* Sender);
    void btnHTMLizeClick(QObject* Sender);
    void btnCopyHTMLClick(QObject* Sender);
    void btnToggleOmbrixTypeClick(QToolButton* Sender);
    void FormCreate(QObject* Sender);
    void btnPreviewClick(QObject* Sender);
    void btnBldClick(QObject* Sender);
    void btnItlClick(QObject* Sender);
    void btnUndrlClick(QObject* Sender);
    void MiddleColorPosChange(QSlider* Sender);
    void btnAboutClick(QObject* Sender);
    void sbtnCodeTypeClick(QObject* Sender);
    void HTMLClick(QObject* Sender);
    void bbCodeClick(QObject* Sender);
    void CopyAsColouredTextClick(QObject* Sender);

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void createToolBar();
    void createTextGroup();
    void createCodeGroup();
    void createActions();
    void createCodeTypeMenu();
    void connectHandlers();
    void setTemplates(const ombrix::CodeType& type);
    void linkGenerateButton(QAction* action, const QLabel* picture);
    void makePreviewPicture();
    void setViewEnabled(bool enabled);
    void setFontStyle(void (QFont::*setter)(bool), bool on);
    preview::PreviewWindow* shownPreview();  // the preview window, made now if it is to be made lazily

    ombrix::RampSettings rampSettings() const;  // the colour controls, read now
    void DrawSample();
    void FillSample(ombrix::TColor c1, ombrix::TColor c2, int x1, int x2);

    void setStyleButtons(ombrix::Styles styles);  // from the preview's font dialog

    QPointer<preview::PreviewWindow> PreviewForm;
    bool previewWhenShown_ = false;
    KeyboardPaths* keyboardPaths_;  // F6 and the arrows: the panes, the tool bar and the panels
    QMetaObject::Connection generateClick_;
    QMetaObject::Connection generateEnabled_;
};

} // namespace ombrix::mainwindow
