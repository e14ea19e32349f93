// SPDX-License-Identifier: MIT
#include "messages/gradient_error.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::messages;

namespace {

// A request with two colours and nothing else set, so that each test can add the one thing to be
// refused.
GradientRequest request(std::string_view text, Markup markup)
{
    GradientRequest r;
    r.text = text;
    r.stops = {{rgb(255, 0, 0), {}}, {rgb(0, 0, 255), {}}};
    r.markup = markup;
    return r;
}

} // namespace

// The core's refusals, as every host of it says them: the words of ombrix-code.
TEST(GradientError, TheCoresRefusalsInBothLanguages)
{
    struct Row {
        GradientRequest request;
        const char* english;
        const char* russian;
    };
    GradientRequest pinned = request("abc\nabcdef", Markup::ansi);
    pinned.stops[1].letter = 5;
    GradientRequest struck = request("ab", Markup::bbcode);
    struck.styles.strikethrough = true;
    GradientRequest windows1251 = request("ab", Markup::json);
    windows1251.encoding = OutputEncoding::windows1251;
    GradientRequest oneStop = request("ab", Markup::span);
    oneStop.stops.resize(1);
    // Positions in the messages count characters from 1, not bytes: 中 takes three bytes in UTF-8,
    // yet the line break after it is character 2.
    const Row rows[] = {
        {request("中\n文", Markup::html), "character 2 of the text is a line break, which the format 'html' cannot hold",
         "символ 2 текста — перевод строки, а в формате «html» его быть не может"},
        {pinned, "stop 2 of '--stops' is on letter 5, and line 1 has 3 letters",
         "цвет 2 в «--stops» стоит на букве 5, а букв в строке 1: 3"},
        {struck, "'--strikethrough' has no form in the format 'bbcode'", "у «--strikethrough» нет записи в формате «bbcode»"},
        {windows1251, "'--encoding windows-1251' cannot go with '--format json'",
         "«--encoding windows-1251» нельзя сочетать с «--format json»"},
        {request("a\u009Bb", Markup::span), "character 2 of the text is a control character, U+009B",
         "символ 2 текста — управляющий символ, U+009B"},
        {request("a", Markup::minimessage), "the text has 1 letter; it needs at least 2", "букв в тексте: 1; нужно не меньше 2"},
        {oneStop, "'--stops' takes at least 2 colours, not '1'", "«--stops» принимает не меньше 2 цветов, а не «1»"},
    };
    // One error is worded in both languages, with the request passed again beside it. The
    // assertion comes before the dereference, since reading an empty optional is undefined.
    for (const Row& row : rows) {
        const std::optional<GradientError> error = checkGradient(row.request);
        ASSERT_TRUE(error.has_value()) << row.english;
        EXPECT_EQ(gradientErrorMessage(*error, row.request, Language::english), row.english);
        EXPECT_EQ(gradientErrorMessage(*error, row.request, Language::russian), row.russian);
    }
}

TEST(GradientError, AValueThatIsNoUtf8IsShownByItsBytes)
{
    GradientRequest r = request("ab", Markup::custom);
    // The template lacks the three %x fields, which causes the refusal. The byte FF can't occur in
    // UTF-8, so it tests how the message quotes the value.
    r.customTemplate = "%s\xFF";
    const std::optional<GradientError> error = checkGradient(r);
    ASSERT_TRUE(error.has_value());
    // The doubled backslash in the literal means the message holds four plain characters, \xFF, in
    // place of the raw byte.
    EXPECT_EQ(gradientErrorMessage(*error, r, Language::english),
              "'--template' takes a template with three %x fields (red, green, blue) and then %s (the letter), "
              "not '%s\\xFF'");
}
