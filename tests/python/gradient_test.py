#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""ombrix.gradient() held against ombrix-code: on a few hundred seeded random requests the
same bytes, or the same refusal in the same words; and the module's own edges.

Usage: gradient_test.py OMBRIX_CODE [unittest arguments]   (with the module on PYTHONPATH)
"""
import random
import subprocess
import sys
import unittest

import ombrix

PROGRAM = sys.argv.pop(1)
CASES = 300
LETTERS = ["a", "Z", "ж", "Ё", " ", "  ", "&", "<", ">", '"', "\\", "%", "e\u0301", "👍🏽", "🇩🇪", "한", "€", "☺"]
BREAKS = ["\n", "\r\n", "\r"]
CONTROLS = ["\t", "\u009b", "\x7f"]


def random_text(rng):
    def letter():
        draw = rng.random()
        return rng.choice(CONTROLS if draw < 0.01 else BREAKS if draw < 0.06 else LETTERS)
    return "".join(letter() for _ in range(rng.randint(0, 16)))


def run_program(text, options):
    done = subprocess.run([PROGRAM, *options, "--", text], capture_output=True, env={"LC_ALL": "C.UTF-8"})
    return done.returncode, done.stdout, done.stderr.decode()


def random_request(rng):
    """Keyword arguments for gradient() and the same request as ombrix-code's options: any
    format, template, styles, flags and encoding together, whether they go together or not."""
    kwargs, options = {}, []
    if rng.random() < 0.15:
        kwargs["template"] = rng.choice(["{%02x%02x%02x:%s}", "%2.2X%2.2X%2.2X %s %%", "%s%x", "%x%x%x"])
    if "template" not in kwargs or rng.random() < 0.3:
        kwargs["format"] = rng.choice(ombrix.FORMATS)
    # A template with the default format, html, is a template; with another it is refused, as
    # ombrix-code refuses --template before a --format.
    if kwargs.get("format") == "html":
        options += ["--format", "html"]
    options += ["--template", kwargs["template"]] if "template" in kwargs else []
    if kwargs.get("format", "html") != "html":
        options += ["--format", kwargs["format"]]
    stops, pin = [], 0
    for _ in range(rng.randint(2, 5)):
        colour = f"{rng.randrange(1 << 24):06X}"
        if rng.random() < 0.25:
            pin = max(1, pin + rng.randint(-1, 6))  # now and then not after the pin before
            colour += f"@{pin}"
        stops.append(colour)
    kwargs["stops"] = stops
    options += ["--stops", ",".join(stops)]
    kwargs["space"] = rng.choice(ombrix.SPACES)
    options += ["--space", kwargs["space"]]
    if rng.random() < 0.15:
        kwargs["encoding"] = rng.choice(["windows-1251", "utf-8"])
        options += ["--encoding", kwargs["encoding"]]
    for flag in ("bold", "italic", "underline", "strikethrough", "continuous", "lines"):
        if rng.random() < (0.15 if flag in ("continuous", "lines") else 0.2):
            kwargs[flag] = True
            options.append(f"--{flag}")
    return kwargs, options


class AgainstOmbrixCode(unittest.TestCase):
    def test_random_requests_give_the_same_bytes_or_the_same_refusal(self):
        rng = random.Random(24)
        written = refused = 0
        for case in range(CASES):
            text = random_text(rng)
            kwargs, options = random_request(rng)
            status, stdout, stderr = run_program(text, options)
            with self.subTest(case=case, text=text, options=options):
                if status == 0:
                    result = ombrix.gradient(text, **kwargs)
                    self.assertEqual(result, stdout if kwargs.get("encoding") == "windows-1251" else stdout.decode())
                    written += 1
                else:
                    with self.assertRaises(ombrix.Error) as raised:
                        ombrix.gradient(text, **kwargs)
                    self.assertEqual(f"ombrix-code: {raised.exception}\n", stderr)
                    refused += 1
        print(f"{written} written, {refused} refused", file=sys.stderr)
        # Both kinds must be well represented for the comparison to mean anything.
        self.assertGreater(written, CASES // 4)
        self.assertGreater(refused, CASES // 10)

    def test_default_stops_are_the_programs_white_to_black(self):
        self.assertEqual(ombrix.gradient("Пример"), run_program("Пример", [])[1].decode())

    def test_bad_stops_are_refused_in_the_programs_words(self):
        for stops in (["FF0000"], ["FF0000", "12345"], ["FF0000", "00FF00@0"], ["FF0000", "0000FF@x"]):
            with self.subTest(stops=stops):
                _, _, stderr = run_program("abc", ["--stops", ",".join(stops)])
                with self.assertRaises(ombrix.Error) as raised:
                    ombrix.gradient("abc", stops=stops)
                self.assertEqual(f"ombrix-code: {raised.exception}\n", stderr)


class Module(unittest.TestCase):
    def test_a_refusal_is_a_value_error_naming_its_problem(self):
        with self.assertRaises(ValueError) as raised:
            ombrix.gradient("a")
        self.assertIsInstance(raised.exception, ombrix.Error)
        self.assertEqual(str(raised.exception), "the text has 1 letter; it needs at least 2")
        self.assertEqual(raised.exception.problem, 11)

    def test_windows_1251_gives_bytes_and_utf8_a_str(self):
        self.assertEqual(ombrix.gradient("Ёж", encoding="windows-1251"),
                         b'<font color="#FFFFFF">\xa8</font><font color="#000000">\xe6</font>')
        self.assertEqual(ombrix.gradient("Ёж", encoding="utf-8"), '<font color="#FFFFFF">Ё</font><font color="#000000">ж</font>')

    def test_names_it_does_not_know_are_refused_as_the_program_refuses_them(self):
        for kwargs, options in (({"format": "xml"}, ["--format", "xml"]), ({"space": "hsv"}, ["--space", "hsv"]),
                                ({"encoding": "latin1"}, ["--encoding", "latin1"]),
                                ({"template": "%x%x%x%s", "format": "json"}, ["--template", "%x%x%x%s", "--format", "json"])):
            with self.subTest(kwargs=kwargs):
                _, _, stderr = run_program("abc", options)
                with self.assertRaises(ombrix.Error) as raised:
                    ombrix.gradient("abc", **kwargs)
                self.assertEqual(f"ombrix-code: {raised.exception}\n", stderr)

    def test_a_lone_surrogate_is_refused_where_it_stands(self):
        with self.assertRaises(ombrix.Error) as raised:
            ombrix.gradient("ab\ud800")
        self.assertEqual(str(raised.exception), "the text is not valid UTF-8 (byte 3)")

    def test_the_version_is_the_programs(self):
        self.assertEqual(f"ombrix-code {ombrix.version()}\n",
                         subprocess.run([PROGRAM, "--version"], capture_output=True, text=True).stdout)


if __name__ == "__main__":
    unittest.main()
