// SPDX-License-Identifier: MIT
#include "widgets/font_fit_bounds.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace ombrix::widgets {
namespace {

// The letters measured from their advances: those of Latin, Greek, Cyrillic and Armenian,
// and the general punctuation, currency signs and letterlike symbols after them; each has a
// place in the tables below.
constexpr int kLowEnd = 0x590;
constexpr int kHighBegin = 0x2000;
constexpr int kHighEnd = 0x2150;
constexpr int kTableSize = kLowEnd + (kHighEnd - kHighBegin);

// The letter's place in the tables; -1 for one outside them.
int placeOf(QChar letter)
{
    const int code = letter.unicode();
    if (code < kLowEnd)
        return code;
    return code >= kHighBegin && code < kHighEnd ? kLowEnd + code - kHighBegin : -1;
}

// A letter that the shaper draws on its own, with its face's advance: one of the tables', and
// no mark, control, format character (joiners, direction marks), line or paragraph separator,
// nor Qt's length separator.
bool simpleLetter(QChar letter)
{
    switch (letter.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return placeOf(letter) >= 0 && letter.unicode() != 0x9c;
    }
}

// The least and the most that a text's letters add up to.
struct Bounds {
    qreal lower = 0;
    qreal upper = 0;
    qreal guess = 0;  // the rare letters taken as the face's average: the likeliest width
};

// Bounds of texts in one font from their letters' advances, each letter asked of the font once
// (in the face that draws it, a fallback face where the font's own lacks it). Asking loads the
// letter's glyph, which costs about as much as shaping a short text; so a Latin or common
// letter that only one or two of the texts hold (such as the one letter of each line of code),
// and that the font's first face draws, is taken as anything from nothing to that face's
// widest advance instead, when Latin letters and common signs share that face.
class Advances {
public:
    Advances(const QFont& font, std::span<const Caption> captions) : metrics_(font), face_(QRawFont::fromFont(font))
    {
        const QRawFont latin = QRawFont::fromFont(font, QFontDatabase::Latin);
        oneFace_ = face_.isValid() && latin.familyName() == face_.familyName() && latin.styleName() == face_.styleName();
        widest_ = std::max(face_.maxCharWidth(), latin.maxCharWidth()) + 1.0;  // hinting may round an advance up
        average_ = face_.averageCharWidth();
        known_.fill(-1.0);
        uses_.fill(0);
        for (const Caption& caption : captions)
            for (const QChar letter : caption.text)
                if (const int place = placeOf(letter); place >= 0 && uses_[place] < 255)
                    ++uses_[place];
    }

    // Nothing for a text that the shaper alone can measure.
    std::optional<Bounds> of(const QString& text)
    {
        Bounds bounds;
        for (const QChar letter : text) {
            if (!simpleLetter(letter))
                return std::nullopt;
            if (rare(letter)) {
                bounds.upper += widest_;
                bounds.guess += average_;
                continue;
            }
            qreal& advance = known_[placeOf(letter)];
            if (advance < 0)
                advance = metrics_.horizontalAdvance(letter);
            bounds.lower += advance;
            bounds.upper += advance;
            bounds.guess += advance;
        }
        return bounds;
    }

private:
    bool rare(QChar letter) const
    {
        const QChar::Script script = letter.script();
        return oneFace_ && uses_[placeOf(letter)] < 3
               && (script == QChar::Script_Latin || script == QChar::Script_Common) && face_.supportsCharacter(letter);
    }

    QFontMetricsF metrics_;
    QRawFont face_;
    bool oneFace_ = false;
    qreal widest_ = 0;
    qreal average_ = 0;
    std::array<qreal, kTableSize> known_;
    std::array<unsigned char, kTableSize> uses_;
};

// A caption that only the shaper can tell to fit, with a guess at how far it overshoots.
struct Doubt {
    qreal overshoot;
    const Caption* caption;
};

} // namespace

qreal widerSlack(qsizetype letters) { return 2.0 + 0.25 * static_cast<qreal>(letters); }
qreal narrowerSlack(qsizetype letters) { return 2.0 + 0.5 * static_cast<qreal>(letters); }

// Those in doubt are shaped likeliest cut first (those without a guess last), so that a size
// that is too large is mostly told by one measurement.
// The caption likeliest cut when nothing is measured yet: the most letters for its room.
const Caption* longest(std::span<const Caption> captions)
{
    const auto most = std::max_element(captions.begin(), captions.end(), [](const Caption& a, const Caption& b) {
        return a.text.size() * std::max(b.room, 1) < b.text.size() * std::max(a.room, 1);
    });
    return most == captions.end() ? nullptr : &*most;
}

bool allFit(const QFont& font, std::span<const Caption> captions)
{
    // One shaping of the likeliest cut caption tells most sizes that are too large before a
    // single letter's glyph is loaded for the bounds.
    const QFontMetrics metrics(font);
    if (const Caption* probe = longest(captions); probe != nullptr && captions.size() > 1
        && metrics.horizontalAdvance(probe->text) > probe->room)
        return false;
    Advances advances(font, captions);
    std::vector<Doubt> doubts;
    for (const Caption& caption : captions) {
        const std::optional<Bounds> bounds = advances.of(caption.text);
        const qsizetype letters = caption.text.size();
        if (bounds && bounds->lower - narrowerSlack(letters) > caption.room)
            return false;
        if (!bounds || bounds->upper + widerSlack(letters) > caption.room)
            doubts.push_back({bounds ? bounds->guess - caption.room : -std::numeric_limits<qreal>::infinity(), &caption});
    }
    std::stable_sort(doubts.begin(), doubts.end(), [](const Doubt& a, const Doubt& b) { return a.overshoot > b.overshoot; });
    return std::all_of(doubts.begin(), doubts.end(), [&](const Doubt& doubt) {
        return metrics.horizontalAdvance(doubt.caption->text) <= doubt.caption->room;
    });
}

} // namespace ombrix::widgets
