// SPDX-License-Identifier: MIT
#include "mainwindow/frnOmbrix_unit.h"

#include "core/middle_panel.h"
#include "mainwindow/keyboard_paths.h"
#include "platform/error_reporter.h"
#include "widgets/accessible_role.h"
#include "widgets/form.h"
#include "widgets/pictures.h"

using ombrix::platform::guarded;

// Builds a window in its constructor and keeps its controls in step through signal handlers. The
// creation steps run first, connectHandlers then wires the controls they made, and FormCreate sets
// the initial state last. From then on the text length decides which actions and modes are
// available, the code view's content decides which copy and style buttons are, and changes of
// colour, mode or middle position end in DrawSample. The widget pointers are the shared state, so
// no handler may run before the creation steps are done.
TfrmOmbrix::TfrmOmbrix() : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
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
    linkGenerateButton(GenHTML, imgHTML);
    connectHandlers();
    keyboardPaths_ = new KeyboardPaths(this);
    ombrix::platform::runGuarded([this] { FormCreate(this); });
}

void TfrmOmbrix::connectHandlers()
{
    for (ombrix::widgets::Panel* panel : {begColor, endColor, midColor})
        connect(panel, &ombrix::widgets::Panel::doubleClicked, this, guarded(this, &TfrmOmbrix::ChooseColor, panel));
    connect(edText, &ombrix::widgets::TextBox::changedByUser, this, guarded(this, &TfrmOmbrix::edTextChange, edText));
    connect(memHTML, &ombrix::widgets::CodeView::textChanged, this, guarded(this, &TfrmOmbrix::memHTMLChange, memHTML));
    connect(MiddleColorPos, &QSlider::valueChanged, this,
            guarded(this, &TfrmOmbrix::MiddleColorPosChange, MiddleColorPos));
    // The cast gives the argument the handler's own parameter type, QToolButton*. setChecked does
    // not emit clicked, so code that changes the button has to call the handler itself, as
    // edTextChange does.
    connect(btnToggleOmbrixType, &QToolButton::clicked, this,
            guarded(this, &TfrmOmbrix::btnToggleOmbrixTypeClick, static_cast<QToolButton*>(btnToggleOmbrixType)));

    const struct {
        QToolButton* button;
        void (TfrmOmbrix::*handler)(QObject*);
    } clicks[] = {{btnCopyHTML, &TfrmOmbrix::btnCopyHTMLClick}, {btnPreview, &TfrmOmbrix::btnPreviewClick},
                  {btnBld, &TfrmOmbrix::btnBldClick},           {btnItl, &TfrmOmbrix::btnItlClick},
                  {btnUndrl, &TfrmOmbrix::btnUndrlClick},       {btnAbout, &TfrmOmbrix::btnAboutClick},
                  {sbtnCodeType, &TfrmOmbrix::sbtnCodeTypeClick}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this, guarded<TfrmOmbrix, QObject>(this, handler, button));

    for (QAction* action : {GenHTML, GenBbCode})
        connect(action, &QAction::triggered, this, guarded<TfrmOmbrix, QObject>(this, &TfrmOmbrix::btnHTMLizeClick, action));
    connect(HTML, &QAction::triggered, this, guarded<TfrmOmbrix, QObject>(this, &TfrmOmbrix::HTMLClick, HTML));
    connect(bbCode, &QAction::triggered, this, guarded<TfrmOmbrix, QObject>(this, &TfrmOmbrix::bbCodeClick, bbCode));
    connect(CopyAsColouredText, &QAction::triggered, this,
            guarded<TfrmOmbrix, QObject>(this, &TfrmOmbrix::CopyAsColouredTextClick, CopyAsColouredText));
}

void TfrmOmbrix::FormCreate(QObject*)
{
    setTemplates(ombrix::htmlCodeType);
    DrawSample();
    makePreviewPicture();
}

void TfrmOmbrix::edTextChange(ombrix::widgets::TextBox* Sender)
{
    const auto n = Sender->length();  // one code-page byte per character
    GenHTML->setEnabled(n >= 2);
    GenBbCode->setEnabled(n >= 2);
    if (n >= 3) {
        MiddleColorPos->setMaximum(static_cast<int>(n));
        // Puts the slider back to the middle of the text: 3 letters give (3 - 1) / 2 + 1 = 2, 10
        // letters give 9 / 2 + 1 = 5. The maximum is set first because setValue clamps to the
        // range.
        MiddleColorPos->setValue((MiddleColorPos->maximum() - 1) / 2 + 1);
        // Called directly because valueChanged stays silent when the value does not change: going
        // from 3 to 4 letters keeps it at 2, yet the new maximum counts in the panel's place.
        MiddleColorPosChange(MiddleColorPos);
    } else {
        btnToggleOmbrixType->setChecked(false);
        btnToggleOmbrixTypeClick(btnToggleOmbrixType);
    }
    btnToggleOmbrixType->setEnabled(n >= 3);
}

void TfrmOmbrix::memHTMLChange(ombrix::widgets::CodeView* Sender)
{
    const bool filled = !Sender->isEmpty();
    for (QToolButton* button : {btnCopyHTML, btnBld, btnItl, btnUndrl})
        button->setEnabled(filled);
    CopyAsColouredText->setEnabled(filled);
    setViewEnabled(filled);
}

void TfrmOmbrix::ChooseColor(ombrix::widgets::Panel* Sender)
{
    // An empty result leaves the panel's colour as it was; the sample is redrawn either way.
    if (const auto colour = dlgColor->execute(Sender))
        Sender->setColor(*colour);
    DrawSample();
}

void TfrmOmbrix::btnToggleOmbrixTypeClick(QToolButton* Sender)
{
    const bool down = Sender->isChecked();
    midColor->setVisible(down);
    MiddleColorPos->setEnabled(down);
    DrawSample();
}

void TfrmOmbrix::MiddleColorPosChange(QSlider* Sender)
{
    const int left = ombrix::middlePanelLeft({begColor->x(), begColor->width()}, {endColor->x(), endColor->width()},
                                             midColor->width(), Sender->maximum(), Sender->value());
    // Only x changes, so the panel stays on its row.
    midColor->move(left, midColor->y());
    DrawSample();
}
