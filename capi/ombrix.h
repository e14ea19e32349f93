/* SPDX-License-Identifier: MIT */
#ifndef OMBRIX_H
#define OMBRIX_H

/* Ombrix's gradient engine for C (C99 and later) and for anything that can call C: a text
 * painted letter by letter in a colour gradient, in one of ten markups. Every function may be
 * called from any thread at once; none keeps state between calls but the blocks that
 * ombrix_generate() handed out and that are not freed yet. No function crashes, leaks or
 * throws on any input: a request that cannot be written is refused with an error that names
 * the problem and where it lies, and ombrix_message() words it as ombrix-code does. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define OMBRIX_API __attribute__((visibility("default")))
#else
#define OMBRIX_API
#endif

/* The markups (ombrix_settings.markup), as ombrix-code's --format names them. */
enum {
    OMBRIX_HTML = 0,        /* <font color="#RRGGBB">x</font>, the window's code type */
    OMBRIX_BBCODE = 1,      /* [color=#RRGGBB]x[/color] */
    OMBRIX_SPAN = 2,        /* <span style="color:#RRGGBB">x</span>, line breaks as <br> */
    OMBRIX_MINIMESSAGE = 3, /* <#RRGGBB>x */
    OMBRIX_AMPERSAND = 4,   /* &#RRGGBBx */
    OMBRIX_BUKKIT = 5,      /* &x&R&R&G&G&B&Bx */
    OMBRIX_SECTION = 6,     /* §x§R§R§G§G§B§Bx */
    OMBRIX_ANSI = 7,        /* ESC[38;2;R;G;Bmx */
    OMBRIX_JSON = 8,        /* a Minecraft JSON text component */
    OMBRIX_TEMPLATE = 9     /* ombrix_settings.template_utf8, as ombrix-code's --template */
};

/* Where the colours between two stops are mixed (ombrix_settings.space). */
enum {
    OMBRIX_RGB = 0,   /* each channel on its own, exactly as the window rounds it */
    OMBRIX_OKLAB = 1,
    OMBRIX_OKLCH = 2  /* the shorter way round the hue circle */
};

/* ombrix_settings.flags, any of them or'ed together. */
enum {
    OMBRIX_BOLD = 1,
    OMBRIX_ITALIC = 2,
    OMBRIX_UNDERLINE = 4,
    OMBRIX_STRIKETHROUGH = 8,
    OMBRIX_CONTINUOUS = 16,   /* one ramp over all lines instead of one on each */
    OMBRIX_LINES = 32,        /* html, bbcode: the code box's lines, each ended by CR LF */
    OMBRIX_WINDOWS_1251 = 64  /* html, bbcode: written in Windows-1251 instead of UTF-8 */
};

/* One colour of the gradient, optionally pinned to a letter. */
typedef struct ombrix_stop {
    uint32_t colour; /* 0xRRGGBB */
    size_t letter;   /* 1-based letter of each line (of the whole text when continuous);
                        0: spread evenly between the pinned neighbours */
} ombrix_stop;

/* What the gradient is made of. Set `size` to sizeof(ombrix_settings): fields added later
 * go at the end, and a caller built against an older header gets their defaults. Zeros ask
 * for HTML over RGB without styles; the stops must be given. */
typedef struct ombrix_settings {
    size_t size;
    int markup;                /* OMBRIX_HTML ... OMBRIX_TEMPLATE */
    int space;                 /* OMBRIX_RGB, OMBRIX_OKLAB or OMBRIX_OKLCH */
    unsigned flags;            /* OMBRIX_BOLD | ... */
    const ombrix_stop *stops;  /* at least two, at most 1024 */
    size_t stop_count;
    const char *template_utf8; /* OMBRIX_TEMPLATE: three %x conversions (red, green, blue),
                                  then %s (the letter); "%%" for a per cent sign */
    size_t template_length;
} ombrix_settings;

