// SPDX-License-Identifier: MIT
#include "widgets/row_layouts.h"

#include <QTextLayout>

#include <algorithm>

namespace ombrix::widgets {

RowLayouts::RowLayouts(RowText text) : text_(std::move(text)) {}

// Defined here, where QTextLayout is a complete type, as unique_ptr needs to delete it.
RowLayouts::~RowLayouts() = default;

void RowLayouts::clear() { layouts_.clear(); }

// A cached layout is found by row alone, so a new `font` or text takes effect only after clear().
// The reference lasts until its row is evicted or cleared; growth of the vector moves only the
// pointers.
const QTextLayout& RowLayouts::of(std::size_t row, const QFont& font, std::size_t firstInView, std::size_t capacity)
{
    for (const Layout& cached : layouts_) {
        if (cached.row == row)
            return *cached.layout;
    }
    if (layouts_.size() >= capacity && !layouts_.empty()) {
        const auto distance = [firstInView](const Layout& cached) {
            // Unsigned, so the smaller is subtracted from the larger: with firstInView 10, rows 4
            // and 13 lie 6 and 3 away, and row 4 goes.
            return cached.row > firstInView ? cached.row - firstInView : firstInView - cached.row;
        };
        layouts_.erase(std::max_element(layouts_.begin(), layouts_.end(),
                                        [&](const Layout& a, const Layout& b) { return distance(a) < distance(b); }));
    }
    auto layout = std::make_unique<QTextLayout>(text_(row), font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout->endLayout();
    layouts_.push_back({row, std::move(layout)});
    return *layouts_.back().layout;
}

} // namespace ombrix::widgets
