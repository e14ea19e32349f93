#!/usr/bin/env python3
"""Reads the includes of every source file under a tree and fails on one that runs up the floors.

The floors, lowest first: core and textmodel < platform < widgets < the windows (mainwindow, preview,
about) < app. A room may include its own floor and those below it; the rooms of one floor
must not include each other in a cycle. messages (the words of the command line's
messages, which every host of the core shares) stands beside the windows and may include
the core only; cli stands beside them too and may include the core and messages. Neither
the core, textmodel, messages nor cli includes anything of Qt. tests, bench, fuzz and tools
stand above everything.

Usage: check_layers.py SOURCE_ROOT
Prints one line for each fault and exits 1 when there is any; silent and 0 otherwise.
"""
import os
import re
import sys

FLOORS = {
    "core": 0,
    "textmodel": 0,
    "platform": 1,
    "widgets": 2,
    "mainwindow": 3,
    "preview": 3,
    "about": 3,
    "app": 4,
    "tests": 9,
    "bench": 9,
    "fuzz": 9,
    "tools": 9,
}
# Rooms that may include only the rooms named here besides their own.
ONLY = {"messages": {"core"}, "cli": {"core", "messages"}}
WITHOUT_QT = {"core", "textmodel", "messages", "cli"}
SKIPPED_FOLDERS = {".git", "build", "node_modules", "fixtures"}
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
QT_HEADER = re.compile(r"^Qt[A-Za-z]*/|^Q[A-Z][A-Za-z]*$")


def sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def room_of(path):
    first = path.replace(os.sep, "/").split("/", 1)
    return first[0] if len(first) == 2 else None


def included_room(root, source, target):
    """The room of an included file: named from the top of the tree, or found beside the source."""
    room = room_of(target)
    if room in FLOORS or room in ONLY:
        return room
    beside = os.path.normpath(os.path.join(os.path.dirname(source), target))
    if os.path.exists(os.path.join(root, beside)) and not beside.startswith(".."):
        return room_of(beside)
    return None


def allowed(room, other):
    if other == room:
        return True
    if room in ONLY:
        return other in ONLY[room]
    if other in ONLY:
        return FLOORS.get(room, 0) == 9
    return FLOORS.get(other, 0) <= FLOORS.get(room, 0)


def find_cycle(edges):
    """A cycle among the rooms of one floor, as a list of rooms, or None."""
    state = {}

    def visit(room, path):
        state[room] = "open"
        for other in sorted(edges.get(room, ())):
            if state.get(other) == "open":
                return path[path.index(other):] + [other]
            if other not in state:
                cycle = visit(other, path + [other])
                if cycle:
                    return cycle
        state[room] = "done"
        return None

    for room in sorted(edges):
        if room not in state:
            cycle = visit(room, [room])
            if cycle:
                return cycle
    return None


def check(root):
    faults = []
    edges = {}  # room -> rooms of the same floor it includes, with one place each
    places = {}
    for source in sources(root):
        room = room_of(source)
        if room is None:
            continue
        if room not in FLOORS and room not in ONLY:
            faults.append(f"{source}: {room}/ stands on no floor; give it one in {os.path.basename(__file__)}")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, target = match.groups()
                where = f"{source}:{number}"
                if bracket == "<":
                    if room in WITHOUT_QT and QT_HEADER.search(target):
                        faults.append(f'{where}: {room} includes <{target}>, a Qt header')
                    continue
                other = included_room(root, source, target)
                if other is None:
                    continue
                if not allowed(room, other):
                    faults.append(f'{where}: {room} includes "{target}" of {other}, which it may not')
                elif other != room and FLOORS.get(other) == FLOORS.get(room):
                    edges.setdefault(room, set()).add(other)
                    places.setdefault((room, other), where)
    cycle = find_cycle(edges)
    if cycle:
        steps = ", ".join(f"{a} -> {b} ({places[(a, b)]})" for a, b in zip(cycle, cycle[1:]))
        faults.append(f"folder cycle: {steps}")
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: check_layers.py SOURCE_ROOT", file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
