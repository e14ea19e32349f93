// SPDX-License-Identifier: MIT
#pragma once

// An icon of the desktop's icon theme, found without Qt's theme loader. Qt's loader reads every
// index.theme of the theme's chain through QSettings and probes every folder each names; at
// start-up that costs as much as all the windows. This lookup walks the same chain by the rules
// of the Qt that is running (its theme, search paths, fallback theme and fallback folders),
// reads the indexes line by line, and tells which file Qt would draw at one size; whenever the
// answer would hang on a detail it does not model (an SVG, several equally good files, a scale
// other than 1, an index it cannot read plainly, a Qt whose rules it does not know) it says so,
// and the caller asks Qt instead.

#include <QPixmap>
#include <QString>

namespace ombrix::platform {

/** Where the theme's icon of one name comes from at one size. */
struct ThemeFile {
    enum class Kind {
        none,    // no theme in the chain and no fallback folder holds the name: Qt's icon is null
        file,    // the PNG at `path` is what Qt draws
        unsure,  // only Qt's own loader can tell
    };
    Kind kind = Kind::unsure;
    QString path;

    bool operator==(const ThemeFile&) const = default;
};

/** The file that QIcon::fromTheme(`name`) draws at `size` × `size`, device pixel ratio 1. */
ThemeFile themeFile(const QString& name, int size);

/** The PNG at `path` as Qt's theme loader draws it at `size` × `size`: scaled down (smoothly,
 *  keeping its shape) when it is larger, as it is otherwise; null when it cannot be read. */
QPixmap themePixmap(const QString& path, int size);

} // namespace ombrix::platform
