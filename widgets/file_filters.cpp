// SPDX-License-Identifier: MIT
#include "widgets/file_filters.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

namespace ombrix::widgets {

QStringList filterPatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    const QString inner = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    return inner.split(separators, Qt::SkipEmptyParts);
}

void applyFilter(QFileDialog* dialog, const QString& filter)
{
    // The list of Qt's own dialog comes from its file-system model.
    if (auto* model = dialog->findChild<QFileSystemModel*>())
        model->setNameFilters(filterPatterns(filter));
}

void takeSemicolonFilters(QFileDialog* dialog)
{
    // Qt sets the model's filters from the chosen filter's name just before it tells of the choice.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& filter) { applyFilter(dialog, filter); });
}

} // namespace ombrix::widgets
