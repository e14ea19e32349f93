// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace ombrix::widgets {

/** A single-line edit that takes only the characters of the Windows-1251 code page
 *  (no control characters): a typed character outside it is refused, a paste or a
 *  drop keeps the rest. It has no length limit. `changedByUser` follows every edit that
 *  changes the text. */
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

signals:
    void changedByUser();

private:
    QString shown_;
};

} // namespace ombrix::widgets
