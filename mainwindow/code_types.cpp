// SPDX-License-Identifier: MIT
// Code types (HTML, BBCode): the templates, the generate button's link, the menu and the copy.
#include "mainwindow/main_window.h"

#include "core/cp1251.h"
#include "core/rich_text.h"
#include "platform/clipboard.h"
#include "platform/error_reporter.h"
#include "widgets/pictures.h"

namespace ombrix::mainwindow {

void MainWindow::setTemplates(const ombrix::CodeType& type) { codeType = &type; }

void MainWindow::linkGenerateButton(QAction* action, const QLabel* picture)
{
    disconnect(generateClick_);
    disconnect(generateEnabled_);
    generateClick_ = connect(generateButton, &QToolButton::clicked, action, &QAction::trigger);
    generateEnabled_ = connect(action, &QAction::enabledChanged, generateButton, &QWidget::setEnabled);
    generateButton->setEnabled(action->isEnabled());
    generateButton->setToolTip(action->toolTip() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::PortableText)
                           + u')');
    generateButton->setIcon(ombrix::widgets::twoImageIcon(picture->pixmap()));
}

void MainWindow::HTMLClick(QObject*)
{
    setTemplates(ombrix::htmlCodeType);
    linkGenerateButton(GenHTML, imgHTML);
}

void MainWindow::bbCodeClick(QObject*)
{
    setTemplates(ombrix::bbCodeType);
    linkGenerateButton(GenBbCode, imgBBCode);
}

void MainWindow::sbtnCodeTypeClick(QObject*)
{
    const QPoint buttonTop = sbtnCodeType->mapToGlobal(QPoint(0, 0));
    mnuCodeType->popup(QPoint(buttonTop.x(), buttonTop.y() + sbtnCodeType->y() + sbtnCodeType->height()));
    // Opened from the keyboard, the menu starts on the chosen item, which a screen reader then reads.
    if (sbtnCodeType->hasFocus())
        mnuCodeType->setActiveAction(HTML->isChecked() ? HTML : bbCode);
}

void MainWindow::btnCopyHTMLClick(QObject*)
{
    const ombrix::CodeType& tags = *codeType;
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    // Joined, wrapped and encoded in one pass over the code box's bytes.
    const std::string& code = codeBox->code();
    // At most three bytes of UTF-8 for each byte from 0x80 up, one for any other.
    QByteArray text(static_cast<qsizetype>(code.size() + 2 * codeBox->upperBytes() + 3 * ombrix::styleTagsLength(tags) + 16),
                    Qt::Uninitialized);
    const char* end = ombrix::writeClipboardText(code, styles, tags, text.data(), ombrix::Cp1251Utf8Writer());
    text.truncate(end - text.constData());
    if (!ombrix::platform::clipboard().setText(std::move(text)))
        throw ombrix::platform::Error("Cannot open clipboard");
}

// The letters themselves, each in the colour its line gives it, for rich-text editors.
void MainWindow::CopyAsColouredTextClick(QObject*)
{
    const ombrix::Styles styles{btnBld->isChecked(), btnItl->isChecked(), btnUndrl->isChecked()};
    QByteArray html;
    QByteArray plain;
    ombrix::ResizingSink htmlSink(html);
    ombrix::ResizingSink plainSink(plain);
    ombrix::writeColouredCopy(codeBox->code(), styles, htmlSink, plainSink);
    auto coloured = ombrix::platform::richTextData(std::move(html), std::move(plain));
    if (!ombrix::platform::clipboard().setMimeData(std::move(coloured)))
        throw ombrix::platform::Error("Cannot open clipboard");
}

} // namespace ombrix::mainwindow
