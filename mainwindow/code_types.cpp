// SPDX-License-Identifier: MIT
// Code types (HTML, BBCode): the templates, the generate button's link, the menu and the copy.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/cp1251.h"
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
    btnHTMLize->setToolTip(action->toolTip() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::PortableText)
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
    // Opened from the keyboard, the menu starts on the chosen item, which a screen reader then reads.
    if (sbtnCodeType->hasFocus())
        mnuCodeType->setActiveAction(HTML->isChecked() ? HTML : bbCode);
}

void TfrmOmbrix::btnCopyHTMLClick(QObject*)
{
    const ombrix::CodeType tags{FColorFmt, FBoldOpen, FUnderlineOpen, FItalicOpen,
                                FBoldClose, FUnderlineClose, FItalicClose};
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    // Joined, wrapped and encoded in one pass over the code box's bytes.
    const std::string& code = memHTML->code();
    // At most three bytes of UTF-8 for each byte from 0x80 up, one for any other.
    QByteArray text(static_cast<qsizetype>(code.size() + 2 * memHTML->upperBytes() + 3 * ombrix::styleTagsLength(tags) + 16),
                    Qt::Uninitialized);
    const char* end = ombrix::writeClipboardText(code, styles, tags, text.data(), ombrix::Cp1251Utf8Writer());
    text.truncate(end - text.constData());
    if (!ombrix::platform::clipboard().setText(std::move(text)))
        throw ombrix::platform::Error("Cannot open clipboard");
}

// The letters themselves, each in the colour its line gives it, for rich-text editors.
void TfrmOmbrix::CopyAsColouredTextClick(QObject*)
{
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    QByteArray html;
    QByteArray plain;
    ombrix::ResizingSink htmlSink(html);
    ombrix::ResizingSink plainSink(plain);
    ombrix::writeColouredCopy(memHTML->code(), styles, htmlSink, plainSink);
    auto coloured = ombrix::platform::richTextData(std::move(html), std::move(plain));
    if (!ombrix::platform::clipboard().setMimeData(std::move(coloured)))
        throw ombrix::platform::Error("Cannot open clipboard");
}
