// SPDX-License-Identifier: MIT
// The generate actions: the code of the current code type into the code box.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/generator.h"

void TfrmOmbrix::btnHTMLizeClick(QObject*)
{
    memHTML->clear();
    const std::string& text = edText->cp1251();  // the box holds the code page's bytes
    const ombrix::GeneratorInput input{rampSettings(), text};
    // The whole code in one step: the box ends as if each line had been appended in turn.
    memHTML->setCode(ombrix::generateCode(input, FColorFmt));
}
