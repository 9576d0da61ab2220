#!/usr/bin/python3
"""The whole road in a real window, driven from outside the process.

Started by run_e2e.sh inside Xvfb and a private D-Bus session with the
accessibility bus up. Finds controls through AT-SPI, acts on them with real
pointer and keyboard events from xdotool, and checks the written files.
"""
import glob
import json
import os
import subprocess
import sys
import time

import pyatspi

BINARY, OUT, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
# Where tools/screenshots.sh wants the README's pictures of the windows, if it runs us.
README_SHOTS = os.environ.get("SNARLWISE_README_SHOTS")
TMP = os.environ["TMPDIR"]
BROWSER_LOG = os.environ["SNARLWISE_BROWSER_LOG"]
PROBLEMS = ["Нехватка кадров", "Низкая зарплата", "Текучесть персонала"]
PRINT_PAGE = os.path.join(OUT, "print", "field.htm")
TITLES = ["Ввод Проблем", "Таблица зависимостей", "Граф"]
FIELD = os.path.join(OUT, "fields", "field.snarl")
AUTOSAVES = os.path.join(os.environ["XDG_STATE_HOME"], "snarlwise")
UNSAVED = "Несохранённая проблема"
STAGE = [0]


def fail(message):
    shot("failure")
    print("FAIL:", message)
    sys.exit(1)


def wait_for_display(timeout=30.0):
    # xvfb-run may hand over before the server takes connections.
    deadline = time.time() + timeout
    while subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        if time.time() > deadline:
            print("FAIL: the X display %s does not answer" % os.environ.get("DISPLAY"))
            sys.exit(1)
        time.sleep(0.2)


def shot(name):
    STAGE[0] += 1
    path = os.path.join(OUT, "e2e-%02d-%s.png" % (STAGE[0], name))
    subprocess.run(["import", "-window", "root", path], check=False)


def readme_shot(name, box=None):
    """A picture for the README: the main window, or the given part of the screen."""
    if not README_SHOTS:
        return
    region(os.path.join(README_SHOTS, name + ".png"), box or extents(main_frame()))


def readme_report():
    with open(BROWSER_LOG, encoding="utf-8") as f:
        page = f.read().split("\n")[0]
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--window-size=1100,1900", "--screenshot=" + os.path.join(README_SHOTS, "report.png"),
                    "file://" + page], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def app():
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        child = desk.getChildAtIndex(i)
        if child is not None and child.name == "Snarlwise":
            return child
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def showing(node):
    try:
        states = node.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def find(name, role=None, timeout=40.0, root=None):
    deadline = time.time() + timeout
    while time.time() < deadline:
        top = root or app()
        for node in walk(top):
            try:
                if (name is None or node.name == name) and (role is None or node.getRoleName() == role) \
                        and showing(node):
                    return node
            except Exception:
                continue
        time.sleep(0.2)
    fail("no control %r (%s) on the screen" % (name, role))


