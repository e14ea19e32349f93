// SPDX-License-Identifier: MIT
// The generate actions: the code of the current code type into the code box.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/generator.h"
#include "platform/codepage.h"

void TfrmOmbrix::btnHTMLizeClick(QObject*)
{
    memHTML->clear();
    const std::string text = ombrix::platform::toStdString(ombrix::platform::toCp1251(edText->text()));
    const ombrix::GeneratorInput input{rampSettings(), text};
    // The whole code in one step: the box ends as if each line had been appended in turn.
    memHTML->setCode(ombrix::generateCode(input, FColorFmt));
}
