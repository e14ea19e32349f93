# SPDX-License-Identifier: MIT
"""Ombrix's gradient engine: a text painted letter by letter in a colour gradient.

    >>> import ombrix
    >>> ombrix.gradient("Hi", stops=["FF0000", "0000FF"])
    '<font color="#FF0000">H</font><font color="#0000FF">i</font>'

It calls libombrix.so.1 through cffi's ABI mode, so nothing is compiled when it is installed.
A request that cannot be written raises ombrix.Error with ombrix-code's English message.
"""

import os
import re

from cffi import FFI

from ombrix._library import LIBRARY

__all__ = ["Error", "gradient", "version", "FORMATS", "SPACES"]

FORMATS = ("html", "bbcode", "span", "minimessage", "ampersand", "bukkit", "section", "ansi", "json")
SPACES = ("rgb", "oklab", "oklch")


def _declarations():
    """The C header beside this file, as cffi reads it: without the preprocessor's lines."""
    with open(os.path.join(os.path.dirname(__file__), "ombrix.h"), encoding="utf-8") as header:
        lines = header.read().splitlines()
    kept = (line for line in lines if not line.startswith("#") and line not in ('extern "C" {', "}"))
    return "\n".join(kept).replace("OMBRIX_API ", "")


_ffi = FFI()
_ffi.cdef(_declarations())
_lib = _ffi.dlopen(LIBRARY)

_STOP = re.compile(r"#?([0-9A-Fa-f]{6})(?:@([0-9]+))?")
_MAXIMUM_LETTER = 10**12
_TEMPLATE = 9


class Error(ValueError):
    """A refused request; str() of it is ombrix-code's English message."""

    def __init__(self, message, problem=0):
        super().__init__(message)
        self.problem = problem


def version():
    """The library's version, as `ombrix-code --version` gives it."""
    return _ffi.string(_lib.ombrix_version()).decode()


def _choice(option, value, names):
    if isinstance(value, str) and value.lower() in names:
        return names.index(value.lower())
    listed = ", ".join(names[:-1]) + " or " + names[-1]
    raise Error(f"'{option}' takes {listed}, not '{value}'")


def _windows_1251(encoding):
    if encoding is None:
        return False
    name = str(encoding).lower()
    if name in ("utf-8", "utf8"):
        return False
    if name in ("windows-1251", "windows1251", "cp1251", "cp-1251"):
        return True
    raise Error(f"'--encoding' takes utf-8 or windows-1251, not '{encoding}'")


def _stops(stops):
    """The C stops of a list like ["FF0000", "00FF00@3", "#0000FF"], as --stops reads them."""
    if stops is None:
        stops = ["FFFFFF", "000000"]  # ombrix-code's white to black
    if isinstance(stops, str):
        stops = stops.split(",")
    items = list(stops)
    c_stops = _ffi.new("ombrix_stop[]", max(len(items), 1))
    last = 0
    for number, item in enumerate(items, 1):
        match = _STOP.fullmatch(item) if isinstance(item, str) else None
        letter = int(match.group(2)) if match and match.group(2) is not None else 0
        if not match or (match.group(2) is not None and not 1 <= letter <= _MAXIMUM_LETTER):
            raise Error(f"'--stops' takes colours as COLOUR or COLOUR@LETTER, separated by commas, "
                        f"and item {number}, '{item}', is neither")
        # As ombrix-code reads the list, item by item, before what the stops must go with.
        if letter and letter <= last:
            raise _refusal(_lib.OMBRIX_PINS_NOT_INCREASING, stop=number, letter=letter)
        last = letter or last
        c_stops[number - 1].colour = int(match.group(1), 16)
        c_stops[number - 1].letter = letter
    if len(items) < 2:
        raise Error(f"'--stops' takes at least 2 colours, not '{','.join(map(str, items))}'")
    return c_stops, len(items)


def _refusal(problem, **fields):
    """A refusal found before the call, in the library's words."""
    error = _ffi.new("ombrix_error *", {"size": _ffi.sizeof("ombrix_error"), "problem": problem, **fields})
    settings = _ffi.new("ombrix_settings *", {"size": _ffi.sizeof("ombrix_settings")})
    return Error(_message(error, settings), problem)


def _message(error, settings):
    length = _lib.ombrix_message(error, settings, _lib.OMBRIX_ENGLISH, _ffi.NULL, 0)
    buffer = _ffi.new("char[]", length + 1)
    _lib.ombrix_message(error, settings, _lib.OMBRIX_ENGLISH, buffer, length + 1)
    return _ffi.string(buffer).decode("utf-8", "replace")


def gradient(text, *, format="html", stops=None, space="rgb", bold=False, italic=False, underline=False,
             strikethrough=False, continuous=False, template=None, encoding=None, lines=False):
    """The gradient of `text` in `format`: a str, or bytes for encoding="windows-1251".

    stops: colours as --stops takes them, "RRGGBB" or "RRGGBB@LETTER" (default white to
    black); template: a colour-letter template as --template takes it, instead of a format.
    """
    if not isinstance(text, str):
        raise TypeError(f"text must be str, not {type(text).__name__}")
    # The values are read first, in ombrix-code's order, and then what they must go with.
    markup = _choice("--format", format, FORMATS)
    c_stops, count = _stops(stops)
    ramp_space = _choice("--space", space, SPACES)
    cp1251 = _windows_1251(encoding)
    if template is not None and markup != 0:
        raise Error(f"'--template' cannot go with '--format {FORMATS[markup]}'")
    settings = _ffi.new("ombrix_settings *")
    settings.size = _ffi.sizeof("ombrix_settings")
    settings.markup = markup if template is None else _TEMPLATE
    settings.space = ramp_space
    asked = ((bold, _lib.OMBRIX_BOLD), (italic, _lib.OMBRIX_ITALIC), (underline, _lib.OMBRIX_UNDERLINE),
             (strikethrough, _lib.OMBRIX_STRIKETHROUGH), (continuous, _lib.OMBRIX_CONTINUOUS),
             (lines, _lib.OMBRIX_LINES))
    settings.flags = sum(flag for on, flag in asked if on)
    if cp1251:
        settings.flags |= _lib.OMBRIX_WINDOWS_1251
    settings.stops = c_stops
    settings.stop_count = count
    template_bytes = _ffi.new("char[]", template.encode("utf-8", "surrogatepass")) if template is not None else None
    if template_bytes is not None:
        settings.template_utf8 = template_bytes
        settings.template_length = len(template_bytes) - 1
    # Lone surrogates go on as the bytes they would be, so that the library names the place.
    utf8 = text.encode("utf-8", "surrogatepass")
    out = _ffi.new("char **")
    length = _ffi.new("size_t *")
    error = _ffi.new("ombrix_error *")
    error.size = _ffi.sizeof("ombrix_error")
    problem = _lib.ombrix_generate(utf8, len(utf8), settings, out, length, error)
    if problem == _lib.OMBRIX_OUT_OF_MEMORY:
        raise MemoryError(_message(error, settings))
    if problem != _lib.OMBRIX_OK:
        raise Error(_message(error, settings), problem)
    try:
        written = _ffi.buffer(out[0], length[0])
        return written[:] if cp1251 else str(written, "utf-8")
    finally:
        _lib.ombrix_free(out[0])
