#!/usr/bin/env python3
# What a screen reader meets in the running program, read and worked through the real
# accessibility bus (pyatspi): the roles and names of the windows and their parts, and each
# action of the tool-bar buttons doing what a click does. Every check waits for the state it
# needs and fails with a message after a generous bound; nothing sleeps for a fixed time.
# Usage: a11y_check.py STEP [ARG]   (run by a11y_e2e.sh, which types and reads the pages)
import sys
import time

import pyatspi
from gi.repository import GLib

PATIENCE = 20.0  # seconds a step may wait for its state


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read: read again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"waited {PATIENCE:.0f} s for {what}")
        time.sleep(0.05)


def fresh(acc):
    acc.clear_cache()
    return acc


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Ombrix" and app.childCount > 0:
            return app
    return None


def walk(acc):
    yield acc
    for child in fresh(acc):
        if child is not None:
            yield from walk(child)


# The role names of at-spi2-core 2.46 (Debian 12); 2.56 (Debian 13) names a push button "button".
ROLE_NAMES = {"button": "push button"}


def role_name(acc):
    name = acc.getRoleName()
    return ROLE_NAMES.get(name, name)


def find(root, role, name):
    for acc in walk(root):
        if role_name(acc) == role and acc.name == name:
            return acc
    return None


def window(title):
    app = wait_for("the application on the bus", application)
    return wait_for(f"the window '{title}'", lambda: find(fresh(app), "frame", title))


def control(title, role, name):
    return wait_for(f"{role} '{name}' in '{title}'", lambda: find(window(title), role, name))


def states(acc):
    return fresh(acc).getState()


def has(acc, state):
    return states(acc).contains(state)


def actions(acc):
    action = acc.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def act(acc, name):
    """Runs the action called NAME and returns how long the call took, in seconds."""
    offered = actions(acc)
    if name not in offered:
        fail(f"'{acc.name}' offers {offered}, not {name}")
    started = time.monotonic()
    acc.queryAction().doAction(offered.index(name))
    return time.monotonic() - started


MAIN = "Омбрикс"


def check_roles():
    main = window(MAIN)
    bar = control(MAIN, "tool bar", "Панель инструментов")
    separators = [child for child in fresh(bar) if child.getRoleName() == "separator"]
    if len(separators) != 4:
        fail(f"the tool bar has {len(separators)} separators, not 4")
    control(MAIN, "image", "Образец")
    code = control(MAIN, "text", "Код")
    named = {acc.name for acc in walk(code) if acc is not code}
    for part in ("Строки кода", "Прокрутка кода по вертикали", "Прокрутка кода по горизонтали"):
        if part not in named:
            fail(f"the code box's part '{part}' is missing; it has {sorted(named)}")
    for acc in walk(main):
        if acc.getRoleName() == "filler" and acc.name == "" and acc.parent.getRoleName() != "text":
            fail(f"an unnamed filler in '{acc.parent.name}'")
        if acc.name == " Код " and acc.getRoleName() == "image":
            fail("a picture that is never shown is listed")
    print("roles and names hold")


def check_toggles(text_length):
    mode = control(MAIN, "check box", "Переключить режим")
    middle = control(MAIN, "color chooser", "Промежуточный цвет")
    slider = control(MAIN, "slider", "Положение промежуточного цвета")
    wait_for(f"the mode button to be enabled by {text_length} letters", lambda: has(mode, pyatspi.STATE_ENABLED))
    for action in actions(mode):
        down = has(mode, pyatspi.STATE_CHECKED)
        act(mode, action)
        wait_for(f"'{action}' to flip the mode button", lambda: has(mode, pyatspi.STATE_CHECKED) != down)
        wait_for(f"'{action}' to {'hide' if down else 'show'} the middle panel",
                 lambda: has(middle, pyatspi.STATE_SHOWING) != down)
        wait_for(f"'{action}' to {'disable' if down else 'enable'} the slider",
                 lambda: has(slider, pyatspi.STATE_ENABLED) != down)
        print(f"the mode button's '{action}' ran its click")


