// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace ombrix::widgets {

/** The patterns of a filter such as "JPEG (*.jpg; *.jpeg)": what stands between its last
 *  parentheses, separated by semicolons or blanks. */
QStringList filterPatterns(const QString& filter);

/** Makes `dialog` (Qt's own, not the desktop's) list files by filters whose patterns are
 *  separated by semicolons, as in "Все типы (*.jpg;*.jpeg;*.gif;*.png)". Qt reads only
 *  blanks between patterns, so the chosen filter's patterns are put in place again each
 *  time one is chosen. Call applyFilter() after selecting a filter from code. */
void takeSemicolonFilters(QFileDialog* dialog);
void applyFilter(QFileDialog* dialog, const QString& filter);

} // namespace ombrix::widgets
