// SPDX-License-Identifier: MIT
// Code types (HTML, BBCode): the templates, the generate button's link, the menu and the copy.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/rich_text.h"
#include "platform/clipboard.h"
#include "platform/error_reporter.h"
#include "widgets/pictures.h"

void TfrmOmbrix::setTemplates(const ombrix::CodeType& type)
{
    FColorFmt = type.colorFmt;
    FBoldOpen = type.boldOpen;
    FUnderlineOpen = type.underlineOpen;
    FItalicOpen = type.italicOpen;
    FBoldClose = type.boldClose;
    FUnderlineClose = type.underlineClose;
    FItalicClose = type.italicClose;
}

void TfrmOmbrix::linkGenerateButton(QAction* action, const QLabel* picture)
{
    disconnect(generateClick_);
    disconnect(generateEnabled_);
    generateClick_ = connect(btnHTMLize, &QToolButton::clicked, action, &QAction::trigger);
    generateEnabled_ = connect(action, &QAction::enabledChanged, btnHTMLize, &QWidget::setEnabled);
    btnHTMLize->setEnabled(action->isEnabled());
    btnHTMLize->setToolTip(action->toolTip() + u" ("_qs + action->shortcut().toString(QKeySequence::PortableText)
                           + u')');
    btnHTMLize->setIcon(ombrix::widgets::twoImageIcon(picture->pixmap()));
}

void TfrmOmbrix::HTMLClick(QObject*)
{
    setTemplates(ombrix::htmlCodeType);
    linkGenerateButton(GenHTML, imgHTML);
}

void TfrmOmbrix::bbCodeClick(QObject*)
{
    setTemplates(ombrix::bbCodeType);
    linkGenerateButton(GenBbCode, imgBBCode);
}

void TfrmOmbrix::sbtnCodeTypeClick(QObject*)
{
    const QPoint buttonTop = sbtnCodeType->mapToGlobal(QPoint(0, 0));
    mnuCodeType->popup(QPoint(buttonTop.x(), buttonTop.y() + sbtnCodeType->y() + sbtnCodeType->height()));
}

void TfrmOmbrix::btnCopyHTMLClick(QObject*)
{
    const ombrix::CodeType tags{FColorFmt, FBoldOpen, FUnderlineOpen, FItalicOpen,
                                FBoldClose, FUnderlineClose, FItalicClose};
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    const std::string text = ombrix::clipboardText(memHTML->code(), styles, tags);
    if (!ombrix::platform::clipboard().setText(text))
        throw ombrix::platform::Error("Cannot open clipboard");
}

// The letters themselves, each in the colour its line gives it, for rich-text editors.
void TfrmOmbrix::CopyAsColouredTextClick(QObject*)
{
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    const std::vector<ombrix::ColouredLetter> letters = ombrix::colouredLetters(memHTML->code());
    auto coloured = ombrix::platform::richTextData(ombrix::colouredLettersHtml(letters, styles), ombrix::plainLetters(letters));
    if (!ombrix::platform::clipboard().setMimeData(std::move(coloured)))
        throw ombrix::platform::Error("Cannot open clipboard");
}
