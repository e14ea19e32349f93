// SPDX-License-Identifier: MIT
#include "widgets/form.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace ombrix::widgets {
namespace {

// The layout's font first, then the nearest fonts of a Linux desktop.
QStringList preferredFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

// The preferred families that are installed, in order: a family that is missing costs a
// fontconfig fallback search each time a font naming it is loaded, and Qt would pass over it
// for the next one anyway. With none installed, the whole list, for Qt's own fallback.
QStringList installedFamilies()
{
    const QStringList preferred = preferredFamilies();
    if (qGuiApp == nullptr)
        return preferred;
    static const QStringList installed = [&] {
        const QStringList all = QFontDatabase::families();
        QStringList found;
        for (const QString& family : preferred)
            if (all.contains(family, Qt::CaseInsensitive))
                found.append(family);
        return found.isEmpty() ? preferred : found;
    }();
    return installed;
}

} // namespace

QFont formFont()
{
    QFont face;
    face.setFamilies(installedFamilies());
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
