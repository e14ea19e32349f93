// SPDX-License-Identifier: MIT
#include "widgets/text_box.h"

#include "platform/codepage.h"

#include <QValidator>

#include <limits>

namespace ombrix::widgets {
namespace {

// Drops what the code page cannot hold and keeps the cursor on the same character.
class CodePageValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        QString kept;
        kept.reserve(text.size());
        int newCursor = cursor;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (platform::isTextCharacter(text.at(i)))
                kept.append(text.at(i));
            else if (i < cursor)
                --newCursor;
        }
        text = kept;
        cursor = newCursor;
        return Acceptable;
    }
};

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CodePageValidator(this));
    setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    // A refused character still reports an edit; only a real change counts.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text == shown_)
            return;
        shown_ = text;
        emit changedByUser();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

} // namespace ombrix::widgets
