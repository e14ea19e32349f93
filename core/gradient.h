// SPDX-License-Identifier: MIT
#pragma once

// A text painted in a colour gradient, in any of the markups people paste it into. The text
// runs through three stages, each in its own folder: letters/ (the text cut into letters:
// Windows-1251 bytes or UTF-8 grapheme clusters), ramp/ (the colour of every letter from the
// stops, in RGB as the window computes it, or in OKLab / OKLCH), writer/ (each markup's bytes).
// This is the core's one entry for a gradient, for ombrix-code and the window alike: the core
// itself writes the window's requests (html or bbcode from two or three stops over letters of
// the code page) by the window's own writer (core/generator.h), its fast path, with the same
// bytes as the general path.

#include "core/base/request.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix {

/** What is wrong with the request whatever its text: its stops (their count), and what its
 *  markup takes (styles, encoding, code lines, `continuous`, template). A host can say so
 *  before it reads the text. */
std::optional<GradientError> checkGradientSettings(const GradientRequest& request);

/** What gradientText() would refuse the request for, without writing it: for a host that
 *  checks as its user types (the C interface's ombrix_check). Reads the whole text once. */
std::optional<GradientError> checkGradient(const GradientRequest& request);

/** The request's bytes, or what is wrong with it: the first thing, the checks running in this
 *  order: stops, markup and styles, template, text (its bytes, then each character, then its
 *  letters against the stops and their pins). */
/** The bytes are written in `reuse`'s memory where it holds them and is not more than twice
 *  their size: a host that replaces its last result hands it over, so that the new one is not
 *  faulted into fresh memory page by page. */
[[nodiscard]] std::variant<std::string, GradientError> gradientText(const GradientRequest& request, std::string reuse = {});

/** Hands the request's bytes to `sink` in order, a piece of some kilobytes at a time, so that
 *  the output is never held whole (only a count of letters for each line of the text is).
 *  A refused request hands nothing over and returns what is wrong with it. */
[[nodiscard]] std::optional<GradientError> writeGradient(const GradientRequest& request,
                                                         const std::function<void(std::string_view)>& sink);

} // namespace ombrix
