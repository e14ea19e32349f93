// SPDX-License-Identifier: MIT
#include "widgets/form.h"

#include <QStringList>

namespace ombrix::widgets {

QFont formFont()
{
    QFont face;
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    face.setPixelSize(11);
    return face;
}

} // namespace ombrix::widgets
