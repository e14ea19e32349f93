// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QTextLayout;

namespace ombrix::widgets {

/** The layouts of a view's rows, each laid out in one line without wrap when it is first asked
 *  for and kept while it stays near the view: when more than `capacity` are held, the one of
 *  the row farthest from the first row in view goes. */
class RowLayouts {
public:
    /** The text of a row, as Unicode. */
    using RowText = std::function<QString(std::size_t row)>;

    explicit RowLayouts(RowText text);
    ~RowLayouts();

    /** The layout of `row` in `font`; `firstInView` and `capacity` say which to keep. */
    const QTextLayout& of(std::size_t row, const QFont& font, std::size_t firstInView, std::size_t capacity);
    /** Forgets every layout: after a change of the text, the font or the width. */
    void clear();

private:
    struct Layout {
        std::size_t row;
        std::unique_ptr<QTextLayout> layout;
    };

    RowText text_;
    std::vector<Layout> layouts_;
};

} // namespace ombrix::widgets
