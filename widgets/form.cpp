// SPDX-License-Identifier: MIT
#include "widgets/form.h"

#include <QStringList>

namespace ombrix::widgets {

// Gives windows one shared font and a fixed size; the setup call applies the font itself.
QFont formFont()
{
    QFont face;
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Set in pixels, not points, so the screen's DPI does not scale the text against the fixed
    // layout.
    face.setPixelSize(11);
    return face;
}

void setUpForm(QWidget* form, const char* name, const QString& caption, QRect client)
{
    form->setObjectName(QString::fromLatin1(name));
    form->setWindowTitle(caption);
    form->setFont(formFont());
    form->setFixedSize(client.size());
    form->move(client.topLeft());
}

} // namespace ombrix::widgets