def main_frame(timeout=40.0):
    """The main window, whatever field its title names."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        top = app()
        if top is not None:
            for i in range(top.childCount):
                try:
                    node = top.getChildAtIndex(i)
                    if node.getRoleName() == "frame" and node.name.endswith("Snarlwise") and showing(node):
                        return node
                except Exception:
                    continue
        time.sleep(0.2)
    fail("no main window on the screen")


def extents(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x, ext.y, ext.width, ext.height


def states(node):
    return node.getState()


def tab_row():
    """The page tab list of the work windows (the one whose first tab is the entry window's)."""
    deadline = time.time() + 20
    while time.time() < deadline:
        for node in walk(app()):
            try:
                if node.getRoleName() == "page tab list" and showing(node) and node.childCount > 0 \
                        and node.getChildAtIndex(0).name == TITLES[0]:
                    return node
            except Exception:
                continue
        time.sleep(0.2)
    fail("no tab row of the work windows in the accessibility tree")


def page_tabs():
    row = tab_row()
    tabs = []
    for i in range(row.childCount):
        child = row.getChildAtIndex(i)
        if child is not None and child.getRoleName() == "page tab":
            tabs.append(child)
    return tabs


def check_tab_row(titles, selected):
    """The tab row as a screen reader hears it: names, the one in front, places."""
    deadline = time.time() + 10
    while True:
        tabs = page_tabs()
        names = [tab.name for tab in tabs]
        chosen = [tab.name for tab in tabs if states(tab).contains(pyatspi.STATE_SELECTED)]
        if names == titles and chosen == [selected]:
            break
        if time.time() > deadline:
            fail("tab row heard as %r, selected %r; expected %r, selected %r" % (names, chosen, titles, selected))
        time.sleep(0.2)
    places = [extents(tab) for tab in tabs]
    for (x, y, w, h), (nx, ny, _, _) in zip(places, places[1:]):
        if w <= 0 or h <= 0 or nx < x + w or ny != y:
            fail("page tabs not side by side in one row: %r" % places)
    return dict(zip(names, tabs))


def region(path, box):
    x, y, w, h = box
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", path], check=True)


def rest_pointer(box):
    # Over empty client space, so that no control shows the pointer over it.
    x, y, w, h = box
    xdo("mousemove", str(x + w - 20), str(y + h - 20))
    time.sleep(0.5)


def masked(path, boxes, origin, out):
    # Parts whose look follows the focus, which moves between the shots.
    args = ["convert", path, "-fill", "black"]
    for x, y, w, h in boxes:
        args += ["-draw", "rectangle %d,%d %d,%d" % (x - origin[0], y - origin[1], x - origin[0] + w, y - origin[1] + h)]
    subprocess.run(args + [out], check=True)


def small(node):
    # A control, not the window or the frame that holds the focus within.
    _, _, w, h = extents(node)
    return w * h <= 300 * 100


def brightness(path):
    out = subprocess.run(["convert", path, "-format", "%[fx:mean]", "info:"], capture_output=True, text=True, check=True)
    return float(out.stdout)


def focused(node):
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def differing_pixels(first, second):
    out = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


def centre(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x + ext.width // 2, ext.y + ext.height // 2


def click(node, double=False):
    x, y = centre(node)
    xdo("mousemove", str(x), str(y))
    time.sleep(0.1)
    xdo("click", "--repeat", "2" if double else "1", "--delay", "80", "1")
    time.sleep(0.4)


def type_text(text):
    xdo("type", "--delay", "60", text)
    time.sleep(0.3)


def layout(name):
    # With the letters on real keys xdotool need not lend spare key codes,
    # which a slow program (a sanitizer build) may read too late.
    subprocess.run(["setxkbmap", "-layout", name], check=True)
    time.sleep(0.5)



def cell(row, column):
    return find(cell_name(row, column))


def key(*names):
    for name in names:
        xdo("key", name)
        time.sleep(0.15)


def wait_for(predicate, what, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def cell_name(row, column):
    return "Строка %d: %s; столбец %d: %s" % (row, PROBLEMS[row - 1], column, PROBLEMS[column - 1])


def check_cell(row, column, item, focused=False):
    """What a screen reader hears of a cell: its pick as its text and in its description."""
    node = find(cell_name(row, column), "combo box")
    deadline = time.time() + 10
    while time.time() < deadline:
        try:
            text = node.queryText().getText(0, -1)
            description = node.description
            has_focus = node.getState().contains(pyatspi.STATE_FOCUSED)
        except Exception:
            text, description, has_focus = None, "", False
        if text == item and description.startswith(item + ":") and (has_focus or not focused):
            return
        time.sleep(0.2)
    fail("cell %d, %d tells %r, %r%s" % (row, column, text, description, "" if has_focus else ", without focus"))


HEARD_STATES = (("selected", pyatspi.STATE_SELECTED), ("focused", pyatspi.STATE_FOCUSED),
                ("checked", pyatspi.STATE_CHECKED), ("enabled", pyatspi.STATE_ENABLED))
PICKS = ["0", "-->", "<--"]
ROW_MENU = ["Изменить формулировку", "Вставить проблему выше", "Удалить проблему", "Переместить выше",
            "Переместить ниже"]
STYLE_MENU = ["Office 2007 (голубой стиль)", "Office 2007 (черный стиль)", "Office 2007 (серебристый стиль)",
              "Office 2007 (зеленовато-голубой стиль)", "Стиль приложения"]


def heard_items(node, role):
    """The items of an open list or menu as a screen reader hears them: the name
    (without the keys a menu shows at the right) and the states that matter."""
    items = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child.getRoleName() == "separator":
            continue
        if child.getRoleName() != role:
            return None
        held = child.getState()
        items.append((child.name.split("\t")[0], {name for name, state in HEARD_STATES if held.contains(state)}))
    return items


def check_heard(find_popup, role, names, what, **marked):
    """Waits until the popup holds the items by name, each state given in marked
    (a state: the one item that has it) on that item alone, and the disabled
    items given by "disabled" without the enabled state."""
    disabled = set(marked.pop("disabled", ()))
    deadline = time.time() + 10
    heard = None
    while time.time() < deadline:
        try:
            heard = heard_items(find_popup(), role)
        except Exception:
            heard = None
        if heard and [name for name, _ in heard] == names \
                and all([name for name, states in heard if state in states] == [item]
                        for state, item in marked.items()) \
                and {name for name, states in heard if "enabled" not in states} == disabled:
            return
        time.sleep(0.2)
    fail("%s heard as %r; expected %r with %r, disabled %r" % (what, heard, names, marked, disabled))


def check_cell_list(row, column, item):
    """The open list of a cell, under the cell, with its pick selected and focused."""
    def cell_list():
        node = find(cell_name(row, column), "combo box")
        if node.childCount != 1 or node.getChildAtIndex(0).getRoleName() != "list":
            return None
        return node.getChildAtIndex(0)
    check_heard(cell_list, "list item", PICKS, "the list of cell %d, %d" % (row, column), selected=item, focused=item)


def check_no_menu(what):
    def gone():
        for node in walk(app()):
            try:
                if node.getRoleName() == "popup menu" and showing(node):
                    return False
            except Exception:
                continue
        return True
    wait_for(gone, what + " to leave the accessibility tree")


def check_list_closed(row, column):
    wait_for(lambda: find(cell_name(row, column), "combo box").childCount == 0,
             "the list of cell %d, %d to leave the accessibility tree" % (row, column))


def check_menu(name, names, what, **marked):
    """An open popup menu, heard with its items; then Down makes the first one current."""
    check_heard(lambda: find(name, "popup menu", 10), "menu item", names, what, **marked)
    key("Down")
    check_heard(lambda: find(name, "popup menu", 10), "menu item", names, what, focused=names[0], **marked)
    key("Escape")
    check_no_menu(what)


def check_row_menu(number):
    """The context menu of a locked row of the entry window, opened with the right button."""
    x, y = centre(find("Номер проблемы %d" % number))
    xdo("mousemove", str(x), str(y))
    time.sleep(0.2)
    xdo("click", "3")
    disabled = {"Переместить выше"} if number == 1 else {"Переместить ниже"} if number == len(PROBLEMS) else set()
    check_menu("Действия с проблемой %d" % number, ROW_MENU, "the menu of row %d" % number, disabled=disabled)


APPLICATION_MENU = ["Создать", "Открыть...", "Импорт...", "Экспорт...", "Экспорт в PDF...", "Печать", "Выход"]


def check_application_menu(recent):
    """The open application menu as a screen reader hears it: every command
    and the recent documents, under a menu named as its button."""
    def heard():
        names = set()
        for node in walk(find("Файл", "popup menu", 10)):
            if showing(node):
                names.add(node.name)
        return names
    wanted = set(APPLICATION_MENU + [recent])
    wait_for(lambda: wanted <= heard(), "the application menu with %r in the accessibility tree" % sorted(wanted))


def check_style_menu():
    click(find("Стиль", "push button"))
    check_menu("Стиль", STYLE_MENU, "the «Стиль» menu", checked="Office 2007 (черный стиль)")


def check_list_again(row, column, item):
    """A cell's list opened once more by a click, heard, and closed untouched."""
    click(cell(row, column))
    check_cell_list(row, column, item)
    key("Escape")
    check_list_closed(row, column)
    check_cell(row, column, item)


def expected_body(picture):
    # Built by hand from the report's rules, not by the program's own code.
    td = "<td style='border-color:#000000;font-size:16px; text-align:center;"
    shade = "background-color:ThreeDShadow'> &nbsp; "
    cells = {(2, 1): " &#8594; ", (3, 1): "0", (3, 2): " &#8592; "}
    rows = []
    for r in range(4):
        row = "<tr>"
        for c in range(4):
            if r == 0 and c == 0:
                content = "'> &nbsp; "
            elif r == 0:
                content = "'>" + PROBLEMS[c - 1]
            elif c == 0:
                content = "'>" + PROBLEMS[r - 1]
            elif r <= c:
                content = shade
            else:
                content = "'>" + cells[(r, c)]
            row += td + content + "</td> "
        rows.append(row + "</tr>")
    script = (
        "<script language='javascript' type='text/javascript' charset='windows-1251'> "
        " function OpenInNewWindow() { "
        "myWin = open(\"\", \"displayWindow\",   \"status=no,toolbar=no,menubar=no\"); "
        "myWin.document.open(); "
        "myWin.document.write(\"<html><head><title>Граф проблемного поля\"); "
        "myWin.document.write(\"</title></head><body>\"); "
        " myWin.document.write(\"<center>\"); "
        "myWin.document.write(\"<img alt = 'граф' src = '" + picture.replace("\\", "\\\\") + "'/>\"); "
        "myWin.document.write(\"</center>\"); "
        "myWin.document.write(\"</body></html>\"); "
        "myWin.document.close(); "
        "} "
        "</script> "
    )
    return (
        "\r\n"
        "<h2 style='text-align:center'>Проблемное поле</h2>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Перечень анализируемых проблем</label><br>"
        "<label style='font-size:14px'>"
        + "".join("%d) %s<br>" % (i + 1, p) for i, p in enumerate(PROBLEMS))
        + "</label>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Таблица зависимостей</label>"
        "<table align=center width='100%' border=1 cellspacing=0 style='border-color:#000000; border-width:1px';>"
        + "".join(rows)
        + "</table>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Граф проблемного поля</label><br>"
        "<label style='font-size:14px'>"
        "На графе красным цветом выделены корневые проблемы, влияющие на возникновение других проблем. "
        "Корневые проблемы требуют приоритетного внимания и наиболее срочного решения."
        "</label><br>"
        + script
        + "<img alt = 'Нажмите для увеличения' width= 100% src ='" + picture + "' onclick = \"OpenInNewWindow();\" />"
    )


def expected_report(picture):
    with open(os.path.join(SOURCE, "res", "report", "template.htm"), "rb") as f:
        template = f.read().decode("cp1251")
    lines = template.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    marker = next(i for i, line in enumerate(lines) if "<!-- Page Content START -->" in line)
    head = "".join("\r\n" + line for line in lines[: marker + 1])
    tail = "".join("\r\n" + line for line in lines[marker + 1:])
    note = "<div style='font-size:12px; color:blue;'>*Для сохранения отчета нажмите кнопку 'Сохранить для печати'.</div>"
    return (head + expected_body(picture) + note + tail).encode("cp1251")


def expected_print_page():
    return (
        "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "
        "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>"
        "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='rus' lang='rus' dir='ltr'>"
        "<head><title>Отчет</title>"
        "<style type='text/css'>td[style*='ThreeDShadow'] { background-color:#D3D3D3 !important; "
        "-webkit-print-color-adjust:exact; print-color-adjust:exact; }</style>"
        "</head><body>"
        + expected_body("field_graf.png")
        + "</body></html>"
    ).encode("cp1251")


def wheel_over(node, shift=False):
    x, y, w, _ = extents(node)
    xdo("mousemove", str(x + w // 2), str(y + 8))
    time.sleep(0.2)
    if shift:
        xdo("keydown", "shift")
    xdo("click", "5")
    if shift:
        xdo("keyup", "shift")
    time.sleep(0.4)


def in_window(title, name, role):
    """A control of one work window: every window of the tab row stays in the tree."""
    for node in walk(app()):
        try:
            if node.name == title and node.getRoleName() != "page tab":
                return find(name, role, 10, node)
        except Exception:
            continue
    fail("no window %r" % title)


def table_area():
    """The table's client on the screen: below the tab row, as wide as the row."""
    x, y, w, h = extents(tab_row())
    bottom = extents(main_frame())
    return x, y + h, w, bottom[1] + bottom[3] - (y + h) - 60


def bring_table_back(way):
    if way == "tab":
        click(check_tab_row(TITLES, "Граф")["Таблица зависимостей"])
    elif way == "switch button":
        click(check_tab_row(TITLES, "Граф")["Ввод Проблем"])
        click(in_window("Ввод Проблем", "Переключение между окнами", "push button"))
    else:
        x, y, w, h = extents(tab_row())
        xdo("mousemove", str(x + w + h // 2), str(y + h // 2))
        time.sleep(0.2)
        xdo("click", "1")
        time.sleep(0.6)
        # The menu lists the windows in the tab row's order.
        key("Down", "Down", "Return")
    check_tab_row(TITLES, "Таблица зависимостей")
    time.sleep(0.8)


def start():
    program = subprocess.Popen([BINARY])
    wait_for(lambda: app() is not None, "the program on the accessibility bus", 30)
    return program


def stop(program):
    if program.poll() is None:
        program.terminate()
        program.wait(10)


def from_menu(keys):
    # The application menu is a popup, which the accessibility tree leaves
    # out; it is worked with its keys, as a keyboard user does.
    click(find("Файл", "push button"))
    time.sleep(0.5)
    key(keys)


def switch_from(title):
    # The work window under another tab still counts as showing, at a place of
    # its own: the button is the one of the window in front.
    click(find("Переключение между окнами", "push button", root=find(title, "frame")))
    time.sleep(0.5)


def text_of(node):
    return node.queryText().getText(0, -1)


def red_pixels(path):
    red = subprocess.run(
        ["convert", path, "-fill", "black", "+opaque", "rgb(255,0,0)", "-fill", "white", "-opaque", "rgb(255,0,0)",
         "-format", "%[fx:mean*w*h]", "info:"], capture_output=True, text=True, check=True)
    return float(red.stdout)


def last_report():
    with open(BROWSER_LOG, encoding="utf-8") as f:
        opened = [line for line in f.read().split("\n") if line][-1]
    with open(opened, "rb") as f:
        return opened, f.read()


def check_report(what):
    opened, report = last_report()
    if report != expected_report(os.path.dirname(opened) + "/screenshot.png"):
        fail("the report of the %s differs from the one before saving" % what)


def save_field():
    # Never saved: «Сохранить» on the quick-access bar asks for a name in the real dialog.
    click(find("Сохранить", "push button"))
    time.sleep(1.5)
    shot("field-save-dialog")
    key("ctrl+a")
    type_text(FIELD)
    key("Return")
    wait_for(lambda: os.path.exists(FIELD), "the field file")
    find("field.snarl — Snarlwise", "frame")
    with open(FIELD, encoding="utf-8") as f:
        saved = json.load(f)
    if saved["problems"] != PROBLEMS or saved["table"]["picks"] != ["", "-->", "0 <--"]:
        fail("the field file holds %r" % saved)


def quit_saved(program):
    # "s" is the key of «В&ыход» on the Latin layout.
    from_menu("s")
    program.wait(20)


def reopen_from_recent():
    """A new run: the field from «Последние документы», as it was saved."""
    program = start()
    find("Snarlwise", "frame", 30)
    time.sleep(1)
    click(find("Файл", "push button"))
    time.sleep(0.5)
    shot("recent")
    check_application_menu("1 field.snarl")
    # A recent document by its number.
    key("1")
    find("field.snarl — Snarlwise", "frame")
    report = find("Сформировать отчет", "push button")
    time.sleep(1)
    shot("reopened-graph")
    if red_pixels(os.path.join(OUT, "e2e-%02d-reopened-graph.png" % STAGE[0])) < 100:
        fail("no red root vertex in the reopened graph")
    # The graph draws the picks it was analysed from.
    click(report)
    wait_for(lambda: len(open(BROWSER_LOG, encoding="utf-8").read().split()) >= 2, "the second report")
    check_report("reopened graph")
    switch_from("Граф")
    for number, text in enumerate(PROBLEMS, 1):
        if text_of(find("Проблема %d" % number)) != text:
            fail("problem %d reopened as %r" % (number, text_of(find("Проблема %d" % number))))
    shot("reopened-problems")
    check_row_menu(1)
    check_row_menu(2)
    # The table holds the picks the user made: analysed again, the same report.
    switch_from("Ввод Проблем")
    find("Анализировать", "push button")
    time.sleep(1)
    shot("reopened-table")
    check_list_again(2, 1, "-->")
    check_style_menu()
    click(find("Анализировать", "push button"))
    click(find("Сформировать отчет", "push button"))
    wait_for(lambda: len(open(BROWSER_LOG, encoding="utf-8").read().split()) >= 3, "the third report")
    check_report("table analysed again")
    return program


def autosaved(text):
    for path in glob.glob(os.path.join(AUTOSAVES, "*.snarl")):
        with open(path, encoding="utf-8") as f:
            if text in f.read():
                return True
    return False


def crash_and_restore(program):
    """Unsaved work, the program killed, the next start brings it back."""
    switch_from("Граф")
    click(find("Добавить проблему", "push button"))
    layout("ru")
    click(find("Проблема 4"))
    type_text(UNSAVED)
    layout("us")
    find("field.snarl* — Snarlwise", "frame")
    wait_for(lambda: autosaved(json.dumps(UNSAVED, ensure_ascii=False)), "the autosave", 30)
    program.kill()
    program.wait(10)

    program = start()
    try:
        yes = find("Да", "push button", 30)
        shot("restore-question")
        click(yes)
        find("field.snarl* — Snarlwise", "frame")
        switch_from("Граф")
        if text_of(find("Проблема 4")) != UNSAVED:
            fail("the unsaved problem was not restored")
        shot("restored")
        # Closing with the changes dropped leaves nothing to restore.
        from_menu("s")
        click(find("Нет", "push button"))
        program.wait(20)
    finally:
        stop(program)
    if glob.glob(os.path.join(AUTOSAVES, "*.snarl")):
        fail("an autosave is left after a clean exit")


def main():
    os.makedirs(os.path.dirname(PRINT_PAGE), exist_ok=True)
    os.makedirs(os.path.dirname(FIELD), exist_ok=True)
    if os.path.exists(FIELD):
        os.remove(FIELD)
    wait_for_display()
    program = start()
    try:
        find("Snarlwise", "frame", 30)
        time.sleep(1)
        shot("start")
        check_style_menu()

        click(find("Ввод проблем", "list item"), double=True)
        find("Ввод Проблем", None)
        add = find("Добавить проблему", "push button")
        for _ in PROBLEMS:
            click(add)
        layout("ru")
        for number, text in enumerate(PROBLEMS, 1):
            click(find("Проблема %d" % number))
            type_text(text)
        layout("us")
        shot("problems")
        readme_shot("entry")
        click(find("Закончить", "push button"))
        click(find("Построить таблицу", "push button"))
        find("Анализировать", "push button")
        shot("table")
        # Row 2 with the mouse: its list opened by a click, one step down, Enter.
        click(cell(2, 1))
        check_cell_list(2, 1, "0")
        key("Down")
        check_cell_list(2, 1, "-->")
        key("Return")
        check_list_closed(2, 1)
        check_cell(2, 1, "-->")
        # Row 3 from the keyboard: down, right, and "," types "<--".
        key("Down", "Right", "comma")
        check_cell(3, 2, "<--", focused=True)
        # The wheel over a cell and over the combo box that stands on the last
        # one picked: the picks must reach the report as they were set.
        wheel_over(cell(3, 1))
        wheel_over(cell(3, 2))
        wheel_over(cell(3, 1), shift=True)
        for (row, column), item in (((2, 1), "-->"), ((3, 1), "0"), ((3, 2), "<--")):
            check_cell(row, column, item)
        shot("cells")
        readme_shot("table")
        check_tab_row(TITLES[:2], "Таблица зависимостей")
        area = table_area()
        reference = os.path.join(OUT, "table-as-left.png")
        rest_pointer(area)
        region(reference, area)
        focus_parts = [extents(find("Анализировать", "push button")), extents(cell(3, 2))]
        click(find("Анализировать", "push button"))
        find("Сформировать отчет", "push button")
        time.sleep(1)
        shot("graph")
        check_tab_row(TITLES, "Граф")
        for number, way in enumerate(("tab", "switch button", "window menu"), 1):
            if number > 1:
                click(check_tab_row(TITLES, "Таблица зависимостей")["Граф"])
            bring_table_back(way)
            again = os.path.join(OUT, "table-back-%d.png" % number)
            rest_pointer(area)
            region(again, area)
            # A window chosen from the menu gives its first field the keyboard, with a caret.
            parts = focus_parts + [extents(node) for node in walk(app()) if focused(node) and small(node)]
            left = os.path.join(OUT, "table-as-left-%d.png" % number)
            masked(reference, parts, area, left)
            masked(again, parts, area, again)
            if brightness(left) < 0.5:
                fail("the masks hide most of the table (%r)" % parts)
            differing = differing_pixels(left, again)
            if differing:
                shot("table-back-" + way.replace(" ", "-"))
                fail("the table brought back by its %s differs from the table as left in %d pixels (%s, %s)"
                     % (way, differing, reference, again))
        shot("table-back")
        check_list_again(3, 2, "<--")
        click(check_tab_row(TITLES, "Таблица зависимостей")["Граф"])
        time.sleep(0.5)
        readme_shot("graph")
        if README_SHOTS:
            # The navigation pane with the pointer resting on its cut item.
            item = find("Таблица зависимостей", "list item")
            x, y, w, h = extents(item)
            xdo("mousemove", str(x + w // 2), str(y + h // 2))
            time.sleep(2)
            row = extents(tab_row())
            frame = extents(main_frame())
            readme_shot("navigation", (frame[0], row[1], row[0] - frame[0] - 3, frame[1] + frame[3] - row[1] - 22))
        click(find("Сформировать отчет", "push button"))
        wait_for(lambda: os.path.exists(BROWSER_LOG) and os.path.getsize(BROWSER_LOG) > 0, "the report in the browser")
        # The report lives in this run's own temporary folder, which goes when the program ends.
        opened, report = last_report()
        folder = os.path.dirname(opened) + "/"
        if report != expected_report(folder + "screenshot.png"):
            fail("Report.htm differs from the expected page")
        shot("report")
        if README_SHOTS:
            readme_report()
        click(find("Сохранить для печати", "push button"))
        time.sleep(1.5)
        shot("save-dialog")
        key("ctrl+a")
        type_text(PRINT_PAGE)
        key("Return")
        wait_for(lambda: os.path.exists(PRINT_PAGE), "the printable page")
        time.sleep(0.5)
        shot("saved")
        save_field()
        quit_saved(program)
    finally:
        stop(program)

    if os.path.exists(folder):
        fail("the program left its temporary folder %s behind" % folder)
    with open(PRINT_PAGE, "rb") as f:
        page = f.read()
    if page != expected_print_page():
        fail("the printable page differs from the expected page")
    check_picture(os.path.join(os.path.dirname(PRINT_PAGE), "field_graf.png"))

    program = reopen_from_recent()
    try:
        crash_and_restore(program)
    finally:
        stop(program)
    print("PASS: the whole road, report and printable page byte for byte, red root vertex in the picture;"
          " the field saved, reopened from the recent list and restored after a kill")


def check_picture(path):
    out = subprocess.run(["convert", path, "-format", "%w %h", "info:"], capture_output=True, text=True, check=True)
    width, height = map(int, out.stdout.split())
    if width != 596:
        fail("picture is %dx%d" % (width, height))
    if red_pixels(path) < 100:
        fail("no red root vertex in the picture")


if __name__ == "__main__":
    main()