def check_preview_and_bold():
    bold = control(MAIN, "check box", "Полужирный текст")
    wait_for("B to be enabled by the code", lambda: has(bold, pyatspi.STATE_ENABLED))
    act(bold, "Toggle")
    wait_for("B to be down", lambda: has(bold, pyatspi.STATE_CHECKED))
    preview = control(MAIN, "check box", "Просмотр омбрикса в браузере")
    act(preview, "Toggle")
    wait_for("the preview button to be down", lambda: has(preview, pyatspi.STATE_CHECKED))
    view = control("Просмотр омбрикса", "push button", "Просмотр")
    print("the preview button's 'Toggle' showed the preview window")
    wait_for("the view button to be enabled", lambda: has(view, pyatspi.STATE_ENABLED))
    act(view, "Press")


def check_about():
    about = control(MAIN, "push button", "О программе...")
    took = act(about, "Press")
    if took >= 1.0:
        fail(f"the About button's action took {took:.2f} s to return")
    app = application()
    wait_for("the About window", lambda: find(fresh(app), "dialog", "О программе..."))
    print(f"the About button's action returned in {took:.3f} s and the About window opened")


def shown_menu(opener, action):
    """Runs OPENER's ACTION and returns the pop-up menu that it shows. A pop-up menu is no
    child of the application: a screen reader meets it through the event of its showing."""
    shown = []

    def on_showing(event):
        if event.detail1 == 1 and event.source.getRoleName() == "popup menu":
            shown.append(event.source)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    act(opener, action)
    loop = GLib.MainLoop()
    deadline = time.monotonic() + PATIENCE
    GLib.timeout_add(20, lambda: (loop.quit() if shown or time.monotonic() > deadline else None) or True)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    if not shown:
        fail(f"no pop-up menu showed after '{opener.name}' {action}")
    return shown[0]


def check_code_type_menu():
    menu = shown_menu(control(MAIN, "push button", "Тип кода"), "Press")
    if menu.name != "Тип кода":
        fail(f"the code-type menu is named '{menu.name}'")
    items = {item.name: item for item in fresh(menu)}
    for index, (name, item) in enumerate(items.items()):
        if item.getRoleName() != "menu item":
            fail(f"the menu item '{name}' is a {item.getRoleName()}, not a menu item")
        if item.getIndexInParent() != index:
            fail(f"the menu item '{name}' says it is item {item.getIndexInParent()} of its menu, not {index}")
    if sorted(items) != ["Генерировать BBCode", "Генерировать HTML"]:
        fail(f"the code-type menu holds {sorted(items)}")
    if not has(items["Генерировать HTML"], pyatspi.STATE_CHECKED) or has(items["Генерировать BBCode"], pyatspi.STATE_CHECKED):
        fail("the checked code type is not HTML alone")
    act(items["Генерировать BBCode"], "Press")
    control(MAIN, "push button", "Сгенерировать BBCode (Ctrl+B)")  # the item's click handler ran
    wait_for("the menu to close", lambda: not has(menu, pyatspi.STATE_SHOWING))
    print("the code-type menu is named, its items are checkable menu items in their places, and an item's 'Press' chose BBCode")


def check_about_closed():
    app = application()
    wait_for("the About window to close", lambda: find(fresh(app), "dialog", "О программе...") is None)


STEPS = {
    "roles": lambda args: check_roles(),
    "toggles": lambda args: check_toggles(int(args[0])),
    "preview": lambda args: check_preview_and_bold(),
    "about": lambda args: check_about(),
    "about-closed": lambda args: check_about_closed(),
    "code-type-menu": lambda args: check_code_type_menu(),
}

if __name__ == "__main__":
    STEPS[sys.argv[1]](sys.argv[2:])