/* The problems (ombrix_error.problem, and what the functions return). */
enum {
    OMBRIX_OK = 0,
    OMBRIX_TOO_FEW_STOPS = 1,            /* count: stops given */
    OMBRIX_TOO_MANY_STOPS = 2,           /* count: stops given; limit: the most */
    OMBRIX_PIN_OUT_OF_RANGE = 3,         /* stop, letter: the pin; line; limit: the line's letters */
    OMBRIX_PINS_NOT_INCREASING = 4,      /* stop, letter: the pin not after the one before it */
    OMBRIX_STYLE_UNSUPPORTED = 5,        /* style: the flag that the markup has no form for */
    OMBRIX_CONTROL_CHARACTER = 6,        /* character, code_point */
    OMBRIX_LINE_BREAK_UNSUPPORTED = 7,   /* character: the break; html and bbcode take none */
    OMBRIX_INVALID_UTF8 = 8,             /* byte: the first byte that is not UTF-8 */
    OMBRIX_NOT_IN_CODE_PAGE = 9,         /* character, code_point (OMBRIX_WINDOWS_1251) */
    OMBRIX_BAD_TEMPLATE = 10,            /* the template is not one that ombrix-code takes */
    OMBRIX_TEXT_TOO_SHORT = 11,          /* count: letters; limit: the letters it needs; line: 1-based,
                                            0 for the whole text */
    OMBRIX_ENCODING_UNSUPPORTED = 12,    /* OMBRIX_WINDOWS_1251 with a markup other than html, bbcode */
    OMBRIX_LINES_UNSUPPORTED = 13,       /* OMBRIX_LINES with a markup other than html, bbcode */
    OMBRIX_STYLES_WITH_LINES = 14,       /* style: a style flag with OMBRIX_LINES */
    OMBRIX_CONTINUOUS_UNSUPPORTED = 15,  /* OMBRIX_CONTINUOUS with html or bbcode */
    OMBRIX_SECTION_SIGN = 16,            /* character: a § in a Minecraft format, which reads it as a code */
    OMBRIX_INVALID_ARGUMENT = 100,       /* a null pointer, a settings size or value out of range */
    OMBRIX_OUT_OF_MEMORY = 101,
    OMBRIX_STOPPED = 102,                /* the sink asked to stop */
    OMBRIX_INTERNAL_ERROR = 103          /* a fault of the library itself */
};

/* A refused request. All numbers but `limit` and `count` are 1-based; a field that the
 * problem does not name is 0. Set `size` to sizeof(ombrix_error) before the call, as with
 * the settings. */
typedef struct ombrix_error {
    size_t size;
    int problem;        /* OMBRIX_OK when nothing is wrong */
    size_t stop;        /* the stop concerned */
    size_t letter;      /* the letter a stop is pinned to */
    size_t line;        /* the line of the text */
    size_t character;   /* the character (code point) of the text */
    size_t byte;        /* the byte of the text */
    size_t count;
    size_t limit;
    uint32_t code_point;
    unsigned style;     /* OMBRIX_BOLD ... OMBRIX_STRIKETHROUGH */
} ombrix_error;

/* The bytes of the gradient of `length` bytes of UTF-8 text, in a new block of
 * `*out_length` bytes and a NUL after them, at `*out`, to be freed with ombrix_free().
 * Returns OMBRIX_OK, or the problem (then `*out` is NULL, and `error`, when not NULL,
 * names it). */
OMBRIX_API int ombrix_generate(const char *utf8, size_t length, const ombrix_settings *settings, char **out,
                               size_t *out_length, ombrix_error *error);

/* Whether the request can be written, without writing it: what ombrix_generate() would
 * return, at the cost of one reading of the text. */
OMBRIX_API int ombrix_check(const char *utf8, size_t length, const ombrix_settings *settings, ombrix_error *error);

/* Takes a piece of the output; returns 0 to go on, anything else to stop the writing. */
typedef int (*ombrix_sink)(void *context, const char *bytes, size_t length);

/* The same bytes handed to `sink` a piece of some kilobytes at a time, so that the output is
 * never held whole. The whole request is checked before the first piece: a refused one hands
 * over nothing. Returns as ombrix_generate() does, or OMBRIX_STOPPED. */
OMBRIX_API int ombrix_write(const char *utf8, size_t length, const ombrix_settings *settings, ombrix_sink sink,
                            void *context, ombrix_error *error);

/* Frees what ombrix_generate() gave; NULL, and any pointer it did not give, are left alone. */
OMBRIX_API void ombrix_free(char *bytes);

/* The library's version, as `ombrix-code --version` gives it ("1.4"). */
OMBRIX_API const char *ombrix_version(void);

/* The languages of ombrix_message(). */
enum { OMBRIX_ENGLISH = 0, OMBRIX_RUSSIAN = 1 };

/* The error's message in UTF-8, one line without a full stop, in ombrix-code's words, for a
 * request refused with `settings` (the markup and the template are named in some messages).
 * Writes at most `capacity` bytes into `buffer`, NUL included, as snprintf does; returns the
 * message's length without the NUL (call with a capacity of 0 to learn it), or 0 when the
 * message cannot be made. */
OMBRIX_API size_t ombrix_message(const ombrix_error *error, const ombrix_settings *settings, int language,
                                 char *buffer, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif
