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
TMP = os.environ["TMPDIR"]
BROWSER_LOG = os.environ["SNARLWISE_BROWSER_LOG"]
PROBLEMS = ["Нехватка кадров", "Низкая зарплата", "Текучесть персонала"]
PRINT_PAGE = os.path.join(OUT, "print", "field.htm")
FIELD = os.path.join(OUT, "fields", "field.snarl")
AUTOSAVES = os.path.join(os.environ["XDG_STATE_HOME"], "snarlwise")
UNSAVED = "Несохранённая проблема"
STAGE = [0]


def fail(message):
    shot("failure")
    print("FAIL:", message)
    sys.exit(1)


def shot(name):
    STAGE[0] += 1
    path = os.path.join(OUT, "e2e-%02d-%s.png" % (STAGE[0], name))
    subprocess.run(["import", "-window", "root", path], check=False)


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
                if node.name == name and (role is None or node.getRoleName() == role) and showing(node):
                    return node
            except Exception:
                continue
        time.sleep(0.2)
    fail("no control %r (%s) on the screen" % (name, role))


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
        "<head><title>Отчет</title></head><body>"
        + expected_body("field_graf.png")
        + "</body></html>"
    ).encode("cp1251")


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
    # The table holds the picks the user made: analysed again, the same report.
    switch_from("Ввод Проблем")
    find("Анализировать", "push button")
    time.sleep(1)
    shot("reopened-table")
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
    program = start()
    try:
        find("Snarlwise", "frame", 30)
        time.sleep(1)
        shot("start")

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
        click(find("Закончить", "push button"))
        click(find("Построить таблицу", "push button"))
        find("Анализировать", "push button")
        shot("table")
        for (row, column), downs in (((2, 1), 1), ((3, 2), 2)):
            cell = find("Строка %d: %s; столбец %d: %s" % (row, PROBLEMS[row - 1], column, PROBLEMS[column - 1]))
            click(cell)
            key(*(["Down"] * downs), "Return")
        shot("cells")
        click(find("Анализировать", "push button"))
        find("Сформировать отчет", "push button")
        time.sleep(1)
        shot("graph")
        click(find("Сформировать отчет", "push button"))
        wait_for(lambda: os.path.exists(BROWSER_LOG) and os.path.getsize(BROWSER_LOG) > 0, "the report in the browser")
        shot("report")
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

    with open(BROWSER_LOG, encoding="utf-8") as f:
        opened = f.read().split("\n")[0]
    folder = os.path.dirname(opened) + "/"
    with open(opened, "rb") as f:
        report = f.read()
    if report != expected_report(folder + "screenshot.png"):
        fail("Report.htm differs from the expected page")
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
