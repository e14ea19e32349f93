// SPDX-License-Identifier: MIT
#include "mainwindow/main_window.h"

#include "core/middle_panel.h"
#include "mainwindow/keyboard_paths.h"
#include "platform/error_reporter.h"
#include "widgets/accessible_role.h"
#include "widgets/form.h"
#include "widgets/pictures.h"

using ombrix::platform::guarded;

namespace ombrix::mainwindow {

// Assembles the main window and answers its controls' signals. The constructor creates the
// controls, connects them, adds the keyboard navigation and then sets the first state through
// FormCreate; each step uses pointers filled by earlier ones, so the order matters. Edits of the
// text set the slider's range and the available actions, while edits of the code box switch what
// works on finished code. Handlers also call one another directly where a programmatic change
// emits no signal, and those that touch colours, mode or middle position redraw the sample.
MainWindow::MainWindow() : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                 | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    ombrix::widgets::setUpForm(this, "frmOmbrix", QStringLiteral("Омбрикс"), QRect(244, 115, 229, 312));
    ombrix::widgets::setAccessibleRole(this, QAccessible::Window);

    createToolBar();
    createTextGroup();
    createCodeGroup();
    createActions();
    createCodeTypeMenu();
    // Needs the action from createActions and the hidden picture from createCodeGroup, so it
    // cannot move above them.
    linkGenerateButton(GenHTML, imgHTML);
    connectHandlers();
    // Its constructor walks the tool bar's buttons and the colour panels; a button added later
    // would not get the arrow keys.
    keyboardPaths_ = new KeyboardPaths(this);
    ombrix::platform::runGuarded([this] { FormCreate(this); });
}

void MainWindow::connectHandlers()
{
    for (ombrix::widgets::Panel* panel : {begColor, endColor, midColor})
        connect(panel, &ombrix::widgets::Panel::doubleClicked, this, guarded(this, &MainWindow::ChooseColor, panel));
    connect(edText, &ombrix::widgets::TextBox::changedByUser, this, guarded(this, &MainWindow::edTextChange, edText));
    connect(codeBox, &ombrix::widgets::CodeView::textChanged, this, guarded(this, &MainWindow::memHTMLChange, codeBox));
    connect(MiddleColorPos, &QSlider::valueChanged, this,
            guarded(this, &MainWindow::MiddleColorPosChange, MiddleColorPos));
    connect(btnToggleOmbrixType, &QToolButton::clicked, this,
            guarded(this, &MainWindow::btnToggleOmbrixTypeClick, static_cast<QToolButton*>(btnToggleOmbrixType)));

    const struct {
        QToolButton* button;
        void (MainWindow::*handler)(QObject*);
    } clicks[] = {{btnCopyHTML, &MainWindow::btnCopyHTMLClick}, {btnPreview, &MainWindow::btnPreviewClick},
                  {btnBld, &MainWindow::btnBldClick},           {btnItl, &MainWindow::btnItlClick},
                  {btnUndrl, &MainWindow::btnUndrlClick},       {btnAbout, &MainWindow::btnAboutClick},
                  {sbtnCodeType, &MainWindow::sbtnCodeTypeClick}};
    // The sender type is spelled out as QObject because these handlers take a QObject*, while the
    // table holds QToolButton pointers.
    for (const auto& [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this, guarded<MainWindow, QObject>(this, handler, button));

    for (QAction* action : {GenHTML, GenBbCode})
        connect(action, &QAction::triggered, this, guarded<MainWindow, QObject>(this, &MainWindow::btnHTMLizeClick, action));
    connect(HTML, &QAction::triggered, this, guarded<MainWindow, QObject>(this, &MainWindow::HTMLClick, HTML));
    connect(bbCode, &QAction::triggered, this, guarded<MainWindow, QObject>(this, &MainWindow::bbCodeClick, bbCode));
    connect(CopyAsColouredText, &QAction::triggered, this,
            guarded<MainWindow, QObject>(this, &MainWindow::CopyAsColouredTextClick, CopyAsColouredText));
}

void MainWindow::FormCreate(QObject*)
{
    setTemplates(ombrix::htmlCodeType);
    DrawSample();
    makePreviewPicture();
}

void MainWindow::edTextChange(ombrix::widgets::TextBox* Sender)
{
    const auto n = Sender->length();  // one code-page byte per character
    GenHTML->setEnabled(n >= 2);
    GenBbCode->setEnabled(n >= 2);
    if (n >= 3) {
        // This may already emit valueChanged, as Qt clamps the old value: from 10 letters with the
        // slider at 8 down to 5, the value becomes 5 before the next line sets (5 - 1) / 2 + 1 =
        // 3.
        MiddleColorPos->setMaximum(static_cast<int>(n));
        MiddleColorPos->setValue((MiddleColorPos->maximum() - 1) / 2 + 1);
        MiddleColorPosChange(MiddleColorPos);
    } else {
        // Too short for a middle colour: the mode is switched off, and the handler is called by
        // hand because setChecked does not emit clicked. The button itself is disabled below.
        btnToggleOmbrixType->setChecked(false);
        btnToggleOmbrixTypeClick(btnToggleOmbrixType);
    }
    btnToggleOmbrixType->setEnabled(n >= 3);
}

void MainWindow::memHTMLChange(ombrix::widgets::CodeView* Sender)
{
    const bool filled = !Sender->isEmpty();
    for (QToolButton* button : {btnCopyHTML, btnBld, btnItl, btnUndrl})
        button->setEnabled(filled);
    CopyAsColouredText->setEnabled(filled);
    setViewEnabled(filled);
}

void MainWindow::ChooseColor(ombrix::widgets::Panel* Sender)
{
    dlgColor->execute(Sender, [Sender](ombrix::TColor colour) { Sender->setColor(colour); });
    // Runs after execute returns, whether or not the callback was called.
    DrawSample();
}

void MainWindow::btnToggleOmbrixTypeClick(QToolButton* Sender)
{
    const bool down = Sender->isChecked();
    // Visibility and enabled state also steer the keyboard: KeyboardPaths lists the middle panel
    // only while it is shown and the slider only while it is enabled.
    midColor->setVisible(down);
    MiddleColorPos->setEnabled(down);
    DrawSample();
}

void MainWindow::MiddleColorPosChange(QSlider* Sender)
{
    // The place depends on both the value and the maximum, so this has to run after a change of
    // either.
    const int left = ombrix::middlePanelLeft({begColor->x(), begColor->width()}, {endColor->x(), endColor->width()},
                                             midColor->width(), Sender->maximum(), Sender->value());
    midColor->move(left, midColor->y());
    DrawSample();
}

} // namespace ombrix::mainwindow
